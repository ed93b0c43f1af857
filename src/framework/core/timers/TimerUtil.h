// The shared timers, one for each kind and clock, and the manager whose object carries them.
#pragma once

#include "framework/core/managers/Managers.h"
#include "framework/core/timers/Timer.h"

namespace Corvel {

class HeavyTimer;

class TimerMgr : public BaseComponentMgr<TimerMgr> {
public:
    void Init() override;

    // Each call adds a new component.
    SimpleTimer& CreateSimpleTimer(TimerTimeType type);
    Timer& CreateTimer(TimerTimeType type);

private:
    SceneObject& Root(std::string_view name);
    template <class Kind>
    Kind& AddTo(std::string_view rootName, TimerTimeType type);
};

// Each is made on first use, and anew after a restart: ask for it every time.
class TimerUtil {
public:
    // Scaled time: these slow down and stop with the game.
    static SimpleTimer& GamePlaySimpleTimer();
    static Timer& GamePlayTimer();

    // Unscaled time.
    static SimpleTimer& GlobalSimpleTimer();
    static Timer& GlobalTimer();

    // Real time, which also moves within a frame.
    static SimpleTimer& RealSimple();
    static Timer& RealGeneral();
};

// A second set, which can be cleared without touching the first.
class GPTimerUtil {
public:
    static SimpleTimer& Simple();
    static Timer& General();
    static SimpleTimer& UnscaleSimple();
    static Timer& UnscaleGeneral();
    static SimpleTimer& RealSimple();
    static Timer& RealGeneral();
};

}  // namespace Corvel
