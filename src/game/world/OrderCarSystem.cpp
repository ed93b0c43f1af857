/*
 * Runs the vans from arrival to departure. A timer that renews itself asks for a van; if a spot is
 * free, the van claims it, gets an order and drives in leg by leg. A tap on the parked van leads
 * to the checkout, which pays the coins, frees the spot and starts the exit drive, at whose end
 * the van disposes of itself. The system's spot list and the van's own spot index have to agree
 * throughout, and the list must be sized before the first van is asked for.
 */
#include "game/world/OrderCarSystem.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/engine/AudioMgr.h"
#include "framework/utils/MathUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/world/Counter.h"
#include "game/world/EffectSystem.h"
#include "game/world/EntitySystem.h"
#include "game/world/PathfindSystem.h"
#include "platform/ChannelMgr.h"

namespace GamePlay {

void OrderCarEntity::LoadView() {
    go = world.TakeFromPool(assetPath);
    GpUtil::OptimizeMeshRenderer(*go);
    go->SetParent(world.enviromentRoot.Get(), false);
}

void OrderCarEntity::SetClick() {
    GpUtil::OnTap(GpUtil::Require(go->Child(0), assetPath), {this, &OrderCarEntity::OnClick});
}

void OrderCarEntity::Dispose() {
    // The flag is set before anything is released, so a repeated call ends here and the model goes
    // back to the pool once.
    if (std::exchange(isDispose, true)) return;
    // The tweens act on the pooled model, so they have to end before it is released.
    StopDriving();
    RemoveMark();
    world.pool.Release(assetPath, go.Get());
    world.entitySys->DisposeOrderCarEntity(*this);
    WorldPart::Dispose();
}

void OrderCarEntity::AddOrderData(int cookId, int cookLv, int cookCount) {
    if (std::ranges::count(order, cookId, &OrderLine::cookId) == 0) order.push_back({cookId, cookLv, cookCount});
}

void OrderCarEntity::StartInPathTween(const PointList& paths, bool isImmediatelyTo) {
    isStop = false;
    go->SetPosition(paths.at(0));
    go->SetRotation(kNoRotation);
    // The immediate way skips the drive, its sound and the doubling of the speed below.
    if (isImmediatelyTo) return OnInPathTweenEnd();

    // The doubled speed stays in the field, so the exit drive uses it too.
    if (isGuide) speed *= 2;
    const auto park = [this] {
        AudioMgr::Instance().PlayDynamicEffect("openshop");
        OnInPathTweenEnd();
    };
    // The slowness grows toward the spot, so the van brakes as it parks: a last leg that would
    // take 2 seconds at full speed takes 6.
    Drive({{paths.at(1), 1, false}, {paths.at(2), 1.5f, true}, {paths.at(3), 3, true}}, {this, park});
    if (isGuide) Send(UICtrlMsg::StartFollowCamera, go);
}

void OrderCarEntity::StartExitPathTween(const PointList& paths) {
    // From here a tap is ignored, so one van cannot be checked out twice.
    isStop = false;
    isExit = true;
    Drive({{paths.at(1), 1.5f, true}, {paths.at(2), 1.5f, true}, {paths.at(3), 1, false}},
          {this, &OrderCarEntity::Dispose});
}

void OrderCarEntity::UpdatePos() {
    // A van that is already parked also takes the second way: it is set on its spot again, and its
    // mark is made anew there.
    isExit ? Dispose() : OnInPathTweenEnd();
}

// Drives the first leg and hands the remaining ones to a completion that calls this method again,
// until the list is empty and `onEnd` runs. Each completion holds its own copy of the list.
void OrderCarEntity::Drive(std::vector<Leg> legs, Action onEnd) {
    if (legs.empty()) return onEnd();
    // Copied, because the erase below would leave a reference pointing at the next leg.
    const Leg leg = legs.front();
    legs.erase(legs.begin());

    const float seconds = leg.slowness * MathUtil::GetTime(go->Position(), leg.to, speed);
    // The turn is over halfway through the leg, and the van covers the rest facing its target.
    if (leg.turns) lookatTweener = Tween::LookAt(*go, leg.to, seconds / 2);
    moveTweener = Tween::Move(*go, leg.to, seconds).OnComplete({this, [=, this] { Drive(legs, onEnd); }});
}

void OrderCarEntity::StopDriving() {
    lookatTweener.Kill();
    moveTweener.Kill();
}

void OrderCarEntity::RemoveMark() {
    // The field is emptied in the same step, so a mark is not handed back a second time.
    world.effectSys->ReleaseBuffTipsHud(std::exchange(effect, nullptr));
}

void OrderCarEntity::OnInPathTweenEnd() {
    // UpdatePos can come here in the middle of a drive or with a mark showing, so both are cleared
    // before the van is placed.
    StopDriving();
    RemoveMark();
    isStop = true;
    // The position comes from the market and not from the end of the path, so it also holds after
    // the market has changed.
    go->SetPosition(world.marketSys->GetOrderCarPos(spotIdx));
    go->SetRotation(kNoRotation);
    effect = world.effectSys->PlayBuffTipsHud(go->Position() + kUp);
    Send(UICtrlMsg::OrderTrunkArrive);
    if (isGuide) Send(UICtrlMsg::FinishFollowCamera);
}

void OrderCarEntity::OnClick() {
    if (!isStop) return;
    LogicHelp::StatisticEvent("order_car_click");
    RemoveMark();
    world.orderCarSys->CheckoutOrder(*this);
}

void OrderCarSystem::Init() {
    Listen(GamePlayMsg::SceneMarketChange, {this, [this] { world.entitySys->UpdateOrderCarEntityPos(); }});
    Listen(UICtrlMsg::StartOrderTrunkGuide, {this, [this] { CreateShareOrder(false); }});
}

void OrderCarSystem::InitCar() {
    // A negative setting would turn into a huge unsigned size; it counts as no spots.
    parkingSpots.assign(std::max(CommonVOStatic::order_maxCarCount, 0), SpotSate::Free);
    StartOrderTimer();
    if (world.IsOrderCarGuide()) CreateShareOrder(true);
}

void OrderCarSystem::StartOrderTimer() {
    constexpr float kShortest = 0.1f;  // A timer of no length would fire inside this call, for ever.
    const Floats& carTime = CommonVOStatic::order_carTime;
    const float seconds = MathUtil::RandomRange(carTime.at(0), carTime.back() + 1);
    TimerUtil::GamePlaySimpleTimer().AddTimer(std::max(seconds, kShortest), {this, &OrderCarSystem::OnOrderTimer});
}

void OrderCarSystem::OnOrderTimer() {
    // The next timer is set first, so the chain goes on even when no van can come this time.
    StartOrderTimer();
    CreateShareOrder(false);
}

int OrderCarSystem::GetFreeSpotIdx() const {
    // The market may have fewer spots than the settings allow.
    const auto spots = std::min(std::ssize(parkingSpots), std::ssize(world.marketSys->Markers().orderCarList));
    for (int idx = 0; idx < spots; ++idx) {
        if (parkingSpots[idx] == SpotSate::Free) return idx;
    }
    return -1;
}

Vec3 OrderCarSystem::GetPos(int idx) const {
    return idx >= 0 && idx < std::ssize(world.orderCars) ? world.orderCars[idx]->go->Position() : Vec3(0);
}

void OrderCarSystem::CreateShareOrder(bool isImmediatelyTo) {
    if (!LogicHelp::IsFunctionOpen(E_Function::OrderTrunk) || !HasFreeSpot()) return;

    OrderCarEntity& van = world.entitySys->NewOrderCarEntity(assetPath, CommonVOStatic::order_carSpeed);
    // These fields come before the calls below: the order and the drive both depend on `isGuide`,
    // and parking reads `spotIdx`.
    van.isGuide = world.IsOrderCarGuide();
    van.spotIdx = GetFreeSpotIdx();
    SetFreeSpotState(van.spotIdx, SpotSate::Occupy);
    FillOrder(van);
    van.StartInPathTween(world.pathfindSys->GetOrderCarInTweenPath(van.spotIdx), isImmediatelyTo);
    ChannelMgr::Instance().SendStatisticEvent("OrderTrunk_Trigger");
}

void OrderCarSystem::FillOrder(OrderCarEntity& van) const {
    if (van.isGuide) return van.AddOrderData(foodVOModel::Instance().GetFirstVOId(), 1, 1);

    const int lineCount = MathUtil::RandomRange(CommonVOStatic::order_hcCookTypeCount);
    const int counterId = world.counterSys->GetRandomCounterId();
    std::vector<int> dishes;
    // Only dishes of the one counter drawn above are collected, so an order never mixes counters.
    // If there are none, the order stays empty.
    for (const auto& dish : world.cookDataList) {
        const storeVO* store = LogicHelp::GetStoreVoByCookId(dish->id);
        if (store && store->id == counterId) dishes.push_back(dish->id);
    }
    // Dishes are drawn with repetition, and a repeated one adds no line: the draws 5, 8, 5 give an
    // order of two lines.
    for (int line = 0; line < lineCount && !dishes.empty(); ++line) {
        const int cookId = MathUtil::RandomList(dishes);
        const int cookLv = MathUtil::RandomRangeIncludeEnd(CommonVOStatic::order_hcCookLv);
        van.AddOrderData(cookId, cookLv, CommonVOStatic::order_hcCookCount.at(0));
    }
}

void OrderCarSystem::CheckoutOrder(OrderCarEntity& van) {
    const float factor = 1 + MathUtil::RandomRange(CommonVOStatic::orderValue);
    // The fraction is dropped: a profit of 1001 with a draw of 0.25 gives 1251.25 and pays 1251.
    const double amount = std::trunc(LogicHelp::GetAllStoreUpsaleProfit() * factor);
    world.effectSys->PlayCheckoutEffect(amount, van.go->Position() + Vec3(0, 2, -1));
    auto& save = PreferencesMgr::Instance();
    save.SetCoin(save.Coin() + amount);
    AudioMgr::Instance().PlayDynamicEffect("money");

    // The van gives up its index, while the local copy still serves to free the spot and to choose
    // the exit path. The next van may claim the spot while this one is driving off.
    const int spotIdx = std::exchange(van.spotIdx, -1);
    SetFreeSpotState(spotIdx, SpotSate::Free);
    van.StartExitPathTween(world.pathfindSys->GetOrderCarExitTweenPath(spotIdx));

    Send(UICtrlMsg::CompleteOrder);
    ChannelMgr::Instance().SendStatisticEvent("OrderTrunk_Complete");
    LogicHelp::StatisticEvent("order_car_complete");
}

}  // namespace GamePlay
