/*
 * Buffers script text and cuts it into lines; a file is read whole at the start, standard input
 * block by block as it arrives.
 */
#include "desktop/ScriptSource.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "runtime/io/Files.h"

namespace Desktop {

ScriptSource::ScriptSource(const std::string& path) : isOpen_(path == "-") {
    if (isOpen_) return;
    const std::optional<std::string> text = Runtime::Files::Read(path);
    if (!text) throw std::runtime_error("Cannot read the script " + path);
    pending_ = *text;
}

std::optional<std::string> ScriptSource::NextLine(int waitMilliseconds) {
    if (isOpen_ && pending_.find('\n') == std::string::npos) Receive(waitMilliseconds);
    const size_t end = pending_.find('\n');
    // While input is open, an unfinished line waits for its end; afterwards the last line counts
    // without one.
    if (pending_.empty() || (isOpen_ && end == std::string::npos)) return std::nullopt;
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, line.size() + 1);
    return line;
}

void ScriptSource::Receive(int waitMilliseconds) {
    pollfd input{STDIN_FILENO, POLLIN};
    // A timeout or a signal ends the wait, and the caller can check for a quit.
    if (poll(&input, 1, waitMilliseconds) <= 0) return;
    char block[4096];
    const ssize_t count = read(STDIN_FILENO, block, sizeof block);
    if (count > 0) {
        pending_.append(block, count);
    } else if (count == 0 || errno != EINTR) {
        isOpen_ = false;
    }
}

}  // namespace Desktop
