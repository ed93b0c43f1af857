// Routines: coroutines that pause and go on in a later frame.
//
//     Routine Door::CloseSoon() {
//         co_await Wait::Seconds(2);
//         Close();
//     }
//     StartRoutine(*this, CloseSoon());
//
// Take parameters by value, and do not write a routine as a lambda with captures: both would dangle after a wait.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "runtime/base/Delegate.h"

namespace Runtime {

struct RoutineState;

// What a routine can co_await, besides another Routine. Every wait lasts at least until the next frame's routines,
// except EndOfFrame, which ends with this frame unless it was begun at this frame's end.
struct Wait {
    static Wait NextFrame() { return {}; }
    static Wait Seconds(double scaledSeconds);
    static Wait RealSeconds(double seconds);
    static Wait Until(Delegate<bool()> condition) { return {std::move(condition)}; }
    static Wait EndOfFrame() { return {std::nullopt, true}; }

    std::optional<Delegate<bool()>> condition;
    bool forEndOfFrame = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(const Wait& wait);
        std::suspend_always await_transform(Routine&& inner);
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend struct RoutineState;
    using Frame = std::coroutine_handle<promise_type>;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// Dropping the handle does not stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    // Also from inside the routine, which then ends at its next wait.
    void Stop();

private:
    std::weak_ptr<RoutineState> state_;
};

// Runs the routine up to its first wait before returning. It ends with its owner; what it throws is logged and ends it.
RoutineHandle StartRoutine(const Tracked& owner, Routine routine);
void StopRoutines(const Tracked& owner);

}  // namespace Runtime
