/*
 * Drives a frame by running component hooks through the Scene and listeners through one event per
 * phase. Step begins the clock's frame first, since what follows reads those times, and destroys
 * marked objects last. Focus and pause notices reach components only when the remembered state
 * changes.
 */
#include "runtime/scene/FrameLoop.h"

#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/Scene.h"

namespace Runtime {
namespace {

struct LoopState {
    std::array<Event<>, static_cast<size_t>(Phase::Count)> phases;
    Event<> onQuit;
    double fixedTime = 0;
    int targetFrameRate = 60;
    bool hasFocus = true;
    bool isPaused = false;
    bool isQuitRequested = false;
    bool hasQuit = false;
};

LoopState& State() {
    return Static<LoopState>();
}

// Each listener is caught on its own, so one that throws does not keep the rest from running.
void RunListeners(const Event<>& event) {
    for (const Action& listener : event.Listeners()) CatchAndLog(listener);
}

void RunPhase(Phase phase, Hook hook) {
    Static<Scene>().RunHook(hook);
    RunListeners(FrameLoop::On(phase));
}

}  // namespace

void FrameLoop::Step() {
    Clock::BeginFrame();
    RunListeners(On(Phase::Input));
    // Catches up in whole steps and carries the remainder: from 0 to 0.05 s of scaled time it runs
    // twice, to 0.04, and 0.01 is left for later frames.
    while (State().fixedTime + Clock::kFixedDeltaTime <= Clock::Time()) {
        State().fixedTime += Clock::kFixedDeltaTime;
        RunPhase(Phase::FixedUpdate, Hook::FixedUpdate);
    }
    RunPhase(Phase::Update, Hook::Update);
    RunListeners(On(Phase::Routines));
    RunListeners(On(Phase::Animation));
    RunPhase(Phase::LateUpdate, Hook::LateUpdate);
    RunListeners(On(Phase::Draw));
    RunPhase(Phase::EndOfFrame, Hook::EndOfFrame);
    Static<Scene>().DestroyMarked();
    FreePendingObjects();
}

Event<>& FrameLoop::On(Phase phase) {
    return State().phases.at(static_cast<size_t>(phase));
}

void FrameLoop::SetFocus(bool hasFocus) {
    if (std::exchange(State().hasFocus, hasFocus) == hasFocus) return;
    Static<Scene>().Notify([=](Component& component) { component.OnFocus(hasFocus); });
}

void FrameLoop::SetPaused(bool isPaused) {
    if (std::exchange(State().isPaused, isPaused) == isPaused) return;
    Static<Scene>().Notify([=](Component& component) { component.OnPause(isPaused); });
}

bool FrameLoop::HasFocus() {
    return State().hasFocus;
}

void FrameLoop::RequestQuit() {
    State().isQuitRequested = true;
}

bool FrameLoop::IsQuitRequested() {
    return State().isQuitRequested;
}

// The flag is set before the notices go out, so a call to Quit from inside one returns at once.
void FrameLoop::Quit() {
    if (std::exchange(State().hasQuit, true)) return;
    Static<Scene>().Notify([](Component& component) { component.OnQuit(); });
    RunListeners(OnQuit());
}

Event<>& FrameLoop::OnQuit() {
    return State().onQuit;
}

// The scene goes first, while the statics that an OnDestroy may use still exist. Quit is not
// called here, so OnQuit does not run.
void FrameLoop::Shutdown() {
    Static<Scene>().DestroyAll();
    FreePendingObjects();
    FreeStatics();
}

int FrameLoop::TargetFrameRate() {
    return State().targetFrameRate;
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

}  // namespace Runtime
