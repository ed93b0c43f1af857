// The shoppers: what one is and carries, and the system that lets them in.
#pragma once

#include "framework/core/timers/Timer.h"
#include "game/world/Counter.h"
#include "game/world/Person.h"
#include "runtime/nav/PathAgent.h"
#include "runtime/nav/Waypoints.h"

namespace GamePlay {

enum class SPeopleState {
    None = StateMachine::NullStateID,  // The guide's shopper, until it is sent off.
    ToMarket = 1,
    ToShop,
    ShopQueueUp,
    Shoping,
    ToCheckout,
    CheckoutQueueUp,
    Checkouting,
    ExitMarket,
};

class ShopPeopleEntity final : public Person {
public:
    static constexpr float workInterval = 0.2f;  // Between two dishes at a counter.

    using Person::Person;

    void Init(const customerVO& kind, ShopPeopleType type, Vec3 prePos);
    void Update();
    void Dispose() override;

    SPeopleState State() const { return static_cast<SPeopleState>(stateMachine.GetCurStateID()); }
    // The two states of being served take the worker.
    void SwitchState(SPeopleState state, Handle<WorkPeopleEntity> worker = {});
    bool IsGuide() const { return shopPeopleType == ShopPeopleType::Guide; }

    // Over the grid. Once there it turns to `lookAt`.
    void Move(Vec3 pos, std::optional<Vec3> lookAt = {});
    // Hands the model to the waypoint mover, or back to the path agent.
    void SetOnStreet(bool isOnStreet);
    void Face(Vec3 point) { go->SetRotation(RotationTowards(point)); }

    // The guide's shopper has reached that worker, and waits for the guide's word.
    void GuideDispatch_MoveFinish(WorkPeopleEntity& worker);
    void GuideDispatch_FinishBalance();

    std::string instId;
    ShopPeopleType shopPeopleType = ShopPeopleType::Normal;
    const customerVO* config = nullptr;
    Handle<PathAgent> pathAgent;
    Handle<WaypointMover> splineMover;

    CookManifest needShopManifest;
    OrderedMap<int, CounterShop> shopTargets;  // By store id.
    CookManifest checkoutCookManifest;         // What it has bought.
    int targetCounterId = 0;                   // 0 for none.
    int targetCheckoutIdx = 0;

private:
    void InitShopManifest();
    void LoadView();
    void SetPathFind();
    void AddGuideListener();
    Quat RotationTowards(Vec3 point) const;

    std::string assetPath;
    Handle<WorkPeopleEntity> guideWorkPeople;
    std::optional<Vec3> lookAt_;
    bool isStanding_ = false;
};

class ShopPeopleSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Init() override;
    void Dispose() override;

    // Those who are there when the game starts.
    void InitShopPeople();
    // One who walks in from the street.
    void CreatePeople();
    void OnLoopSpeedChange() { StartLoopCreateTimer(); }
    void OnMaxCountUpLv();
    int GetShopingPeopleCount() const { return shopingPeopleCount; }

    int maxCount = 0;
    int currCount = 0;           // From their creation until they are back at the entrance.
    int shopingPeopleCount = 0;  // From their first choice of a counter until they have none left to visit.

private:
    void StartLoopCreateTimer();
    void OnCreatePeople();
    void OnScanComplete();
    void OnGuestCountSupply(const Payload& count);
    void CreateGuestIn(float minSeconds, float maxSeconds);
    void OnCreateGuest();

    TimerHandle createTimer, guestCreateTimer;
    int maxGuestCount = 0;
    int currGuestCount = 0;
};

}  // namespace GamePlay
