// Plays the game from a script, for tests, screenshots and benchmarks. docs/scripts.md lists the commands.
#pragma once

#include <iosfwd>
#include <string_view>

#include "desktop/DesktopGame.h"

namespace Desktop {

class ScriptSource;

class ScriptDriver {
public:
    ScriptDriver(DesktopGame& game, std::ostream& output) : game_(game), output_(output) {}

    // These stop early when the game quits. A command that fails throws std::runtime_error, naming its line.
    void Run(ScriptSource& script);
    void RunLine(std::string_view line);

private:
    class Words;

    void Wait(Words& words);
    void Until(Words& words);
    void Tap(Words& words);
    void Drag(Words& words);
    void Type(Words& words);
    void Focus(Words& words);
    void SendMessage(Words& words);
    void Set(Words& words);
    void Shot(Words& words);
    void Dump(Words& words);
    void Quit(Words& words);

    // False when the time ran out first.
    bool RunUntil(double seconds, const Runtime::Delegate<bool()>& condition);
    void DeliverInput();

    DesktopGame& game_;
    std::ostream& output_;
    int lineNumber_ = 0;
};

}  // namespace Desktop
