#include "runtime/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Runtime {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    Event<LogLevel, const std::string&> handlers;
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

void Log::Write(LogLevel level, const std::string& text) {
    static constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (level == LogLevel::Error) ++state.errors;
    if (level != LogLevel::Info || state.verbose) {
        std::fprintf(stderr, "%s%s\n", kPrefixes[static_cast<int>(level)], text.c_str());
    }
    if (state.inHandler) return;
    state.inHandler = true;
    CatchAndLog([&] { state.handlers(level, text); });
    state.inHandler = false;
}

void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

int Log::ErrorCount() {
    return State().errors;
}

void Log::AddHandler(Handler handler) {
    const std::lock_guard lock(State().mutex);
    State().handlers.Add(std::move(handler));
}

void Log::RemoveHandler(const Handler& handler) {
    const std::lock_guard lock(State().mutex);
    State().handlers.Remove(handler);
}

void Log::CurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        Error(std::string("Exception: ") + error.what());
    } catch (...) {
        Error("Exception of an unknown kind");
    }
}

}  // namespace Runtime
