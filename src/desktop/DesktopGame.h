// The game on a desktop: its data folder, server, clock, window and stand-ins, from launch to quit.
#pragma once

#include <chrono>
#include <memory>

#include "desktop/DataFolder.h"
#include "desktop/Options.h"
#include "desktop/StandInHost.h"
#include "desktop/StandInSdk.h"
#include "server/TestServer.h"

namespace Desktop {

class DesktopGame {
public:
    // Launches the game. Throws std::exception, with a sentence for the player, when it cannot run.
    explicit DesktopGame(Options options);
    // Quits as closing the window does, and frees the game.
    ~DesktopGame();

    // One frame: at the game's pace in a window, and otherwise as fast as the server allows.
    void Step();
    bool IsQuitRequested() const;
    bool IsHeadless() const { return options_.headless; }

    HostOverlay& Overlay() { return overlay_; }
    StandInSdk& Sdk() { return sdk_; }
    // The server inside this process. It can be stopped, and started again at the same address.
    Server::TestServer& TestServer() { return *server_; }
    void StopServer() { server_.reset(); }
    void StartServer();

private:
    void PinSwitches() const;
    void SetUpClock();
    void OpenWindow();
    void KeepPace(int framesPerSecond);
    float AdvertSeconds() const;
    StandInHost::Settings HostSettings() const;

    Options options_;
    DataFolder folder_;
    HostOverlay overlay_;
    StandInHost host_;
    StandInSdk sdk_;
    StandInCrashAgent crashAgent_;
    std::shared_ptr<Runtime::SteppedClock> simulatedClock_;
    std::unique_ptr<Server::TestServer> server_;
    std::uint16_t serverPort_ = 0;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace Desktop
