/*
 * Keeps callbacks in lists that are called once a pass, and runs a delayed call as a routine.
 * Removal only blanks an entry; the next pass over that list erases the blanks before it calls
 * anything. Slot turns a type and a priority into one list, so adding, removing and running agree
 * on where a callback lives.
 */
#include "framework/core/managers/TickUpdateMgr.h"

#include "runtime/base/Log.h"

namespace Corvel {
namespace {

// Only blanks the entry: closing the gap during a pass would make it skip the next callback.
void BlankFirst(std::vector<Action>& actions, const Action& action) {
    // A callback that was added twice needs two removals, since each blanks one entry.
    const auto place = std::ranges::find(actions, action);
    if (place != actions.end()) *place = nullptr;
}

// By index: callbacks added during the pass run in it.
template <class Call>
void RunAll(std::vector<Action>& actions, Call call) {
    std::erase_if(actions, [](const Action& action) { return !action; });
    for (size_t i = 0; i < actions.size(); ++i) call(actions[i]);
}

// Both parameters are taken by value, so the coroutine owns them while it is suspended.
Routine CallAfterFrames(int frames, Action func) {
    for (int frame = 0; frame < frames; ++frame) co_await Wait::NextFrame();
    func();
}

}  // namespace

void TickUpdateMgr::AddUpdate(Action action) {
    generalList_.push_back(std::move(action));
}

void TickUpdateMgr::RemoveUpdate(const Action& action) {
    BlankFirst(generalList_, action);
}

void TickUpdateMgr::Add(Action action, TickUpdateType type, int priority) {
    if (Actions* slot = Slot(type, priority)) slot->push_back(std::move(action));
}

void TickUpdateMgr::Remove(const Action& action, TickUpdateType type, int priority) {
    if (Actions* slot = Slot(type, priority)) BlankFirst(*slot, action);
}

TickUpdateMgr::Actions* TickUpdateMgr::Slot(TickUpdateType type, int priority) {
    // The enum starts at 1, so a type of 0 wraps to a huge index and fails the range check below.
    const size_t kind = static_cast<size_t>(type) - 1;
    if (kind >= slots_.size() || priority < 0) return nullptr;
    // With five slots, priority 7 lands in slot 4, together with priority 4.
    return &slots_[kind][std::min(priority, kPriorities - 1)];
}

void TickUpdateMgr::Update() {
    // The callback is taken by value because one that adds another may reallocate the vector
    // during its own call.
    RunAll(generalList_, [](Action action) { action(); });
    RunSlots(TickUpdateType::Update);
}

void TickUpdateMgr::RunSlots(TickUpdateType type) {
    for (int priority = 0; priority < kPriorities; ++priority) {
        RunAll(*Slot(type, priority), [](Action action) { CatchAndLog(action); });
    }
}

void RoutineMgr::WaitForFrames(int frames, Action func) {
    StartRoutine(CallAfterFrames(frames, std::move(func)));
}

}  // namespace Corvel
