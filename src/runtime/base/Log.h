// The process's log stream. Safe on any thread.
#pragma once

#include <string>
#include <string_view>

#include "runtime/base/Delegate.h"

namespace Runtime {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    // Runs on the thread that wrote the line. Lines that a handler writes itself reach no handler.
    using Handler = Delegate<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, const std::string& text);
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    // For the eyes of whoever runs the program, as a code that it hands out: a warning on stderr that reaches only the
    // handlers added to hear it, and so no log file.
    static void Private(const std::string& text);

    // Without it only warnings and errors reach stderr.
    static void SetVerbose(bool verbose);
    static int ErrorCount();

    static void AddHandler(Handler handler, bool hearsPrivate = false);
    static void RemoveHandler(const Handler& handler);

    // Writes the exception that is being handled as an error.
    static void CurrentException();
};

// Runs a callback; what it throws is logged and goes no further.
template <class F>
void CatchAndLog(F&& callback) {
    try {
        callback();
    } catch (...) {
        Log::CurrentException();
    }
}

}  // namespace Runtime
