/*
 * Runs each coroutine as a stack of frames held in one shared state. StartRoutine lists the state
 * with the scheduler and runs it at once; later the scheduler resumes it from two frame phases,
 * whenever its wait is due. A co_await either sets the wait, which ends the run, or pushes an
 * inner routine, with which the same run goes on. Stopping only sets a flag, and the next
 * scheduler pass drops the state.
 */
#include "runtime/scene/Routine.h"

#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/FrameLoop.h"

namespace Runtime {

struct RoutineState {
    LifeToken owner;
    // The routine that was started, and above it those it is waiting for.
    std::vector<Routine> stack;
    std::optional<Wait> wait;
    std::int64_t waitFrame = 0;
    bool isStopped = false;

    // Innermost first, since an inner routine may refer to locals of the one that waits for it.
    ~RoutineState() {
        while (!stack.empty()) stack.pop_back();
    }

    bool IsRunning() const { return !isStopped && *owner && !stack.empty(); }

    void Push(Routine routine) {
        routine.frame_.promise().state = this;
        stack.push_back(std::move(routine));
    }

    bool IsDue(bool atEndOfFrame) const {
        if (!IsRunning() || !wait || wait->forEndOfFrame != atEndOfFrame) return false;
        // A wait begun in frame 10 is not tested before frame 11, even if its condition already
        // holds.
        return atEndOfFrame || (Clock::FrameCount() > waitFrame && (!wait->condition || (*wait->condition)()));
    }

    void RunToNextWait() {
        wait.reset();
        while (IsRunning() && !wait) {
            // A copy of the handle, because resuming may push an inner routine and move the
            // stack's storage.
            const Routine::Frame frame = stack.back().frame_;
            frame.resume();
            if (frame.promise().error) {
                // Ends the whole stack: the routines waiting for this one are not resumed and do
                // not see the error.
                isStopped = true;
                CatchAndLog([&] { std::rethrow_exception(frame.promise().error); });
            }
            if (frame.done()) stack.pop_back();
        }
    }
};

namespace {

struct Scheduler : Tracked {
    std::vector<std::shared_ptr<RoutineState>> routines;

    Scheduler() {
        FrameLoop::On(Phase::Routines).Add({this, [this] { Resume(false); }});
        FrameLoop::On(Phase::EndOfFrame).Add({this, [this] { Resume(true); }});
    }

    void Resume(bool atEndOfFrame) {
        // Over a copy, as a resumed routine may start others; those are not visited in this pass.
        for (const auto& routine : std::vector(routines)) {
            CatchAndLog([&] {
                if (routine->IsDue(atEndOfFrame)) routine->RunToNextWait();
            });
        }
        // Freed only once the list is sound again: a routine's locals may start others as they go.
        const auto before = routines;
        std::erase_if(routines, [](const auto& routine) { return !routine->IsRunning(); });
    }
};

}  // namespace

Wait Wait::Seconds(double scaledSeconds) {
    // The end is fixed when the Wait is made, not when it is awaited.
    return Until([end = Clock::Time() + scaledSeconds] { return Clock::Time() >= end; });
}

Wait Wait::RealSeconds(double seconds) {
    return Until([end = Clock::RealTime() + seconds] { return Clock::RealTime() >= end; });
}

std::suspend_always Routine::promise_type::await_transform(const Wait& wait) {
    state->wait = wait;
    state->waitFrame = Clock::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& inner) {
    state->Push(std::move(inner));
    return {};
}

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && state->IsRunning();
}

void RoutineHandle::Stop() {
    if (const auto state = state_.lock()) state->isStopped = true;
}

RoutineHandle StartRoutine(const Tracked& owner, Routine routine) {
    const auto state = std::make_shared<RoutineState>();
    state->owner = owner.Life();
    state->Push(std::move(routine));
    // Listed before the first run, so that StopRoutines called from inside it finds the routine.
    Static<Scheduler>().routines.push_back(state);
    state->RunToNextWait();
    return RoutineHandle(state);
}

void StopRoutines(const Tracked& owner) {
    for (const auto& routine : Static<Scheduler>().routines) {
        if (routine->owner == owner.Life()) routine->isStopped = true;
    }
}

}  // namespace Runtime
