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
    HeavyTimer& CreateHeavyTimer(TimerTimeType type);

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
    static HeavyTimer& Heavy();

    // Unscaled time.
    static SimpleTimer& GlobalSimpleTimer();
    static Timer& GlobalTimer();
    static HeavyTimer& UnscaleHeavy();

    // Real time, which also moves within a frame.
    static SimpleTimer& RealSimple();
    static Timer& RealGeneral();
    static HeavyTimer& RealHeavy();
};

// A second set, which can be cleared without touching the first.
class GPTimerUtil {
public:
    static SimpleTimer& Simple();
    static Timer& General();
    static HeavyTimer& Heavy();
    static SimpleTimer& UnscaleSimple();
    static Timer& UnscaleGeneral();
    static HeavyTimer& UnscaleHeavy();
    static SimpleTimer& RealSimple();
    static Timer& RealGeneral();
    static HeavyTimer& RealHeavy();
};

}  // namespace Corvel
