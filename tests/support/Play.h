// Plays the whole game through the script driver: inside the test's process, or as the real programs.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/ScriptDriver.h"
#include "runtime/base/Format.h"
#include "runtime/base/Json.h"
#include "support/Testing.h"

namespace Testing {

using Arguments = std::vector<std::string>;
using Runtime::Json;

// What both kinds of game offer. Each is headless, with seed 1 and kStartTime unless its arguments say otherwise.
class Player {
public:
    virtual ~Player() = default;

    // One command a line. A command that fails throws, which fails the test.
    virtual void Run(const std::string& script) = 0;
    virtual Json Dump() = 0;

    // Runs until the game has started, and puts away the notice that a first start shows.
    void ReachMainScreen();

    Json Save() { return Dump()["save"]; }
    bool IsOpen(const std::string& window);
    // A visible text by its path; "(not shown)" when there is none.
    std::string Text(const std::string& path);
    // Whether any visible text contains this.
    bool Shows(const std::string& text);
    // Writes NAME.png into the folder that PEXA_SHOTS names; does nothing when that is not set.
    void Shot(const std::string& name);
};

// The game inside this process, so a test can also call its classes. It can be started once; use GameProcess to play on
// in the same folder. An error line fails the test unless the test has called AllowErrors().
class GameTest : public testing::Test, public Player {
protected:
    // Launch leaves the game before its first frame, for a test to seed the server; Start also runs `until started`
    // and puts the privacy notice away, without agreeing to it.
    void Launch(const Arguments& arguments = {});
    void Start(const Arguments& arguments = {});
    void Quit();
    void AllowErrors() { allowsErrors_ = true; }

    void Run(const std::string& script) override;
    Json Dump() override;

    Desktop::DesktopGame& Game() { return *game_; }
    // Starts the stopped test server again and runs the 20 s the client takes to find it and log in again.
    void BringServerBack();
    // The player's record on the test server, once logged in. A patch is a JSON merge patch.
    Json Account();
    void PatchAccount(const Json& patch);

    void TearDown() override;

    LogCapture log;

private:
    std::ostringstream output_;
    std::unique_ptr<Desktop::DesktopGame> game_;
    std::unique_ptr<Desktop::ScriptDriver> driver_;
    bool allowsErrors_ = false;
};

// A program of the build, with pipes to its input and output. It is killed if it outlives this object.
class Process {
public:
    Process(const std::string& program, const Arguments& arguments);
    Process(const Process&) = delete;
    ~Process();

    void Write(const std::string& text);
    // Throws, with the program's complaints, when its output has ended.
    std::string ReadLine();
    // Closes its input, sends the signal if there is one, and waits. Gives the exit code, or 128 + a fatal signal.
    int Stop(int signal = 0);
    // What it has written to stderr.
    std::string Complaints() const;
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
    FILE* complaints_ = nullptr;
};

// build/pexa on a data folder: by default the test's own.
class GameProcess : public Player, public Process {
public:
    explicit GameProcess(const Arguments& arguments = {});

    // Returns when the commands have run.
    void Run(const std::string& script) override;
    Json Dump() override;
};

// build/pexa-server on loopback.
class ServerProcess : public Process {
public:
    explicit ServerProcess(const std::filesystem::path& data, const Arguments& arguments = {});

    // What points a game at it.
    Arguments ClientArguments() const;
    // "HOST:PORT", for --listen when it is started again.
    std::string Address() const;

private:
    std::string url_;
    std::filesystem::path certificate_;
};

// A new folder inside the test's own, for a second game or a server.
std::filesystem::path Folder(const std::string& name);
// The arguments for a clock that many seconds after kStartTime.
Arguments Later(std::int64_t seconds);
Arguments operator+(Arguments first, const Arguments& second);

}  // namespace Testing
