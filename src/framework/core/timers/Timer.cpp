/*
 * Runs callbacks once their due time, an absolute value of the timer's clock, has passed. Update
 * works in two steps: a scan copies what is due into a trigger list, then a second loop fires from
 * that list, so callbacks may add or remove entries without upsetting the scan. SimpleTimer finds
 * an entry by its action, Timer by the address of a shared TimerInfo, which can also reschedule or
 * cancel itself. Due times are computed when an entry is scheduled, so the clock has to be chosen
 * first.
 */
#include "framework/core/timers/Timer.h"

#include "runtime/scene/Clock.h"

namespace Corvel {

// With no clock chosen the time stands at 0, so an entry with a positive interval does not come
// due.
double BaseTimer::GetTime() const {
    switch (type_) {
        case TimerTimeType::Time: return Clock::Time();
        case TimerTimeType::UnscaledTime: return Clock::UnscaledTime();
        case TimerTimeType::RealtimeSinceStartup: return Clock::RealTime();
        default: return 0;
    }
}

void SimpleTimer::AddTimer(float interval, Action func) {
    if (!func) return;
    if (interval <= 0) return func();
    // Keeps at most one entry per action: scheduled for 5 seconds at time 10 and again at 12, it
    // fires at 17, not at 15.
    RemoveTimer(func);
    entries_.push_back({std::move(func), GetTriggerTime(interval)});
}

void SimpleTimer::RemoveTimer(const Action& func) {
    const auto entry = std::ranges::find(entries_, func, &Entry::func);
    if (entry != entries_.end()) entries_.erase(entry);
}

void SimpleTimer::ClearAll() {
    entries_.clear();
    triggers_.clear();
}

void SimpleTimer::Update() {
    if (entries_.empty()) return;
    triggers_.clear();
    const double now = GetTime();
    for (const Entry& entry : entries_) {
        if (entry.time <= now) triggers_.push_back(entry.func);
    }
    // By index: ClearAll may end the pass.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        const Action func = std::move(triggers_[i]);
        // Removed before the call, so that the action can schedule itself again without losing the
        // new entry.
        RemoveTimer(func);
        func();
    }
}

TimerInfo::TimerInfo(Timer& timer, int repeatCount, float interval, Callback onCallBack, std::vector<Payload> args)
    : timer(timer),
      repeatCount(repeatCount),
      interval(interval),
      onCallBack(std::move(onCallBack)),
      args(std::move(args)),
      time(timer.GetTriggerTime(interval)) {}

void TimerInfo::SetActive(bool active) {
    // Setting the state it already has changes nothing, so repeated activation does not push the
    // due time back.
    if (std::exchange(isActive, active) == active) return;
    if (active && timer) time = timer->GetTriggerTime(interval);
}

void TimerInfo::Dispose() {
    if (timer) timer->Remove(this);
}

void DisposeTimer(TimerHandle& handle) {
    // The local copy keeps the entry alive while Dispose takes it off the list, and the caller's
    // handle is already empty by then.
    if (const TimerHandle info = std::exchange(handle, nullptr)) info->Dispose();
}

TimerHandle Timer::AddTimer(float interval, Callback onCallBack, std::vector<Payload> args) {
    return AddRepeatTimer(1, interval, std::move(onCallBack), std::move(args));
}

TimerHandle Timer::AddRepeatTimer(int repeatCount, float interval, Callback onCallBack, std::vector<Payload> args) {
    auto handle = std::make_shared<TimerInfo>(*this, repeatCount, interval, std::move(onCallBack), std::move(args));
    AddTimer(handle);
    return handle;
}

TimerHandle Timer::AddLoopTimer(float interval, Callback onCallBack, std::vector<Payload> args) {
    return AddRepeatTimer(INFINITE_LOOP, interval, std::move(onCallBack), std::move(args));
}

TimerHandle Timer::AddFrameUpdateTimer(Callback onCallBack, std::vector<Payload> args) {
    auto handle = std::make_shared<TimerInfo>(*this, INFINITE_LOOP, 0, std::move(onCallBack), std::move(args));
    // Set before AddTimer, which would otherwise take the interval of 0 as a call to make at once
    // and not store the entry.
    handle->isFrameUpdate = true;
    AddTimer(handle);
    return handle;
}

void Timer::AddTimer(TimerHandle handle) {
    if (!handle) return;
    if (!handle->isFrameUpdate && handle->interval <= 0) return handle->onCallBack(*handle);
    timerTaskList_.push_back(std::move(handle));
}

void Timer::Remove(const TimerInfo* info) {
    const auto place = std::ranges::find(timerTaskList_, info, &TimerHandle::get);
    if (place != timerTaskList_.end()) timerTaskList_.erase(place);
}

void Timer::ClearAll() {
    timerTaskList_.clear();
    timerTaskTriggers_.clear();
}

void Timer::Update() {
    // A loop whose owner has gone would otherwise stay for ever.
    std::erase_if(timerTaskList_,
                  [](const TimerHandle& info) { return info->repeatCount == INFINITE_LOOP && !info->onCallBack; });
    timerTaskTriggers_.clear();
    const double now = GetTime();
    for (const TimerHandle& info : timerTaskList_) {
        if (info->isActive && (info->isFrameUpdate || info->time <= now)) timerTaskTriggers_.push_back(info);
    }
    // By index: ClearAll may end the pass. The bookkeeping comes first, so a callback that throws does not fire again.
    for (size_t i = 0; i < timerTaskTriggers_.size(); ++i) {
        const TimerHandle info = std::move(timerTaskTriggers_[i]);
        // A count of 3 drops to 2 and then 1, each time with a new due time, then to 0, where the
        // entry leaves the list just before its third and last call.
        if (info->repeatCount != INFINITE_LOOP && --info->repeatCount == 0) {
            Remove(info.get());
        } else {
            info->time = GetTriggerTime(info->interval);
        }
        info->onCallBack(*info);
    }
}

}  // namespace Corvel
