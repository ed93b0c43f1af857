// SIGINT and SIGTERM quit the game as closing its window does.
#pragma once

#include <csignal>

namespace Desktop {

inline volatile std::sig_atomic_t interrupted = 0;

inline bool IsInterrupted() {
    return interrupted != 0;
}

inline void CatchSignals() {
    struct sigaction action = {};  // Without SA_RESTART, so that a wait for the next script line ends too.
    action.sa_handler = [](int) { interrupted = 1; };
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);  // A write beyond a file size limit then fails like one to a full disk.
}

}  // namespace Desktop
