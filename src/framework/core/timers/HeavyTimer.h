// Timers named by key, which can be paused, asked for their time left, and handled in groups by prefix.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/timers/Timer.h"

namespace Corvel {

enum class TimerMode { Normal = 0, Repeat = 1 };

// Adds and removals take effect at the start of the next pass, removals first; breaks and resumes at once.
class HeavyTimer final : public BaseTimer {
public:
    using Args = std::vector<Payload>;
    using Handler = Delegate<void(const Args&)>;  // It may leave the arguments out.

    // False for an empty key, and for a duration of 0 or less: a one-shot timer then fires inside the call.
    bool AddTimer(const std::string& key, float duration, Handler handler, Args args = {});
    bool AddRepeatTimer(const std::string& key, float duration, Handler handler, Args args = {});

    // These see running timers only, not those added since the last pass.
    bool RemoveTimer(const std::string& key);
    bool IsRunning(const std::string& key) const { return timerList.contains(key); }
    float GetTimerLeft(const std::string& key) const;  // Keeps falling during a break, which is added back at its end.
    void BreakTimer(const std::string& key);
    void ResumeTimer(const std::string& key);

    void BreakTimerWithPrefix(std::string_view prefix);
    void ResumeTimerWithPrefix(std::string_view prefix);
    void ClearTimerWithPrefix(std::string_view prefix);
    float GetTimerLeftWithPrefix(std::string_view prefix) const;  // Of the first in key order.

    void ClearAll();

    void Update() override;
    void OnDestroy() override { ClearAll(); }

private:
    struct TimerTask {
        TimerMode mode;
        double startTime;
        float duration;
        Handler timerEvent;
        Args args;
        bool isBreak = false;
        double breakStart = 0;
        double breakDuration = 0;

        double TimeLeft(double now) const { return std::max(0.0, duration - (now - startTime) + breakDuration); }
    };

    bool InternalAddTimer(const std::string& key, TimerMode mode, float duration, Handler handler, Args args);
    TimerTask* FindRunning(const std::string& key);
    std::vector<std::string> RunningKeys(std::string_view prefix) const;

    std::map<std::string, TimerTask> addTimerList;
    std::map<std::string, TimerTask> timerList;
    std::set<std::string> destroyTimerList;
};

}  // namespace Corvel
