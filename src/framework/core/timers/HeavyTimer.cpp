/*
 * Keeps running timers in one table, with additions and removals waiting in two others until
 * Update merges them. This lets callbacks add and remove timers while Update is walking the
 * running table. Each pass applies the waiting changes, then fires the due timers in key order, at
 * most once each. Time left is worked out from the start time and the finished breaks rather than
 * counted down, so a pass has nothing to update on a timer that is not due.
 */
#include "framework/core/timers/HeavyTimer.h"

#include <utility>

#include "framework/core/LogUtil.h"
#include "runtime/base/Log.h"

namespace Corvel {

bool HeavyTimer::AddTimer(const std::string& key, float duration, Handler handler, Args args) {
    return InternalAddTimer(key, TimerMode::Normal, duration, std::move(handler), std::move(args));
}

bool HeavyTimer::AddRepeatTimer(const std::string& key, float duration, Handler handler, Args args) {
    return InternalAddTimer(key, TimerMode::Repeat, duration, std::move(handler), std::move(args));
}

bool HeavyTimer::InternalAddTimer(const std::string& key, TimerMode mode, float duration, Handler handler, Args args) {
    if (key.empty()) return false;
    if (duration > 0) {
        // The start time is taken here, not at the merge, so the wait for the next pass counts
        // towards the duration. Adding a key again before that pass replaces the waiting timer.
        addTimerList[key] = {mode, GetTime(), duration, std::move(handler), std::move(args)};
        return true;
    }

    if (mode == TimerMode::Repeat) {
        LogUtil::LogError("[HeavyTimer]Add Repeat Timer Error: Time is Not Greater Than Zero");
    } else {
        handler(args);
    }
    return false;
}

bool HeavyTimer::RemoveTimer(const std::string& key) {
    if (!IsRunning(key)) return false;
    destroyTimerList.insert(key);
    return true;
}

float HeavyTimer::GetTimerLeft(const std::string& key) const {
    return IsRunning(key) ? static_cast<float>(timerList.at(key).TimeLeft(GetTime())) : 0;
}

void HeavyTimer::BreakTimer(const std::string& key) {
    TimerTask* task = FindRunning(key);
    if (!task || task->isBreak) return;
    // A second break is ignored above, so breakStart keeps the moment of the first.
    task->isBreak = true;
    task->breakStart = GetTime();
}

void HeavyTimer::ResumeTimer(const std::string& key) {
    TimerTask* task = FindRunning(key);
    if (!task || !task->isBreak) return;
    task->isBreak = false;
    // A timer of 5 started at 0, broken at 2 and resumed at 6 gains 4, so its time left is 5 - 6 +
    // 4 = 3, as it was at the break.
    task->breakDuration += GetTime() - task->breakStart;
}

void HeavyTimer::BreakTimerWithPrefix(std::string_view prefix) {
    for (const std::string& key : RunningKeys(prefix)) BreakTimer(key);
}

void HeavyTimer::ResumeTimerWithPrefix(std::string_view prefix) {
    for (const std::string& key : RunningKeys(prefix)) ResumeTimer(key);
}

void HeavyTimer::ClearTimerWithPrefix(std::string_view prefix) {
    for (const std::string& key : RunningKeys(prefix)) RemoveTimer(key);
}

float HeavyTimer::GetTimerLeftWithPrefix(std::string_view prefix) const {
    const std::vector<std::string> keys = RunningKeys(prefix);
    return keys.empty() ? 0 : GetTimerLeft(keys.front());
}

void HeavyTimer::ClearAll() {
    // Unlike RemoveTimer, this acts at once and also drops timers still waiting to be merged.
    addTimerList.clear();
    timerList.clear();
    destroyTimerList.clear();
}

void HeavyTimer::Update() {
    // Removals come first so that a key removed and added again between two passes keeps its new
    // timer. This also lets a one-shot callback add its own key again.
    for (const std::string& key : std::exchange(destroyTimerList, {})) timerList.erase(key);
    for (auto& [key, task] : std::exchange(addTimerList, {})) timerList[key] = std::move(task);

    for (auto entry = timerList.begin(); entry != timerList.end();) {
        TimerTask& task = entry->second;
        if (task.isBreak || task.TimeLeft(GetTime()) > 0) {
            ++entry;
            continue;
        }

        const std::string key = entry->first;
        if (task.mode == TimerMode::Repeat) {
            // The next period runs from now, not from the due time: with a duration of 1, a timer
            // due at 1.0 but fired at 1.2 is next due at 2.2.
            task.startTime = GetTime();
            task.breakDuration = 0;
        } else {
            // The entry stays in the table during its callback, so IsRunning is still true there;
            // the next pass erases it before it could fire again.
            destroyTimerList.insert(key);
        }
        // The callback may clear the table, so it gets a copy and the walk goes on by key.
        CatchAndLog([&] { task.timerEvent(Args(task.args)); });
        entry = timerList.upper_bound(key);
    }
}

HeavyTimer::TimerTask* HeavyTimer::FindRunning(const std::string& key) {
    const auto entry = timerList.find(key);
    return entry == timerList.end() ? nullptr : &entry->second;
}

std::vector<std::string> HeavyTimer::RunningKeys(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, task] : timerList) {
        // An empty prefix matches every running timer.
        if (key.starts_with(prefix)) keys.push_back(key);
    }
    return keys;
}

}  // namespace Corvel
