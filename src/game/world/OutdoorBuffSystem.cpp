/*
 * Keeps the street's three offers in step with the market and the buff messages. Every market
 * change replaces the billboard, the truck and the bus with fresh clones, and the stored flags
 * then decide which marks appear again. The bus has a course of its own: an offer brings it in,
 * its arrival enables the tap and shows the mark, and a refusal or the end of the guest supply
 * sends it off. All its drives share one tween, so a new drive ends the one before.
 */
#include "game/world/OutdoorBuffSystem.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/MathUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/buffs/BuffModel.h"
#include "game/world/EffectSystem.h"
#include "game/world/GpWorld.h"
#include "game/world/PathfindSystem.h"

namespace GamePlay {
namespace {

// The points of the bus's path.
constexpr int kEntry = 0;
// A drive is named by the point where it begins and runs to the next one: 0 to 1 brings the bus
// in, 1 to 2 takes it away.
constexpr int kStop = 1;

constexpr int kBusGuideStep = 3;
constexpr float kFireworksSeconds = 10;
const Vec3 kOverVehicle{0, 3, 0};

}  // namespace

void OutdoorBuffSystem::Init() {
    Listen(GamePlayMsg::SceneMarketChange, {this, &OutdoorBuffSystem::CreateObjects});
    Listen(UICtrlMsg::PropagandaBuffCanVideoChange, {this, &OutdoorBuffSystem::OnPropagandaBuffChange});
    Listen(UICtrlMsg::SuperBuffCanVideoChange, {this, &OutdoorBuffSystem::OnSuperBuffChange});
    Listen(UICtrlMsg::PropogandaBuffSucceed, {this, &OutdoorBuffSystem::OnPropogandaBuffSucceed});
    Listen(UICtrlMsg::BuffTipDataChange, {this, &OutdoorBuffSystem::OnBuffTipDataChange});
    Listen(UICtrlMsg::GuestCountBuffNoThanks, {this, &OutdoorBuffSystem::ShopPeopleBusExit});
    Listen(GamePlayMsg::GuestCountSupply_CreateFinish, {this, &OutdoorBuffSystem::ShopPeopleBusExit});
}

void OutdoorBuffSystem::CreateObjects() {
    using Kind = LogicHelp::E_WorldPos;
    const MarketSystem& market = *world.marketSys;

    Replace(billboardGo, *market.GetBillboardGo(), Kind::BillBoard);
    SceneObject& tapArea = GpUtil::Require(billboardGo->Find(GpDef::DefaultName), billboardGo->Name());
    tapArea.SetActive(true);
    GpUtil::OnTap(tapArea, [] { Send(UICtrlMsg::PromotionUI_Open); });
    // Only the drawing is turned off; the object itself stays active for the taps.
    if (auto* renderer = tapArea.GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    // The flag outlives the replaced object, so an offer that was on gets its mark back at the new
    // place.
    SetPropagandaBuffTips();

    Replace(goodsTruckGo, *market.GetGoodsTruckGo(), Kind::FastFactory);
    GpUtil::OnTap(*goodsTruckGo, [] { Send(UICtrlMsg::FastMergeUI_Open); });
    SetSuperMakeBuffTips();

    // A bus that was driving has arrived, or is gone.
    const bool isAtStop = isBusArriving_ || hasBusTips;
    // The tween moves the old bus, so it ends before that bus is destroyed.
    busTweener.Kill();
    Replace(shopPeopleBusGo, *market.GetShopPeopleBusGo(), Kind::PeopleBus);
    // The clone starts without a tap action; only a bus at its stop gets one, in the call below.
    GpUtil::OnTap(*shopPeopleBusGo, nullptr);
    shopPeopleBusGo->SetActive(isAtStop);
    // This ends an interrupted arrival as if the drive had finished: position, tap action and mark
    // are all set there.
    if (isAtStop) OnShopPeopleBusMoveTo();
}

void OutdoorBuffSystem::Replace(Handle<SceneObject>& object, const SceneObject& original, LogicHelp::E_WorldPos kind) {
    // At once, so that its last report on its visibility comes before the first of the new one.
    if (object) object->DestroyNow();
    object = original.Clone(world.enviromentRoot.Get());
    object->SetPosition(original.Position());
    object->SetRotation(original.Rotation());
    object->SetActive(true);
    object->AddComponent<BuffStateInformBehaviour>().Init(world, kind);
}

// The old mark goes in either case, so the same call shows, moves or removes one, and repeating it
// leaves no second mark behind.
void OutdoorBuffSystem::SetMark(Handle<SceneObject>& mark, bool isShow, Vec3 pos) {
    world.effectSys->ReleaseBuffTipsHud(mark);
    mark = isShow ? &world.effectSys->PlayBuffTipsHud(pos) : nullptr;
}

void OutdoorBuffSystem::SetPropagandaBuffTips() {
    SetMark(billboardEffect, hasPropagandaBuff, world.marketSys->GetBillboardSubPos() + Vec3(0, 1.5f, 0));
}

void OutdoorBuffSystem::SetSuperMakeBuffTips() {
    SetMark(goodsTruckEffect, hasSuperMakeBuff, world.marketSys->GetGoodsTruckPos() + kOverVehicle);
}

void OutdoorBuffSystem::SetGuestCountBuffTips() {
    SetMark(shopPeopleBusEffect, hasBusTips, shopPeopleBusGo->Position() + kOverVehicle);
}

void OutdoorBuffSystem::OnPropagandaBuffChange(const Payload& canVideo) {
    hasPropagandaBuff = canVideo.Get<bool>();
    SetPropagandaBuffTips();
}

void OutdoorBuffSystem::OnSuperBuffChange(const Payload& canVideo) {
    hasSuperMakeBuff = canVideo.Get<bool>();
    SetSuperMakeBuffTips();
}

void OutdoorBuffSystem::OnPropogandaBuffSucceed() {
    // The timer keeps its own copy of the handle, so fireworks that overlap are each released
    // after their own 10 seconds.
    const Handle<SceneObject> fireworks = world.effectSys->PlayFireworks(world.marketSys->GetBillboardSubPos());
    TimerUtil::GamePlaySimpleTimer().AddTimer(kFireworksSeconds,
                                              {this, [=, this] { world.effectSys->ReleaseFireworks(fireworks); }});
}

void OutdoorBuffSystem::OnBuffTipDataChange(const Payload& param) {
    const auto offer = param.Get<BuffTipPtr>();
    if (offer->type != E_BuffTipType::GuestCount) return;

    hasGuestCountBuff = offer->isShow;
    // Even with a new offer the mark has to wait, since the bus is only about to set out; the
    // arrival sets this again.
    hasBusTips = false;
    SetGuestCountBuffTips();
    if (hasGuestCountBuff) ShopPeopleBusMove();
}

// Starts the bus at one point of its path and drives it to the next, at a speed drawn anew for
// each drive. The caller's `onEnd` decides what the end of the drive means.
void OutdoorBuffSystem::DriveBus(int fromPoint, Ease ease, Action onEnd) {
    const PointList& path = world.pathfindSys->GetShopPeopleBusPath();
    const Vec3 from = path.at(fromPoint), to = path.at(fromPoint + 1);
    const float speed = MathUtil::RandomRangeIncludeEnd(CommonVOStatic::shopPeopleBusSpeed);

    isBusArriving_ = fromPoint == kEntry;
    // The earlier drive must end before the bus is put at its new start, or two tweens would move
    // it at once.
    busTweener.Kill();
    // A moving bus takes no taps; the arrival gives the action back.
    GpUtil::OnTap(*shopPeopleBusGo, nullptr);
    shopPeopleBusGo->SetPosition(from);
    busTweener = Tween::Move(*shopPeopleBusGo, to, MathUtil::GetTime(from, to, speed)).SetEase(ease).OnComplete(onEnd);
}

void OutdoorBuffSystem::ShopPeopleBusMove() {
    shopPeopleBusGo->SetActive(true);
    DriveBus(kEntry, Ease::OutSine, {this, &OutdoorBuffSystem::OnShopPeopleBusMoveTo});
    // At this step of the guide the drive is cut short as soon as it has begun.
    if (PreferencesMgr::Instance().GuideIndex() == kBusGuideStep) busTweener.Kill(true);
}

void OutdoorBuffSystem::OnShopPeopleBusMoveTo() {
    isBusArriving_ = false;
    hasBusTips = hasGuestCountBuff;  // The offer may have ended on the way.
    // Set here as well, because a bus that was just replaced gets here without having driven.
    shopPeopleBusGo->SetPosition(world.pathfindSys->GetShopPeopleBusPath().at(kStop));
    GpUtil::OnTap(*shopPeopleBusGo, {this, &OutdoorBuffSystem::OnClickShopPeopleBus});
    SetGuestCountBuffTips();
}

void OutdoorBuffSystem::OnClickShopPeopleBus() {
    // The offer can end while the bus is standing, and its tap action is still there then.
    if (!hasGuestCountBuff) return;
    Send(UICtrlMsg::BuffConfirmUI_Open, BuffModel::GetModel()->guestCountBuffData);
    // Further taps must not open the window again; the next arrival or a market change restores
    // the action.
    GpUtil::OnTap(*shopPeopleBusGo, nullptr);
}

void OutdoorBuffSystem::ShopPeopleBusExit() {
    // The bus is hidden and not destroyed, as the next offer shows the same object again.
    DriveBus(kStop, Ease::InSine, {this, [this] { shopPeopleBusGo->SetActive(false); }});
}

}  // namespace GamePlay
