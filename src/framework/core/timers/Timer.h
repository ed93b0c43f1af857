// Delayed and repeating calls, on components that read one clock and make one pass a frame.
#pragma once

#include <memory>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Payload.h"
#include "runtime/scene/Component.h"

namespace Corvel {

enum class TimerTimeType { Null = -1, Time = 0, UnscaledTime = 1, RealtimeSinceStartup = 2 };

// The parameter of the request for the wait window.
struct WaitTimeActionClass {
    float waitTime = 0;
    Action action;
};

class BaseTimer : public Component {
public:
    BaseTimer() = default;
    BaseTimer(const BaseTimer&) = delete;

    void SetTimerTimeType(TimerTimeType type) { type_ = type; }
    double GetTime() const;
    double GetTriggerTime(float interval) const { return GetTime() + interval; }

private:
    TimerTimeType type_ = TimerTimeType::Null;
};

// One-shot actions, keyed by the action: scheduling an equal one again moves its due time.
class SimpleTimer final : public BaseTimer {
public:
    // An interval of 0 or less runs it inside the call.
    void AddTimer(float interval, Action func);
    void RemoveTimer(const Action& func);
    void ClearAll();

    void Update() override;
    void OnDestroy() override { ClearAll(); }

private:
    struct Entry {
        Action func;
        double time;
    };

    std::vector<Entry> entries_;
    std::vector<Action> triggers_;
};

class Timer;

// One entry of a Timer. Dropping the handle does not cancel it.
class TimerInfo {
public:
    using Callback = Delegate<void(TimerInfo&)>;

    TimerInfo(Timer& timer, int repeatCount, float interval, Callback onCallBack, std::vector<Payload> args = {});

    // A resumed entry waits a full interval.
    void SetActive(bool active);
    void Dispose();

    Handle<Timer> timer;
    int repeatCount;  // Firings left, or Timer::INFINITE_LOOP.
    float interval;
    Callback onCallBack;
    std::vector<Payload> args;
    double time;  // When it is next due.
    bool isActive = true;
    bool isFrameUpdate = false;
};

using TimerHandle = std::shared_ptr<TimerInfo>;

// Cancels the entry, if there is one, and empties the handle.
void DisposeTimer(TimerHandle& handle);

// Entries fire in the order they were added, at most once a pass, and never catch up after a late frame.
class Timer final : public BaseTimer {
public:
    static constexpr int INFINITE_LOOP = -1;
    using Callback = TimerInfo::Callback;

    // An interval of 0 or less fires once, inside the call, whatever the count.
    TimerHandle AddTimer(float interval, Callback onCallBack, std::vector<Payload> args = {});
    TimerHandle AddRepeatTimer(int repeatCount, float interval, Callback onCallBack, std::vector<Payload> args = {});
    TimerHandle AddLoopTimer(float interval, Callback onCallBack, std::vector<Payload> args = {});
    TimerHandle AddFrameUpdateTimer(Callback onCallBack, std::vector<Payload> args = {});
    // Keeps the handle's due time.
    void AddTimer(TimerHandle handle);

    // An entry that is due in the running pass still fires in it.
    void RemoveTimer(const TimerHandle& handle) { Remove(handle.get()); }
    void ClearAll();

    void Update() override;
    void OnDestroy() override { ClearAll(); }

private:
    friend class TimerInfo;
    void Remove(const TimerInfo* info);

    std::vector<TimerHandle> timerTaskList_;
    std::vector<TimerHandle> timerTaskTriggers_;
};

}  // namespace Corvel
