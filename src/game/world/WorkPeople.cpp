/*
 * Creates waiters and cashiers, runs their jobs and pays out what a finished job earns. Messages
 * about a counter or checkout model make the workers, and a worker's state machine has an idle and
 * a working state. StartJob enters the working state and hands it the job; after a short delay a
 * second timer runs, and either that timer or a quick buff ends the job in OnWorkEnd. The
 * isWorking reservation is separate from these states and changes only through SetWorking.
 */
#include "game/world/WorkPeople.h"

#include "framework/core/timers/TimerUtil.h"
#include "game/data/DataRules.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicConst.h"
#include "game/world/Checkout.h"
#include "game/world/Counter.h"
#include "game/world/EffectSystem.h"

namespace GamePlay {
namespace {

constexpr int kCashierModel = 501;
constexpr float kBuffAnimationSpeed = 3;

// What differs between a waiter and a cashier.
struct Trade {
    float heading;      // Degrees.
    float shortestJob;  // Seconds, for a job that would take no time.
    bool BuffState::*isQuick;
    UICtrlMsg quickBuffStart, quickBuffEnd;
};

const Trade& TradeOf(const WorkPeopleEntity& worker) {
    static constexpr Trade kWaiter{180, 0.2f, &BuffState::isQuickBuyBuff, UICtrlMsg::GetQuickBuyBuff,
                                   UICtrlMsg::FinishQuickBuyBuff};
    static constexpr Trade kCashier{90, 0.25f, &BuffState::isQuickBalanceBuff, UICtrlMsg::GetQuickBalanceBuff,
                                    UICtrlMsg::FinishQuickBalanceBuff};
    return worker.workType == WorkType::Counter ? kWaiter : kCashier;
}

class WPeople_Idle final : public PersonState {
public:
    explicit WPeople_Idle(WorkPeopleEntity& worker)
        : PersonState(worker.world, static_cast<int>(WPeopleState::Idle)), e(worker) {}

private:
    void Enter(const Payload&) override { e.animator->Play(AnimDef::Idle); }

    WorkPeopleEntity& e;
};

}  // namespace

class WPeople_Working final : public PersonState {
public:
    // The customer is borrowed, so its config must outlive the job. The basket is a copy and stays
    // empty for a waiter.
    struct Job {
        const customerVO* customer;
        CookManifest basket;
        Action workEndFunc;
    };

    explicit WPeople_Working(WorkPeopleEntity& worker)
        : PersonState(worker.world, static_cast<int>(WPeopleState::Working)), e(worker) {}

    void Start(Job job) {
        job_ = std::move(job);
        TimerUtil::GamePlaySimpleTimer().AddTimer(e.workInterval, {this, &WPeople_Working::StartTimer});
    }

private:
    void Enter(const Payload&) override {
        if (!(BuffState::Current().*TradeOf(e).isQuick)) e.animator->Play(AnimDef::ShakeHead);
    }

    // Below zero for a cashier under the quick buff, which ends the job at once.
    float WorkTime() const {
        if (e.workType == WorkType::Counter) return e.counter->data->GetBalanceTime(job_->customer->purchase);
        return e.checkout->data->GetRecieveSpeed(true) - job_->customer->customerTime;
    }

    void StartTimer() {
        float workTime = WorkTime();
        // A time of exactly zero becomes the trade's shortest one, 0.2 or 0.25 seconds, and such a
        // job does not listen for the buff.
        if (workTime == 0) {
            workTime = TradeOf(e).shortestJob;
        } else {
            Listen(TradeOf(e).quickBuffStart, {this, &WPeople_Working::OnGetQuickBuff});
        }
        // The progress display gets no negative time, while the timer takes the raw value: a speed
        // of 2 less a customer time of 3 shows 0 and sets the timer to -1.
        effect = world.effectSys->PlayGreenProgress(e.Head().Position(), std::max(workTime, 0.f));
        workTimer = TimerUtil::GamePlayTimer().AddTimer(workTime, {this, &WPeople_Working::OnWorkEnd});
    }

    // Ends the job early with its full payout. Scaling to zero hides the progress at once, as
    // OnWorkEnd merely drops its handle.
    void OnGetQuickBuff() {
        if (effect) effect->Object().SetLocalScale(Vec3(0));
        OnWorkEnd();
    }

    void OnWorkEnd() {
        // A timer that is cancelled in the pass in which it is due still fires.
        if (!job_) return;
        const Job job = *std::exchange(job_, std::nullopt);
        DisposeTimer(workTimer);
        effect = nullptr;
        // Idle comes before the payout in case workEndFunc starts another job. If the worker were
        // still in Working, StartJob's switch would do nothing, and a later switch to Idle would
        // cut across the new job.
        e.SwitchState(WPeopleState::Idle);
        e.workType == WorkType::Counter ? OnShopWorkEnd(job) : OnCheckoutWorkEnd(job);
    }

    void OnShopWorkEnd(const Job& job) {
        job.workEndFunc();
        e.counter->AddExp(job.customer->shopExp);
    }

    void OnCheckoutWorkEnd(const Job& job) {
        const double amount = world.checkoutSys->CheckoutManifest(job.basket);
        world.effectSys->PlayCheckoutEffect(amount, e.Head().Position());
        job.workEndFunc();

        auto& save = PreferencesMgr::Instance();
        // Added as double, so that a sum beyond the range of int does not overflow before the
        // cast.
        save.SetExp(SaturateCast<int>(static_cast<double>(save.Exp()) + job.customer->userExp));
        Send(UICtrlMsg::ShowExpEffect, e.pos);
    }

    WorkPeopleEntity& e;
    // Empty when no job is pending, which is how OnWorkEnd recognises a second call and avoids
    // paying twice.
    std::optional<Job> job_;
    Handle<ProgressHudBehaviour> effect;
    TimerHandle workTimer;
};

// The order matters: workType selects the model and the trade, go is placed and turned only after
// Dress, and both states are added before the switch to Idle. A waiter of counter 7 gets
// Prefab/Model_WPeople/7, a cashier gets model 501.
void WorkPeopleEntity::Init(Vec3 workPos, int index, WorkType type, CounterEntity* ownCounter,
                            CheckoutEntity* ownCheckout) {
    workType = type;
    idx = index;
    counter = ownCounter;
    checkout = ownCheckout;
    const bool isWaiter = type == WorkType::Counter;
    if (isWaiter) counterId = counter->counterId;

    const std::string path = Format("Prefab/Model_WPeople/{0}", isWaiter ? counterId : kCashierModel);
    Dress(world.Instantiate(path), *world.workPeopleRoot, "WorkSpeedEffect");
    UpdatePos(workPos);
    go->SetLocalEulerAngles({0, TradeOf(*this).heading, 0});
    if (!isWaiter) AddTips();

    auto working = std::make_unique<WPeople_Working>(*this);
    // The pointer is taken while the local still owns the state; AddState receives the ownership
    // below.
    working_ = working.get();
    AddState(std::make_unique<WPeople_Idle>(*this));
    AddState(std::move(working));
    SwitchState(WPeopleState::Idle);

    Listen(TradeOf(*this).quickBuffStart, {this, &WorkPeopleEntity::OnGetBuff});
    Listen(TradeOf(*this).quickBuffEnd, {this, &WorkPeopleEntity::OnFinishBuff});
}

void WorkPeopleEntity::AddTips() {
    tipsEffect = world.effectSys->PlayBuffTipsHud(pos);
    tipsEffect->SetParent(go.Get());
    tipsEffect->SetLocalPosition({0, 0.25f, 0});
    tipsEffect->SetLocalEulerAngles({0, -160, 0});
    OnCheckOutRedChange();
    Listen(UICtrlMsg::CheckOutRedChange, {this, &WorkPeopleEntity::OnCheckOutRedChange});
}

void WorkPeopleEntity::UpdatePos(Vec3 position) {
    pos = position;
    go->SetPosition(pos);
    // Unlike the tips, the buff effect is not parented to the model here, so it is moved
    // separately.
    if (buffEffect) buffEffect->SetPosition(pos);
}

void WorkPeopleEntity::Dispose() {
    if (go) go->Destroy();
    Person::Dispose();
}

void WorkPeopleEntity::SwitchState(WPeopleState state) {
    if (State() != state) stateMachine.SwitchState(static_cast<int>(state));
}

Station& WorkPeopleEntity::Workplace() const {
    if (workType == WorkType::Counter) return *counter;
    return *checkout;
}

void WorkPeopleEntity::SetWorking(bool working) {
    // Only a change from true to false gets past this line. Reserving a worker sends nothing, nor
    // does freeing one who is already free.
    if (std::exchange(isWorking, working) == working || working) return;
    if (workType == WorkType::Counter) {
        Send(GamePlayMsg::CounterWorkPeopleWorkEnd, counterId);
    } else {
        Send(GamePlayMsg::CheckoutWorkPeopleWorkEnd, idx);
    }
}

void WorkPeopleEntity::StartJob(const customerVO& config, const CookManifest& basket, Action workEndFunc) {
    SwitchState(WPeopleState::Working);
    working_->Start({&config, basket, std::move(workEndFunc)});
}

void WorkPeopleEntity::OnGetBuff() {
    animator->SetSpeed(kBuffAnimationSpeed);
    if (!buffEffect) buffEffect = world.effectSys->PlayGetQuickBuff(pos);
}

void WorkPeopleEntity::OnFinishBuff() {
    animator->SetSpeed(1);
    if (buffEffect) world.effectSys->ReleaseQuickBuff(buffEffect);
    // Cleared so that the next buff makes a new effect and a repeated end message releases
    // nothing.
    buffEffect = nullptr;
}

void WorkPeopleEntity::OnCheckOutRedChange() {
    tipsEffect->SetActive(LogicConst::HasCheckOutRead);
}

void WorkPeopleSystem::Init() {
    Listen(GamePlayMsg::CounterCreateModel, {this, &WorkPeopleSystem::OnCounterCreateModel});
    Listen(GamePlayMsg::CheckoutCreateModel, {this, &WorkPeopleSystem::OnCheckoutCreateModel});
}

void WorkPeopleSystem::OnCounterCreateModel(const Payload& counter) {
    CreateCounterWorkPeople(*counter.Get<Handle<CounterEntity>>());
}

void WorkPeopleSystem::OnCheckoutCreateModel(const Payload& checkout) {
    CheckoutEntity& e = *checkout.Get<Handle<CheckoutEntity>>();
    world.entitySys->NewWorkPeopleEntity(e.workPos, e.idx, WorkType::Checkout, nullptr, &e);
}

// Relies on the counter's waiters holding the indices from 0 up without gaps, as the second loop
// assigns them. With two hired and a count of 3, the two are moved and one is added at index 2.
void WorkPeopleSystem::CreateCounterWorkPeople(CounterEntity& e) {
    int hired = 0;
    for (const auto& worker : world.workPeoples) {
        if (worker->counterId != e.counterId) continue;
        worker->UpdatePos(e.GetWorkerPos(worker->idx));
        ++hired;
    }
    for (int i = hired; i < e.currWorkPeopleCount; ++i) {
        world.entitySys->NewWorkPeopleEntity(e.GetWorkerPos(i), i, WorkType::Counter, &e, nullptr);
    }
}

// Takes the first free waiter in list order without reserving it. Until the caller uses
// SetWorking(true), another search can return the same one.
WorkPeopleEntity* WorkPeopleSystem::GetIdleCounterWorkPeople(int counterId) const {
    for (const auto& worker : world.workPeoples) {
        if (worker->counterId == counterId && !worker->IsWorking()) return worker.get();
    }
    return nullptr;
}

WorkPeopleEntity* WorkPeopleSystem::GetIdleCheckoutWorkPeople(int checkoutIdx) const {
    for (const auto& worker : world.workPeoples) {
        // The type is checked too, because a waiter's idx is a place at a counter and can equal a
        // checkout's.
        const bool isItsCashier = worker->workType == WorkType::Checkout && worker->idx == checkoutIdx;
        if (isItsCashier && !worker->IsWorking()) return worker.get();
    }
    return nullptr;
}

}  // namespace GamePlay
