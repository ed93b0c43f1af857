/*
 * Passes log lines to stderr and to handlers, one line at a time under a shared lock. Public and
 * private lines both go through WriteLine, which counts errors, prints, then calls one of two
 * handler lists. The lock stays held while handlers run, so a slow handler delays other threads
 * that log.
 */
#include "runtime/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Runtime {
namespace {

struct LogState {
    // Recursive because a handler may itself log, which enters WriteLine again on the same thread.
    std::recursive_mutex mutex;
    Event<LogLevel, const std::string&> handlers;
    Event<LogLevel, const std::string&> privateHandlers;  // Hear every line.
    bool inHandler = false;
    std::atomic<bool> verbose = false;
    std::atomic<int> errors = 0;
};

// Not a Static: other threads, and the statics' own destructors, write to the log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

namespace {

void WriteLine(LogLevel level, const std::string& text, bool isPrivate) {
    static constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (level == LogLevel::Error) ++state.errors;
    if (level != LogLevel::Info || state.verbose) {
        std::fprintf(stderr, "%s%s\n", kPrefixes[static_cast<int>(level)], text.c_str());
    }
    // A line written inside a handler is still counted and printed, but stops here; otherwise a
    // handler that logs would call itself without end.
    if (state.inHandler) return;
    state.inHandler = true;
    CatchAndLog([&] { (isPrivate ? state.privateHandlers : state.handlers)(level, text); });
    state.inHandler = false;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    WriteLine(level, text, false);
}

void Log::Private(const std::string& text) {
    WriteLine(LogLevel::Warning, text, true);
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

int Log::ErrorCount() {
    return State().errors;
}

void Log::AddHandler(Handler handler, bool hearsPrivate) {
    const std::lock_guard lock(State().mutex);
    // Each line goes to one list only, so a handler in both hears it once.
    if (hearsPrivate) State().privateHandlers.Add(handler);
    State().handlers.Add(std::move(handler));
}

void Log::RemoveHandler(const Handler& handler) {
    const std::lock_guard lock(State().mutex);
    State().handlers.Remove(handler);
    State().privateHandlers.Remove(handler);
}

void Log::CurrentException() {
    try {
        // Rethrows to learn the type, so call this only while an exception is being handled;
        // otherwise the program terminates.
        throw;
    } catch (const std::exception& error) {
        Error(std::string("Exception: ") + error.what());
    } catch (...) {
        Error("Exception of an unknown kind");
    }
}

}  // namespace Runtime
