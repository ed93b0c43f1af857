#include "desktop/DesktopGame.h"

#include <future>
#include <thread>

#include "desktop/Signals.h"
#include "game/economy/LogicConst.h"
#include "game/startup/Launch.h"
#include "net/CommonConfig.h"
#include "net/WSNetMgr.h"
#include "runtime/audio/Audio.h"
#include "runtime/base/Random.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "runtime/io/Network.h"
#include "runtime/render/Display.h"
#include "runtime/scene/FrameLoop.h"

namespace Desktop {
namespace {

using namespace ProjectApp;

constexpr int kSimulatedFrameRate = 60;
constexpr float kScriptedAdvertSeconds = 3;
constexpr float kAdvertSeconds = 5;

// Made at the first run and kept; a seed makes it the same on every new folder.
std::string DeviceId(std::optional<std::uint64_t> seed) {
    constexpr size_t kLength = 16;
    const std::filesystem::path file = Paths::Data() / "device.id";
    std::string id = Files::Read(file).value_or("");
    // A kept id counts only if it is exactly 16 lower-case hex digits; an empty, cut or edited
    // file is replaced by a new id.
    if (id.size() == kLength && id.find_first_not_of("0123456789abcdef") == id.npos) return id;
    id = Digest::Sha256Hex(seed ? std::to_string(*seed) : SecureRandom::Bytes(kLength)).substr(0, kLength);
    Files::Replace(file, id);
    return id;
}

}  // namespace

// The initialisers depend on the order of the members: folder_ sets Paths::Data(), from which
// HostSettings then reads the device id for host_.
DesktopGame::DesktopGame(Options options)
    : options_(std::move(options)),
      folder_(options_.data.empty() ? Paths::Data() : options_.data),
      host_(HostSettings(), overlay_),
      sdk_(overlay_, AdvertSeconds()) {
    Log::SetVerbose(options_.verbose);
    PinSwitches();
    // Before the server starts, because StartServer hands it the clock source chosen here.
    SetUpClock();
    if (options_.seed) Random::Seed(*options_.seed);
    // The test server gets ready while the window opens; it touches nothing of the game's.
    std::future<void> serverStarted;
    if (options_.server.empty()) serverStarted = std::async(std::launch::async, [this] { StartServer(); });
    if (!options_.headless) OpenWindow();
    // Waits for the server thread and rethrows what it threw. The lines below read server_, which
    // that thread writes.
    if (serverStarted.valid()) serverStarted.get();
    Network::SetCaFile(server_ ? server_->CertificatePath().string() : options_.caFile);
    Network::SetLockstep(options_.headless && server_);

    HostActivity::Current = host_;
    VelmoraService::Current = sdk_;
    CrashReportAgent::Current = crashAgent_;
    MainLauncher::Main({.serverUrl = server_ ? server_->Url() : options_.server, .cipherKey = folder_.Key()});
}

// The members are destroyed after this body, so a server that is still running is there while
// Flush runs.
DesktopGame::~DesktopGame() {
    FrameLoop::Quit();
    Network::Flush();
    FrameLoop::Shutdown();
}

// Pin returns false for a name it does not know, which ends the launch; needGuide is a plain
// variable outside it.
void DesktopGame::PinSwitches() const {
    for (const auto& [name, isOn] : options_.switches) {
        if (name == "needGuide") {
            LogicConst::needGuide = isOn;
        } else if (!CommonConfig::Pin(name, isOn)) {
            throw std::runtime_error("There is no switch named " + name);
        }
    }
}

void DesktopGame::SetUpClock() {
    const double systemNow = MakeSystemClock()->UnixSeconds();
    const double now = options_.now ? static_cast<double>(*options_.now) : systemNow;
    if (options_.headless) simulatedClock_ = std::make_shared<SteppedClock>(std::floor(now));
    // In a window a chosen time becomes an offset: with the system at 1000 and now at 5000, the
    // clock runs 4000 seconds ahead and keeps real pace.
    Clock::Use(simulatedClock_ ? simulatedClock_ : MakeSystemClock(now - systemNow));
}

void DesktopGame::StartServer() {
    server_ = std::make_unique<Server::TestServer>(Server::Options{
        .dataDir = Paths::Data() / "server",
        .port = serverPort_,
        .gifts = options_.gifts,
        .tablesDir = options_.tables,
        .cipherKey = folder_.Key(),
        .clock = [clock = Clock::Source()] { return SaturateCast<std::int64_t>(clock->UnixSeconds()); },
        .seed = options_.seed,
    });
    // Kept for the next StartServer. The port is 0 at the first start and the server's own number
    // afterwards, so a restart returns to the same address.
    serverPort_ = server_->Port();
}

void DesktopGame::OpenWindow() {
    Display& display = Display::Instance();
    display.OpenWindow(options_.server.empty() ? "Pexa Market (test server: no real payouts)" : "Pexa Market");
    display.quitRequested.Add(FrameLoop::RequestQuit);
    display.focusChanged.Add(FrameLoop::SetFocus);
    display.minimisedChanged.Add(FrameLoop::SetPaused);
    if (!options_.mute) Audio::OpenDevice();
}

float DesktopGame::AdvertSeconds() const {
    return options_.script.empty() ? kAdvertSeconds : kScriptedAdvertSeconds;
}

// Runs while the constructor is still initialising members, so it may use options_ and the
// folder's path but not host_ or anything declared after it.
StandInHost::Settings DesktopGame::HostSettings() const {
    return {.methodPrefix = AppProjectInfo::SDKApiPrefix,
            .deviceId = DeviceId(options_.seed),
            .isDebug = options_.server.empty(),
            .opensLinks = options_.script.empty(),
            .advertSeconds = AdvertSeconds()};
}

void DesktopGame::Step() {
    if (simulatedClock_) {
        // Another process lives in real time, so the simulated clock must not run away from it.
        const bool isWaiting = !options_.server.empty() && (Network::IsBusy() || !WSNetMgr::Instance().isConnected);
        if (isWaiting) KeepPace(kSimulatedFrameRate);
        simulatedClock_->Advance(1.0 / kSimulatedFrameRate);
    } else {
        // Sleep first, then take the window's events, so that the frame works with the latest
        // input.
        KeepPace(FrameLoop::TargetFrameRate());
        Display::Instance().PumpEvents();
    }
    FrameLoop::Step();
}

void DesktopGame::KeepPace(int framesPerSecond) {
    // At 60 frames a second this is 16,666,666 ns; the lower bound of 1 avoids a division by zero.
    const std::chrono::nanoseconds frame(std::nano::den / std::max(framesPerSecond, 1));
    // A late frame is not made up for.
    nextFrame_ = std::max(nextFrame_ + frame, std::chrono::steady_clock::now());
    // If a frame was due at 100 ms and it is now 130, nextFrame_ becomes 130 and this returns at
    // once. The first call does not wait either, as nextFrame_ starts in the past.
    std::this_thread::sleep_until(nextFrame_);
}

bool DesktopGame::IsQuitRequested() const {
    return FrameLoop::IsQuitRequested() || IsInterrupted();
}

}  // namespace Desktop
