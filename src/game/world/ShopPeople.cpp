/*
 * Sets a shopper up with an order, a pooled model and its states, and lets shoppers into the
 * market. Init builds these in order, since the path setup needs the model and the states use its
 * movers; after that the state machine leads, while Update picks the clip and turns a standing
 * shopper. The system creates shoppers at the start of the game, from a loop timer or as a batch
 * of guests, and counts them in currCount, which the leaving state lowers again.
 */
#include "game/world/ShopPeople.h"

#include "framework/core/LogUtil.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/MathUtil.h"
#include "framework/utils/OrderIdUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "game/world/ShopPeopleStates.h"
#include "game/world/WorkPeople.h"

namespace GamePlay {
namespace {

constexpr float kTurnRate = 10;  // The share of its remaining turn that one who stands would make in a second.

}  // namespace

// `kind` is kept by address, so the row must outlive the shopper. `prePos` matters to the types
// that start inside; Normal and Guest begin on a street path instead.
void ShopPeopleEntity::Init(const customerVO& kind, ShopPeopleType type, Vec3 prePos) {
    instId = OrderIdUtil::GenerateTimeId();
    config = &kind;
    shopPeopleType = type;
    assetPath = Format("Prefab/Model_SPeople/{0}", kind.modelId);

    InitShopManifest();
    LoadView();
    SetPathFind();
    for (auto& state : MakeShopPeopleStates(*this)) AddState(std::move(state));

    if (type == ShopPeopleType::Normal || type == ShopPeopleType::Guest) return SwitchState(SPeopleState::ToMarket);
    go->SetPosition(GpUtil::OnFloor(prePos));
    if (type == ShopPeopleType::PreCreate) SwitchState(SPeopleState::ToShop);
    if (type == ShopPeopleType::Guide) AddGuideListener();
}

// Draws one dish, one amount and one counter independently: dish 7, amount 2 and counter 3 give a
// single order for two of dish 7 at counter 3.
void ShopPeopleEntity::InitShopManifest() {
    const int dish = MathUtil::RandomList(world.unlockCookDatas)->id;
    const int count = MathUtil::RandomList(config->number);
    needShopManifest[dish] = count;

    // Of the counters that stand: a new store is in the save some seconds before its counter is built.
    const int counterId = world.counterSys->GetRandomCounterId();
    shopTargets[counterId] = {.counterId = counterId, .needShopManifest = needShopManifest};
}

void ShopPeopleEntity::LoadView() {
    Dress(world.TakeFromPool(assetPath), *world.shopPeopleRoot, "NPCTuoWeiEffect");
    go->SetName(instId);
    go->SetLocalScale(Vec3(config->zoom));
    go->SetPosition(GpUtil::OnFloor(Vec3(0)));
    go->SetLocalRotation(kNoRotation);
    // Matches isStanding_ being false at the start, because Update plays a clip only when that
    // flag changes.
    animator->Play("Walk");
}

void ShopPeopleEntity::SetPathFind() {
    pathAgent = go->GetOrAddComponent<PathAgent>();
    pathAgent->speed = config->moveSpeed;
    pathAgent->rotationSpeed =
        config->rotationSpeed * (1 + LogicHelp::GetTalentRatio(E_TalentType::CustomerSpeed_Move));
    splineMover = go->GetOrAddComponent<WaypointMover>();
    splineMover->speed = config->moveSpeed;
    SetOnStreet(false);
}

void ShopPeopleEntity::Update() {
    stateMachine.OnUpdate();

    const bool isStanding = State() == SPeopleState::None || pathAgent->HasReached();
    if (std::exchange(isStanding_, isStanding) != isStanding) animator->Play(isStanding ? "Idle" : "Walk");
    if (!isStanding || !lookAt_) return;

    // At 60 frames a second this is a sixth of what is left. A frame of 0.1 seconds or more
    // finishes the turn, and without the cap slerp would go past it.
    const float share = std::min(kTurnRate * Clock::DeltaTime(), 1.f);
    go->SetRotation(glm::slerp(go->Rotation(), RotationTowards(*lookAt_), share));
}

void ShopPeopleEntity::Dispose() {
    world.pool.Release(assetPath, go.Get());
    Person::Dispose();
}

// The worker travels as the payload that SPeople_BeingServed reads back as the same handle type,
// so the two must change together.
void ShopPeopleEntity::SwitchState(SPeopleState state, Handle<WorkPeopleEntity> worker) {
    stateMachine.SwitchState(static_cast<int>(state), worker);
}

void ShopPeopleEntity::Move(Vec3 pos, std::optional<Vec3> lookAt) {
    // Replaced even when empty, so a plain move drops the point left from the last queue or
    // worker.
    lookAt_ = lookAt;
    pathAgent->MoveTo(pos);
}

// Both components move the same model, so one goes off as the other goes on.
void ShopPeopleEntity::SetOnStreet(bool isOnStreet) {
    splineMover->SetEnabled(isOnStreet);
    pathAgent->SetEnabled(!isOnStreet);
}

Quat ShopPeopleEntity::RotationTowards(Vec3 point) const {
    const Vec3 ahead = point - go->Position();
    // Height is ignored, so the turn is about the upright axis alone: a point 1 off in x and 1 in
    // z gives 45 degrees.
    return glm::angleAxis(std::atan2(ahead.x, ahead.z), kUp);
}

void ShopPeopleEntity::AddGuideListener() {
    const auto start = [this] {
        SwitchState(SPeopleState::ToShop);
        Send(UICtrlMsg::StartFollowCamera, go);
    };
    const auto serve = [this](SPeopleState state) -> MessageListener {
        return {this, [this, state] {
                    // The queue state leaves the guide's shopper waiting at the worker that
                    // GuideDispatch_MoveFinish stored, and this message resumes the visit with
                    // that worker.
                    if (guideWorkPeople) SwitchState(state, guideWorkPeople);
                }};
    };
    Listen(UICtrlMsg::StartGuideGuest, {this, start}, Tier::Once);
    Listen(UICtrlMsg::Guide_StartToBuy, serve(SPeopleState::Shoping), Tier::Once);
    Listen(UICtrlMsg::Guide_StartToBalance, serve(SPeopleState::Checkouting), Tier::Once);
}

void ShopPeopleEntity::GuideDispatch_MoveFinish(WorkPeopleEntity& worker) {
    guideWorkPeople = worker;
    Send(worker.workType == WorkType::Counter ? UICtrlMsg::Guide_MoveToStoreFinish
                                              : UICtrlMsg::Guide_MoveToCheckoutFinish);
}

void ShopPeopleEntity::GuideDispatch_FinishBalance() {
    Send(UICtrlMsg::FinishFollowCamera);
    Send(UICtrlMsg::Guide_FinishBalance);
    Send(GamePlayMsg::ShopPeopleEntityGuideComplete);
}

void ShopPeopleSystem::Init() {
    Listen(GamePlayMsg::SceneComplete, {this, [this] { DisposeTimer(createTimer); }});
    Listen(GamePlayMsg::ScanComplete, {this, &ShopPeopleSystem::OnScanComplete});
    Listen(UICtrlMsg::GuestCountSupply, {this, &ShopPeopleSystem::OnGuestCountSupply});
}

void ShopPeopleSystem::Dispose() {
    DisposeTimer(createTimer);
    DisposeTimer(guestCreateTimer);
    // The size of the last busload, not the crowd: that is what existing saves hold under this key.
    PreferencesMgr::Instance().SetOfflineShopPeopleCount(currGuestCount);
    WorldSystem::Dispose();
}

void ShopPeopleSystem::InitShopPeople() {
    if (world.IsShopPeopleGuide()) return;

    CreatePeople();
    const int count =
        LogicConst::hasOfflineProfit ? Random::Range(2, 6) : PreferencesMgr::Instance().OfflineShopPeopleCount();
    for (int i = 0; i <= count; ++i) {
        world.entitySys->NewPreCreateShopPeopleEntity(world.counterSys->GetCounterRandomPos());
        ++currCount;
    }
}

void ShopPeopleSystem::CreatePeople() {
    world.entitySys->NewShopPeopleEntity();
    ++currCount;
}

void ShopPeopleSystem::OnMaxCountUpLv() {
    maxCount = world.market->marketUpConfig->npcMaxCount;
}

void ShopPeopleSystem::StartLoopCreateTimer() {
    // Calling this again swaps the timer for one with the new interval. A base time of 6 and a
    // value of 0.5 give 4 seconds.
    DisposeTimer(createTimer);
    const float interval = CommonVOStatic::customerCreateTime / (IdleRules::CustomerValue() + 1);
    createTimer = TimerUtil::GamePlayTimer().AddLoopTimer(interval, {this, &ShopPeopleSystem::OnCreatePeople});
    LogUtil::LogFormat("[ShopPeopleSystem]生成顾客的时间为:{0}", interval);
}

void ShopPeopleSystem::OnCreatePeople() {
    if (!world.IsShopPeopleGuide() && currCount <= maxCount) CreatePeople();
}

void ShopPeopleSystem::OnScanComplete() {
    LogUtil::Log("[ShopPeopleSystem]OnScanComplete");
    OnMaxCountUpLv();
    StartLoopCreateTimer();
    // This shopper is left out of currCount, which is why SPeople_ExitMarket does not lower the
    // count for it.
    if (world.IsShopPeopleGuide()) world.entitySys->NewGuideShopPeopleEntity(world.marketSys->GetMainPos(0));
}

void ShopPeopleSystem::OnGuestCountSupply(const Payload& count) {
    maxGuestCount = count.Get<int>();
    // A new supply starts its own count and replaces the pending timer, so what was left of an
    // earlier batch is not created.
    currGuestCount = 0;
    CreateGuestIn(0.1f, 1);
    LogUtil::LogFormat("[ShopPeopleSystem]生成奖励补给顾客的数量为:{0}", maxGuestCount);
}

void ShopPeopleSystem::CreateGuestIn(float minSeconds, float maxSeconds) {
    DisposeTimer(guestCreateTimer);
    guestCreateTimer = TimerUtil::GamePlayTimer().AddTimer(Random::Range(minSeconds, maxSeconds),
                                                           {this, &ShopPeopleSystem::OnCreateGuest});
}

void ShopPeopleSystem::OnCreateGuest() {
    world.entitySys->NewGuestShopPeopleEntity();
    // Guests come in whatever maxCount says, but they count, so they hold back the loop timer's
    // shoppers.
    ++currCount;
    if (++currGuestCount <= maxGuestCount) return CreateGuestIn(0.05f, 0.25f);

    LogUtil::Log("[ShopPeopleSystem]生成奖励补给顾客完成");
    Send(GamePlayMsg::GuestCountSupply_CreateFinish);
}

}  // namespace GamePlay
