// One frame of the game, phase by phase, and the application's focus, pause and quit notices.
#pragma once

#include "runtime/base/Delegate.h"

namespace Runtime {

// In the order they run. Components' hooks of the same name run before a phase's listeners.
enum class Phase {
    Input,        // Touches, keys and whatever other threads have delivered.
    FixedUpdate,  // Once for each Clock::kFixedDeltaTime of scaled time.
    Update,
    Routines,
    Animation,  // Tweens, clips and particles.
    LateUpdate,
    Draw,  // Has a listener only while there is something to draw on.
    EndOfFrame,
    Count
};

class FrameLoop {
public:
    // Reads the clock and runs the phases; then destroys and frees what was given up during the frame.
    // Whatever a hook or listener throws is logged, and the frame goes on.
    static void Step();
    static Event<>& On(Phase phase);

    // Tell every component, when the state changes.
    static void SetFocus(bool hasFocus);
    static void SetPaused(bool isPaused);
    static bool HasFocus();

    // Asks whoever drives the loop to stop after this frame.
    static void RequestQuit();
    static bool IsQuitRequested();
    // Runs every component's OnQuit, then the listeners of OnQuit(). Only the first call counts.
    static void Quit();
    static Event<>& OnQuit();
    // Destroys the scene and frees every Static. The loop can then start afresh.
    static void Shutdown();

    // The pace that whoever drives the loop should keep.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Runtime
