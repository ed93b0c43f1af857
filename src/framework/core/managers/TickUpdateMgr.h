// Per-frame calls and routines for plain objects, which have no component of their own to carry them.
#pragma once

#include <array>
#include <vector>

#include "framework/core/managers/Managers.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

enum class TickUpdateType { Update = 1, LateUpdate = 2, FixedUpdate = 3 };

class TickUpdateMgr : public BaseComponentMgr<TickUpdateMgr> {
public:
    // The general list runs before the priority slots. It is unguarded: an exception ends that frame's pass.
    void AddUpdate(Action action);
    void RemoveUpdate(const Action& action);

    // Lower priorities run first; those beyond the last slot share it. A negative priority is ignored.
    void Add(Action action, TickUpdateType type, int priority);
    void Remove(const Action& action, TickUpdateType type, int priority);

    void Update() override;
    void LateUpdate() override { RunSlots(TickUpdateType::LateUpdate); }
    void FixedUpdate() override { RunSlots(TickUpdateType::FixedUpdate); }

private:
    static constexpr int kPriorities = 5;
    using Actions = std::vector<Action>;

    Actions* Slot(TickUpdateType type, int priority);
    void RunSlots(TickUpdateType type);

    Actions generalList_;
    std::array<std::array<Actions, kPriorities>, 3> slots_;
};

// Its routines end when the manager is destroyed.
class RoutineMgr : public BaseComponentMgr<RoutineMgr> {
public:
    RoutineHandle StartRoutine(Routine routine) { return Runtime::StartRoutine(*this, std::move(routine)); }
    void StopRoutine(RoutineHandle handle) { handle.Stop(); }
    void StopAllRoutine() { StopRoutines(*this); }
    // With no frames to wait, `func` runs inside the call.
    void WaitForFrames(int frames, Action func);
};

}  // namespace Corvel
