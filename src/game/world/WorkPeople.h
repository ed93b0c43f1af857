// The waiters and cashiers, whose jobs turn a shopper's visit into experience and coins.
#pragma once

#include "game/world/Person.h"

namespace GamePlay {

class Station;
class WPeople_Working;

enum class WPeopleState { Idle = 1, Working };

class WorkPeopleEntity final : public Person {
public:
    static constexpr float workInterval = 0.2f;  // From the request for a job to its start.

    using Person::Person;

    // A waiter takes its counter, a cashier its checkout.
    void Init(Vec3 workPos, int index, WorkType type, CounterEntity* ownCounter, CheckoutEntity* ownCheckout);
    void Update() { stateMachine.OnUpdate(); }
    void UpdatePos(Vec3 position);
    void Dispose() override;

    WPeopleState State() const { return static_cast<WPeopleState>(stateMachine.GetCurStateID()); }
    void SwitchState(WPeopleState state);
    Station& Workplace() const;

    // A shopper reserves the worker before it walks there, and frees it when it has done; the queue hears of that.
    bool IsWorking() const { return isWorking; }
    void SetWorking(bool working);

    // Serves one dish, or settles one basket.
    void DoShopWork(const customerVO& config, Action workEndFunc) { StartJob(config, {}, std::move(workEndFunc)); }
    void DoCheckoutWork(const customerVO& config, const CookManifest& basket, Action workEndFunc) {
        StartJob(config, basket, std::move(workEndFunc));
    }

    WorkType workType = WorkType::Counter;
    Handle<CounterEntity> counter;
    Handle<CheckoutEntity> checkout;
    int counterId = -1;
    int idx = -1;  // A waiter's place at its counter; a cashier's checkout.
    Vec3 pos{0};

private:
    void StartJob(const customerVO& config, const CookManifest& basket, Action workEndFunc);
    void AddTips();
    void OnGetBuff();
    void OnFinishBuff();
    void OnCheckOutRedChange();

    bool isWorking = false;
    WPeople_Working* working_ = nullptr;
    Handle<SceneObject> buffEffect, tipsEffect;
};

class WorkPeopleSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Init() override;

    // Hires the waiters that the counter lacks, and puts the others in their places. Nobody is ever dismissed.
    void CreateCounterWorkPeople(CounterEntity& e);

    // Null when all are reserved.
    WorkPeopleEntity* GetIdleCounterWorkPeople(int counterId) const;
    WorkPeopleEntity* GetIdleCheckoutWorkPeople(int checkoutIdx) const;

private:
    void OnCounterCreateModel(const Payload& counter);
    void OnCheckoutCreateModel(const Payload& checkout);
};

}  // namespace GamePlay
