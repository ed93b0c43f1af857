/*
 * Stands between the rest of the game and the world. Game_Start creates the world; after that,
 * economy messages are passed to the system concerned, and most are followed by a scene message
 * saying what has changed. Handlers registered through ListenWhileLive can use the world
 * unchecked, while the public queries check for it themselves. DisposeBefore ends the world and
 * then pushes the save out.
 */
#include "game/world/GpMgr.h"

#include "framework/core/app/AppObjConst.h"
#include "game/data/PreferencesMgr.h"
#include "game/world/Checkout.h"
#include "game/world/Counter.h"
#include "game/world/OrderCarSystem.h"
#include "game/world/ShopPeople.h"

namespace GamePlay {
namespace {

// Takes counters and checkouts alike, both being stations. Zero also stands for a missing one, so
// callers cannot tell that from a station at the origin.
Vec3 PositionOf(const Station* station) {
    return station ? station->pos : Vec3(0);
}

Vec3 FirstOf(const PointList& points) {
    return points.empty() ? Vec3(0) : points.front();
}

}  // namespace

void GpMgr::Init() {
    Listen(CtrlMsg::Game_Start, {this, &GpMgr::OnInitGame});
    ListenWhileLive(UICtrlMsg::ChangeShopTemplate, &GpMgr::OnMarketLevelUp);
    ListenWhileLive(UICtrlMsg::ChangeStoreTemplate, &GpMgr::OnUnLockCounter);
    // StoreLevelUp has two handlers. Priority makes the counter take its new level before the
    // worker count is handled on the same message.
    ListenWhileLive(UICtrlMsg::StoreLevelUp, &GpMgr::OnCounterLevelUp, Tier::Priority);
    ListenWhileLive(UICtrlMsg::StoreLevelUp, &GpMgr::OnWorkPeopleCountUp);
    ListenWhileLive(UICtrlMsg::UnlockCheckOut, &GpMgr::OnUnlockCheckOut);
    ListenWhileLive(UICtrlMsg::GuestSpeedChange, &GpMgr::OnShopPeopleCreateSpeedChange);
    // Before the cashiers, who read the flag on the same message.
    Listen(UICtrlMsg::CheckOutRedChange, {this, &GpMgr::OnCheckOutRedChange}, Tier::Priority);
}

// Checks for the world when a message arrives, not when the handler is registered. Messages that
// come before Game_Start or after DisposeBefore are dropped, not queued.
void GpMgr::ListenWhileLive(UICtrlMsg id, void (GpMgr::*handler)(const Payload&), Tier tier) {
    const auto forward = [this, handler](const Payload& param) {
        if (world) (this->*handler)(param);
    };
    Listen(id, {this, forward}, tier);
}

void GpMgr::DisposeBefore() {
    // Comes first, so that nothing sent during the teardown reaches a world that is half gone.
    StopListening();
    // Without a world there is nothing new to write, so the save is not sent either.
    if (!world) return;
    world->Dispose();
    world = nullptr;
    // The save manager stands earlier in the list and has made its last upload before the world wrote its keys.
    PreferencesMgr::Instance().ImmediatelySendSave();
}

void GpMgr::OnInitGame() {
    world = SceneObject::Create(AppObjConst::GamePlayGoName).AddComponent<GpWorld>();
    // Both the handle and the global object are set before Init, because code that runs during
    // Init may look for the world through them.
    AppObjConst::GamePlayGo = world->Object();
    world->Init();
}

void GpMgr::OnMarketLevelUp(const Payload& market) {
    world->marketSys->OnMarketLevelUp(*market.Get<std::shared_ptr<ShopData>>());
    const RecordList<CheckOutData>& hired = world->checkoutDatas();
    // A new market level can bring another checkout record. With 2 records and 1 entity, the last
    // record is unlocked here; with equal numbers nothing is built, so a level without a new
    // checkout adds no duplicate.
    if (hired.size() > world->checkouts.size()) OnUnlockCheckOut(hired.back());
    world->shopPeopleSys->OnMaxCountUpLv();
    Send(GamePlayMsg::SceneMarketChange);
}

void GpMgr::OnUnLockCounter(const Payload& store) {
    world->counterSys->OnUnLock(store.Get<std::shared_ptr<StoreData>>());
    Send(GamePlayMsg::SceneCounterChange);
}

void GpMgr::OnCounterLevelUp(const Payload& store) {
    world->counterSys->OnLevelUp(store.Get<std::shared_ptr<StoreData>>());
    Send(GamePlayMsg::SceneCounterChange);
}

// Works from the store's id alone, and passes that id on so listeners know which counter gained
// staff.
void GpMgr::OnWorkPeopleCountUp(const Payload& store) {
    const int id = store.Get<std::shared_ptr<StoreData>>()->id;
    world->counterSys->OnWorkPeopleCountUp(id);
    Send(GamePlayMsg::WorkPeopleCountUp, id);
}

void GpMgr::OnUnlockCheckOut(const Payload& checkout) {
    world->checkoutSys->OnUnLock(checkout.Get<std::shared_ptr<CheckOutData>>());
    Send(GamePlayMsg::SceneCheckoutChange);
}

void GpMgr::OnShopPeopleCreateSpeedChange(const Payload&) {
    world->shopPeopleSys->OnLoopSpeedChange();
}

// Registered through plain Listen, since it touches a global flag and not the world; it therefore
// works before the game starts as well.
void GpMgr::OnCheckOutRedChange(const Payload& isRed) {
    LogicConst::HasCheckOutRead = isRed.Get<bool>();
}

Vec3 GpMgr::GetCounterPos(int counterId) const {
    return PositionOf(world ? world->counterSys->GetCounterById(counterId) : nullptr);
}

int GpMgr::GetShopingPeopleCount() const {
    return world ? world->shopPeopleSys->GetShopingPeopleCount() : 0;
}

// The market is checked too, because several answers come from its markers. A place that does not
// exist yet, such as an empty van list or point list, gives zero.
Vec3 GpMgr::GetSceneObjectPos(LogicHelp::E_WorldPos key) const {
    if (!world || !world->market) return Vec3(0);

    using enum LogicHelp::E_WorldPos;
    const MarketComponent& markers = world->market->com;
    switch (key) {
        case MeatStore: return PositionOf(world->counterSys->GetCounterByType(CounterType::Meat));
        case BillBoard: return markers.billboardSubPos;
        case CheckOut: return PositionOf(world->checkouts.empty() ? nullptr : world->checkouts.front().get());
        // Tests the list first because GetPos(0) asks for the first van. The answer is where that
        // van is now, so it changes as the van drives.
        case OrderTruck: return world->orderCars.empty() ? Vec3(0) : world->orderCarSys->GetPos(0);
        case ATM: return FirstOf(markers.atmPosList);
        case ShopEntrance: return FirstOf(markers.marketBtnPosList);
        case FishStore: return PositionOf(world->counterSys->GetCounterByType(CounterType::Fish));
        case PeopleBus: return markers.shopPeopleBusPos;
        case FastFactory: return markers.goodsTruckPos;
    }
    // Reached by a key that no case handles.
    return Vec3(0);
}

}  // namespace GamePlay
