/*
 * Hands out shared timer components, each created when first asked for and then reused. An
 * accessor names a set, a clock and one of TimerMgr's create methods; Shared looks in the cache
 * slot for that combination and calls the method only when the slot is empty. TimerMgr adds the
 * component to the child object for its kind and sets its clock before anyone can schedule on it.
 */
#include "framework/core/timers/TimerUtil.h"

#include "framework/core/timers/HeavyTimer.h"

namespace Corvel {
namespace {

using enum TimerTimeType;

constexpr std::string_view kSimpleRoot = "SimpleTimers";
constexpr std::string_view kGeneralRoot = "Timers";
constexpr std::string_view kHeavyRoot = "HeavyTimers";

// One cached component for each set, kind and clock.
template <class Set, TimerTimeType type, class Kind>
Kind& Shared(Kind& (TimerMgr::*create)(TimerTimeType)) {
    // Being local to the template, Cache is a separate type for each instantiation, which keeps
    // the slots of different sets and clocks apart.
    struct Cache {
        Handle<Kind> timer;
    };
    Handle<Kind>& timer = Static<Cache>().timer;
    if (!timer) timer = (TimerMgr::Instance().*create)(type);
    return *timer;
}

}  // namespace

void TimerMgr::Init() {
    // Root returns a child that is already there, so timers started before Init do not lead to a
    // second object of the same name.
    for (const std::string_view name : {kSimpleRoot, kGeneralRoot, kHeavyRoot}) Root(name);
}

// Made on demand, since modules come alive before Init and may start a timer.
SceneObject& TimerMgr::Root(std::string_view name) {
    SceneObject* root = Object().Find(name);
    return root ? *root : SceneObject::Create(std::string(name), &Object());
}

// Private and called just by the three methods below, so its definition can stay out of the
// header.
template <class Kind>
Kind& TimerMgr::AddTo(std::string_view rootName, TimerTimeType type) {
    // Timers of one kind share a root object: the accessors below can put six on SimpleTimers,
    // from two sets and three clocks.
    Kind& timer = Root(rootName).AddComponent<Kind>();
    // Must precede the first AddTimer, which reads the clock to work out the due time.
    timer.SetTimerTimeType(type);
    return timer;
}

SimpleTimer& TimerMgr::CreateSimpleTimer(TimerTimeType type) {
    return AddTo<SimpleTimer>(kSimpleRoot, type);
}

Timer& TimerMgr::CreateTimer(TimerTimeType type) {
    return AddTo<Timer>(kGeneralRoot, type);
}

HeavyTimer& TimerMgr::CreateHeavyTimer(TimerTimeType type) {
    return AddTo<HeavyTimer>(kHeavyRoot, type);
}

SimpleTimer& TimerUtil::GamePlaySimpleTimer() {
    return Shared<TimerUtil, Time>(&TimerMgr::CreateSimpleTimer);
}

Timer& TimerUtil::GamePlayTimer() {
    return Shared<TimerUtil, Time>(&TimerMgr::CreateTimer);
}

SimpleTimer& TimerUtil::GlobalSimpleTimer() {
    return Shared<TimerUtil, UnscaledTime>(&TimerMgr::CreateSimpleTimer);
}

Timer& TimerUtil::GlobalTimer() {
    return Shared<TimerUtil, UnscaledTime>(&TimerMgr::CreateTimer);
}

SimpleTimer& TimerUtil::RealSimple() {
    return Shared<TimerUtil, RealtimeSinceStartup>(&TimerMgr::CreateSimpleTimer);
}

Timer& TimerUtil::RealGeneral() {
    return Shared<TimerUtil, RealtimeSinceStartup>(&TimerMgr::CreateTimer);
}

HeavyTimer& TimerUtil::Heavy() {
    return Shared<TimerUtil, Time>(&TimerMgr::CreateHeavyTimer);
}

HeavyTimer& TimerUtil::UnscaleHeavy() {
    return Shared<TimerUtil, UnscaledTime>(&TimerMgr::CreateHeavyTimer);
}

HeavyTimer& TimerUtil::RealHeavy() {
    return Shared<TimerUtil, RealtimeSinceStartup>(&TimerMgr::CreateHeavyTimer);
}

// GPTimerUtil serves here only to pick the cache slot; creation runs through the same TimerMgr
// method as for TimerUtil.
SimpleTimer& GPTimerUtil::Simple() {
    return Shared<GPTimerUtil, Time>(&TimerMgr::CreateSimpleTimer);
}

Timer& GPTimerUtil::General() {
    return Shared<GPTimerUtil, Time>(&TimerMgr::CreateTimer);
}

SimpleTimer& GPTimerUtil::UnscaleSimple() {
    return Shared<GPTimerUtil, UnscaledTime>(&TimerMgr::CreateSimpleTimer);
}

Timer& GPTimerUtil::UnscaleGeneral() {
    return Shared<GPTimerUtil, UnscaledTime>(&TimerMgr::CreateTimer);
}

SimpleTimer& GPTimerUtil::RealSimple() {
    return Shared<GPTimerUtil, RealtimeSinceStartup>(&TimerMgr::CreateSimpleTimer);
}

Timer& GPTimerUtil::RealGeneral() {
    return Shared<GPTimerUtil, RealtimeSinceStartup>(&TimerMgr::CreateTimer);
}

HeavyTimer& GPTimerUtil::Heavy() {
    return Shared<GPTimerUtil, Time>(&TimerMgr::CreateHeavyTimer);
}

HeavyTimer& GPTimerUtil::UnscaleHeavy() {
    return Shared<GPTimerUtil, UnscaledTime>(&TimerMgr::CreateHeavyTimer);
}

HeavyTimer& GPTimerUtil::RealHeavy() {
    return Shared<GPTimerUtil, RealtimeSinceStartup>(&TimerMgr::CreateHeavyTimer);
}

}  // namespace Corvel
