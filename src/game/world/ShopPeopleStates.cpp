/*
 * Carries a shopper through its visit as a chain of states, where Enter starts a move or a
 * worker's job and a callback switches to the next state. ToShop picks a counter, ShopQueueUp
 * reserves a worker and Shoping buys, until no order is left untried. The same queue and service
 * steps then run at a checkout, unless nothing was bought or its queue is full. The state objects
 * are kept between entries and share the shopper's targets, orders and bought dishes. A worker is
 * marked busy when reserved and freed by the state it served.
 */
#include "game/world/ShopPeopleStates.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/MathUtil.h"
#include "game/economy/LogicHelp.h"
#include "game/world/Checkout.h"
#include "game/world/EffectSystem.h"
#include "game/world/PathfindSystem.h"
#include "game/world/ShopPeople.h"
#include "game/world/WorkPeople.h"

namespace GamePlay {
namespace {

class SPeople_State : public PersonState {
protected:
    SPeople_State(ShopPeopleEntity& shopper, SPeopleState id)
        : PersonState(shopper.world, static_cast<int>(id)), e(shopper) {}

    // Looked up by id at each use. It needs SetShopTarget to have found a counter, since an id of
    // 0 stands for none.
    CounterEntity& Counter() const { return *Handle(world.counterSys->GetCounterById(e.targetCounterId)); }
    CheckoutEntity& Checkout() const { return world.checkoutSys->GetCheckout(e.targetCheckoutIdx); }
    CounterShop& Order() const { return e.shopTargets[e.targetCounterId]; }

    void ShowEmoji(EmojiType type) const { world.effectSys->PlayEmoji(type, e.Head()); }

    // Sets off, and calls `then` about one unit short of the point.
    void Approach(Vec3 point, Action then) {
        CallOnce(&PathAgent::onMovePreComplete, std::move(then));
        e.Move(point);
    }

    // The agent repeats its callbacks with every search, so one is cleared before it acts.
    void CallOnce(Action PathAgent::*callback, Action then) {
        const auto clearAndCall = [this, callback, then] {
            (*e.pathAgent).*callback = nullptr;
            // Last, because it may set the same callback again, as TryToJoin does when it goes on
            // to another full counter; clearing after it would erase that new one.
            then();
        };
        (*e.pathAgent).*callback = {this, clearAndCall};
    }

    void MoveToWorker(const WorkPeopleEntity& worker) const {
        e.Move(worker.Workplace().GetServingPos(worker.idx), worker.pos);
    }

    ShopPeopleEntity& e;
};

// Walks a fixed path outside the market, and survives that path being rebuilt.
class SPeople_OnStreet : public SPeople_State {
protected:
    using SPeople_State::SPeople_State;

    void Walk(const WaypointPath& path, WaypointDirection direction, Action onEnd) {
        // A rebuild replaces the points under the mover, so it stands still from the start message
        // until Resume gives it the new path with the same index.
        Listen(GamePlayMsg::PathfindUpdate_Start, {e.splineMover.Get(), &WaypointMover::Pause});
        Listen(GamePlayMsg::PathfindUpdate_Finish, {this, &SPeople_OnStreet::Resume});
        e.splineMover->Follow(path, direction, std::move(onEnd));
    }

    const WaypointPath& Street(int pathIdx) const { return world.pathfindSys->GetShopWayPointByIdx(pathIdx); }

private:
    void Resume() { e.splineMover->ResumeOn(Street(e.splineMover->PathIndex())); }
};

class SPeople_ToMarket final : public SPeople_OnStreet {
public:
    explicit SPeople_ToMarket(ShopPeopleEntity& shopper) : SPeople_OnStreet(shopper, SPeopleState::ToMarket) {}

private:
    static constexpr float kWalkInDepth = 9;

    void Enter(const Payload&) override {
        PathfindSystem& ways = *world.pathfindSys;
        const bool isGuest = e.shopPeopleType == ShopPeopleType::Guest;
        e.SetOnStreet(true);
        Walk(isGuest ? ways.GetRandomShopPeopleBusWayPoint() : ways.GetRandomShopWayPoint(), WaypointDirection::Forward,
             {this, &SPeople_ToMarket::OnWayPointEnd});
    }

    void OnWayPointEnd() {
        StopListening();
        // The agent was off during the street walk and must be on before Approach moves it. As
        // Approach calls back about a unit early, ToShop begins after some 8 of the 9 units.
        e.SetOnStreet(false);
        Approach(GpUtil::OnFloor(e.go->Position() + kForward * kWalkInDepth),
                 {this, [this] { e.SwitchState(SPeopleState::ToShop); }});
    }
};

class SPeople_ToShop final : public SPeople_State {
public:
    explicit SPeople_ToShop(ShopPeopleEntity& shopper) : SPeople_State(shopper, SPeopleState::ToShop) {}

private:
    void Enter(const Payload&) override {
        // This state is entered again after each counter, but the shopper counts once, to match
        // the single decrease in FinishShopping.
        if (std::exchange(isFirstShop, false)) ++world.shopPeopleSys->shopingPeopleCount;
        GoToShop();
    }

    void GoToShop() {
        SetShopTarget();
        if (e.targetCounterId == 0) return FinishShopping();

        // A full queue is not given up from afar: the shopper walks to its end and TryToJoin looks
        // again. With room left it joins at once, and the queue state does the walking.
        Order().isAlreadyGotoFullQueueUp = Counter().IsFullQueueUp();
        if (!Order().isAlreadyGotoFullQueueUp) return TryToJoin();
        Approach(Counter().GetQueueUpLastPos(), {this, &SPeople_ToShop::TryToJoin});
    }

    // Of the orders not yet tried, the first with the shortest queue.
    void SetShopTarget() {
        const CounterEntity* best = nullptr;
        for (const auto& [counterId, order] : e.shopTargets) {
            if (order.isAlreadyGoto || order.isAlreadyGotoFullQueueUp) continue;
            const CounterEntity* counter = world.counterSys->GetCounterById(counterId);
            // Strictly shorter, so queues of 2, 1 and 1 choose the second counter. An order whose
            // counter cannot be found is passed over.
            if (counter && (!best || counter->queueUpCurCount < best->queueUpCurCount)) best = counter;
        }
        e.targetCounterId = best ? best->counterId : 0;
    }

    void TryToJoin() {
        // Marked before the queue is checked, so a failed try is not chosen again, and the returns
        // to GoToShop end after at most one round for each order.
        Order().isAlreadyGoto = true;
        Order().isAlreadyGotoFullQueueUp = Counter().IsFullQueueUp();
        if (Order().isAlreadyGotoFullQueueUp) return GoToShop();
        e.SwitchState(SPeopleState::ShopQueueUp);
    }

    void FinishShopping() {
        --world.shopPeopleSys->shopingPeopleCount;
        const bool hasBought = !e.checkoutCookManifest.empty();
        ShowEmoji(hasBought ? EmojiType::Move : EmojiType::AngerExit);
        e.SwitchState(hasBought ? SPeopleState::ToCheckout : SPeopleState::ExitMarket);
    }

    bool isFirstShop = true;
};

// Waits for a worker, reserves it and walks to it. Shoppers hear of a free worker in the order they joined the queue,
// so the one in front takes it before the others look.
class SPeople_QueueUp : public SPeople_State {
protected:
    SPeople_QueueUp(ShopPeopleEntity& shopper, SPeopleState id, SPeopleState served)
        : SPeople_State(shopper, id), served_(served) {}

    virtual Station& Target() const = 0;
    virtual WorkPeopleEntity* IdleWorker() const = 0;
    virtual void ListenForWorkers() = 0;
    virtual bool IsTurn() const { return true; }

    // Moves up one place whenever the message carries that id.
    void MoveUpOn(GamePlayMsg message, int stationId) {
        const auto moveUp = [this, stationId](const Payload& id) {
            if (id.Get<int>() == stationId) MoveUp();
        };
        workerNews_.Listen(message, {this, moveUp});
    }

    int queueUpId = 0;

private:
    static constexpr int EmojiQueueUpCount = 3;

    void Enter(const Payload&) override {
        Listen(GamePlayMsg::MarketLvUpdate, {this, &SPeople_QueueUp::MoveToSpot});
        // The object is reused at the next counter and still holds the last worker.
        workPeople = nullptr;
        // With a worker idle the shopper skips the queue and is not added to its count.
        if (WorkPeopleEntity* worker = IdleWorker()) return Reserve(*worker);

        ListenForWorkers();
        queueUpId = Target().AddQueueUp();
        TakePlace();
    }

    void MoveUp() {
        // Each piece of news lowers the number, which can reach 0 or less while no worker is
        // taken; GetQueueUpPos then keeps the shopper at the front.
        --queueUpId;
        WorkPeopleEntity* worker = IsTurn() ? IdleWorker() : nullptr;
        if (!worker) return TakePlace();

        // Further news would lower the number again and could reserve a second worker. The market
        // listener is separate and goes on, so the walk can still be redirected.
        workerNews_.StopListening();
        Target().RemoveQueueUp();
        Reserve(*worker);
    }

    void TakePlace() {
        // A shopper that joins as number 5 shows this at 5 and at 4, and no more from 3 on.
        if (queueUpId > EmojiQueueUpCount) ShowEmoji(EmojiType::QueueUp);
        MoveToSpot();
    }

    void Reserve(WorkPeopleEntity& worker) {
        workPeople = worker;
        // Busy from now, not from arrival, so that another shopper is not given the same worker
        // during the walk.
        worker.SetWorking(true);
        CallOnce(&PathAgent::onMoveComplete, {this, &SPeople_QueueUp::OnMoveToWorkPos});
        MoveToSpot();
    }

    void MoveToSpot() {
        if (workPeople) return MoveToWorker(*workPeople);
        e.Move(Target().GetQueueUpPos(queueUpId), Target().queueFocus);
    }

    void OnMoveToWorkPos() {
        StopListening();
        e.Face(workPeople->pos);
        // The guide's shopper stays in this state, at the worker, until the guide's message calls
        // SwitchState with that worker.
        if (e.IsGuide()) return e.GuideDispatch_MoveFinish(*workPeople);
        e.SwitchState(served_, workPeople);
    }

    const SPeopleState served_;
    Handle<WorkPeopleEntity> workPeople;  // Empty while it waits.
    Subscriber workerNews_;
};

class SPeople_ShopQueueUp final : public SPeople_QueueUp {
public:
    explicit SPeople_ShopQueueUp(ShopPeopleEntity& shopper)
        : SPeople_QueueUp(shopper, SPeopleState::ShopQueueUp, SPeopleState::Shoping) {}

private:
    Station& Target() const override { return Counter(); }
    WorkPeopleEntity* IdleWorker() const override {
        return world.workPeopleSys->GetIdleCounterWorkPeople(e.targetCounterId);
    }
    void ListenForWorkers() override {
        MoveUpOn(GamePlayMsg::WorkPeopleCountUp, e.targetCounterId);
        MoveUpOn(GamePlayMsg::CounterWorkPeopleWorkEnd, e.targetCounterId);
    }
    // Asked after the number has dropped. With one worker, number 1 becomes 0 and may look for it,
    // while number 2 becomes 1 and waits; with two workers, 1 passes as well.
    bool IsTurn() const override { return queueUpId < Counter().currWorkPeopleCount; }
};

class SPeople_CheckoutQueueUp final : public SPeople_QueueUp {
public:
    explicit SPeople_CheckoutQueueUp(ShopPeopleEntity& shopper)
        : SPeople_QueueUp(shopper, SPeopleState::CheckoutQueueUp, SPeopleState::Checkouting) {}

private:
    Station& Target() const override { return Checkout(); }
    WorkPeopleEntity* IdleWorker() const override {
        return world.workPeopleSys->GetIdleCheckoutWorkPeople(e.targetCheckoutIdx);
    }
    void ListenForWorkers() override { MoveUpOn(GamePlayMsg::CheckoutWorkPeopleWorkEnd, e.targetCheckoutIdx); }
};

// Stands at a reserved worker, and follows it when the market changes.
class SPeople_BeingServed : public SPeople_State {
protected:
    using SPeople_State::SPeople_State;

    virtual void Begin() = 0;

    Handle<WorkPeopleEntity> workPeople;

private:
    // Begin comes last, as it can leave the state at once, for instance on an empty order, and no
    // listener should be added after that.
    void Enter(const Payload& worker) final {
        workPeople = worker.Get<Handle<WorkPeopleEntity>>();
        Listen(GamePlayMsg::MarketLvUpdate, {this, [this] { MoveToWorker(*workPeople); }});
        Begin();
    }
};

class SPeople_Shoping final : public SPeople_BeingServed {
public:
    explicit SPeople_Shoping(ShopPeopleEntity& shopper) : SPeople_BeingServed(shopper, SPeopleState::Shoping) {}

private:
    void Begin() override {
        // The order shrinks as dishes are served, so Exit hands FinishBuy this copy, with the same
        // dishes that BeginBuy got.
        for (const auto& [dish, count] : Order().needShopManifest) cacheNeedShopManifest[dish] = count;
        Counter().data->BeginBuy(cacheNeedShopManifest);
        Counter().data->ComeGuest();
        LoopShop();
    }

    CookManifest::Entry NextDish() const { return *std::prev(Order().needShopManifest.end()); }

    void LoopShop() {
        if (Order().needShopManifest.empty()) return Exit();
        if (DoShoping()) return;

        const int dish = NextDish().first;
        const float patience = e.config->patienceTime;
        world.effectSys->PlayNeedShopHud(e.Head().Position(), patience, dish);
        TimerUtil::GamePlaySimpleTimer().AddTimer(patience, {this, &SPeople_Shoping::OnPatienceWait});
        Send(GamePlayMsg::NoticeShopPeopleShopFail, dish);
    }

    // False when the next dish is not on sale.
    bool DoShoping() {
        const auto [dish, count] = NextDish();
        Order().isCanBuy = LogicHelp::IsCookUpSale(dish);
        if (!Order().isCanBuy) return false;

        // Taken off when the job starts, so OnWorkEnd can tell from an empty order that this was
        // the last dish.
        Order().needShopManifest.Remove(dish);
        canShopManifest[dish] = count;
        workPeople->DoShopWork(*e.config, {this, &SPeople_Shoping::OnWorkEnd});
        return true;
    }

    void OnWorkEnd() {
        Order().SetAlreadyBuyManifest(e, canShopManifest);
        if (Order().needShopManifest.empty()) return Exit();
        TimerUtil::GamePlaySimpleTimer().AddTimer(e.workInterval, {this, &SPeople_Shoping::LoopShop});
    }

    // A dish gets one more try after the wait and is then dropped. With a patience of 5 seconds,
    // two dishes that stay unavailable hold the worker for 10.
    void OnPatienceWait() {
        if (DoShoping()) return;
        Order().needShopManifest.Remove(NextDish().first);
        LoopShop();
    }

    void Exit() {
        Counter().data->FinishBuy(cacheNeedShopManifest);
        workPeople->SetWorking(false);
        e.SwitchState(SPeopleState::ToShop);
    }

    // Over all its counters: what it has bought, and what it has asked for.
    CookManifest canShopManifest, cacheNeedShopManifest;
};

class SPeople_ToCheckout final : public SPeople_State {
public:
    explicit SPeople_ToCheckout(ShopPeopleEntity& shopper) : SPeople_State(shopper, SPeopleState::ToCheckout) {}

private:
    void Enter(const Payload&) override {
        // Chosen once. Others may fill the queue during the walk, so it is checked on arrival, and
        // a full one ends the visit without payment.
        e.targetCheckoutIdx = world.checkoutSys->GetPeopleCountLeastIdx();
        Approach(Checkout().GetQueueUpLastPos(), {this, &SPeople_ToCheckout::OnMoveCheckoutComplete});
    }

    void OnMoveCheckoutComplete() {
        if (!Checkout().IsFullQueueUp()) return e.SwitchState(SPeopleState::CheckoutQueueUp);
        const Vec3 aside = e.go->Position() + Vec3(2, 0, -0.5f);
        Approach(GpUtil::OnFloor(aside), {this, &SPeople_ToCheckout::LeaveUnpaid});
    }

    void LeaveUnpaid() {
        ShowEmoji(EmojiType::AngerExit);
        e.SwitchState(SPeopleState::ExitMarket);
    }
};

class SPeople_Checkouting final : public SPeople_BeingServed {
public:
    explicit SPeople_Checkouting(ShopPeopleEntity& shopper) : SPeople_BeingServed(shopper, SPeopleState::Checkouting) {}

private:
    void Begin() override {
        workPeople->DoCheckoutWork(*e.config, e.checkoutCookManifest, {this, &SPeople_Checkouting::Exit});
    }

    void Exit() {
        workPeople->SetWorking(false);
        e.SwitchState(SPeopleState::ExitMarket);
        // After the switch, so the shopper is already on its way out when the guide's messages go
        // round.
        if (e.IsGuide()) e.GuideDispatch_FinishBalance();
    }
};

class SPeople_ExitMarket final : public SPeople_OnStreet {
public:
    explicit SPeople_ExitMarket(ShopPeopleEntity& shopper) : SPeople_OnStreet(shopper, SPeopleState::ExitMarket) {}

private:
    void Enter(const Payload&) override {
        const WaypointPath& street = world.pathfindSys->GetRandomShopWayPoint();
        pathIdx = street.pathIdx;
        Approach(street.LastPoint(), {this, &SPeople_ExitMarket::OnAtEntrance});
    }

    void OnAtEntrance() {
        // Counted out here, not at the far end of the street, so a newcomer can be let in while
        // this one walks off. The guide's shopper was not counted in.
        if (!e.IsGuide()) --world.shopPeopleSys->currCount;
        e.SetOnStreet(true);

        // Read afresh: the street may have been rebuilt on the way here.
        const Vec3 streetEnd = Street(pathIdx).LastPoint();
        // Approach called back about a unit short, so the tween closes that gap before the mover
        // takes the path backwards from its last point.
        Tween::Move(*e.go, streetEnd, MathUtil::GetTime(e.go->Position(), streetEnd, e.config->moveSpeed))
            .SetTarget(*this)
            .OnComplete({this, &SPeople_ExitMarket::OnTweenEnd});
    }

    void OnTweenEnd() {
        Walk(Street(pathIdx), WaypointDirection::Backward,
             {this, [this] { world.entitySys->DisposeShopPeopleEntity(e); }});
    }

    int pathIdx = 0;
};

// Pushes one by one, since a vector cannot move unique pointers out of an initializer list. The
// fold keeps the order in which the types are named.
template <class... States>
std::vector<std::unique_ptr<PersonState>> Make(ShopPeopleEntity& shopper) {
    std::vector<std::unique_ptr<PersonState>> states;
    (states.push_back(std::make_unique<States>(shopper)), ...);
    return states;
}

}  // namespace

std::vector<std::unique_ptr<PersonState>> MakeShopPeopleStates(ShopPeopleEntity& shopper) {
    return Make<SPeople_ToMarket, SPeople_ToShop, SPeople_ShopQueueUp, SPeople_Shoping, SPeople_ToCheckout,
                SPeople_CheckoutQueueUp, SPeople_Checkouting, SPeople_ExitMarket>(shopper);
}

}  // namespace GamePlay
