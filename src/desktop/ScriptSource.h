// The lines of a script, from a file or as they arrive on standard input.
#pragma once

#include <optional>
#include <string>

namespace Desktop {

class ScriptSource {
public:
    // "-" is standard input. Throws std::runtime_error for a file that cannot be read.
    explicit ScriptSource(const std::string& path);

    // Nothing at the end, and while no whole line has arrived within that time.
    std::optional<std::string> NextLine(int waitMilliseconds);
    bool IsAtEnd() const { return !isOpen_ && pending_.empty(); }

private:
    void Receive(int waitMilliseconds);

    std::string pending_;
    bool isOpen_;
};

}  // namespace Desktop
