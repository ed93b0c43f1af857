/*
 * Fills the surroundings of the market with moving figures that do no shopping: men who deliver
 * goods, one passer-by and one car at a time, and a group of decorators followed by the camera.
 * Messages set them off, and timers, tweens and path movers carry them on through callbacks.
 * Delivery men and passing models go back to pools for reuse, while the decorators are built for
 * one show and destroyed after it.
 */
#include "game/world/StreetLife.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/MathUtil.h"
#include "game/data/StaticSettings.h"
#include "game/world/GpWorld.h"
#include "game/world/PathfindSystem.h"
#include "runtime/anim/Animator.h"
#include "runtime/base/Format.h"

namespace GamePlay {
namespace {

constexpr float kFirstManDelay = 2;
constexpr float kManSpeed = 3;

constexpr int kCarModels = 6;

// One side of the road.
struct Lane {
    int road;
    int from, to;  // Its points.
    float heading;
    Vec3 shadowScale, shadowPosition;
};
const Lane kFirstLane{0, 1, 0, 0, {99, 99, 99}, {0.966f, 0.0001f, -0.55f}};
// Faces the other way, turned by 180 degrees, with the shadow mirrored by a negative x scale.
const Lane kOtherLane{3, 0, 1, 180, {-99, 99, 99}, {-0.861f, 0.0001f, -1.404f}};

constexpr float kShowWalkSeconds = 3.5f;
constexpr float kShowFollowSeconds = 3;

void PlayState(const SceneObject& model, std::string_view state) {
    if (auto* animator = model.GetComponent<Animator>()) animator->Play(state);
}

}  // namespace

void GoodsTruckSystem::Init() {
    Listen(UICtrlMsg::DoubleMoneySucceed, {this, &GoodsTruckSystem::OnShowDeliverGoods});
    Listen(GamePlayMsg::PathfindUpdate_Finish, {this, &GoodsTruckSystem::OnPathRebuilt});
}

void GoodsTruckSystem::OnShowDeliverGoods() {
    // With a peopleWaitTime of 1, three men set off after 2, 3 and 4 seconds.
    for (int i = 0; i < peopleCount; ++i) {
        // A lambda each: the timer would take three calls of one method for one.
        TimerUtil::GamePlaySimpleTimer().AddTimer(kFirstManDelay + i * peopleWaitTime, {this, [this] { Run(); }});
    }
}

void GoodsTruckSystem::OnPathRebuilt() {
    // Men resting in the pool are not in this list; Run gives them the current path when they next
    // set off.
    for (const Man& man : walking_) man->splineMover->ResumeOn(world.pathfindSys->GetGoodsTruckWayPoint());
}

void GoodsTruckSystem::CreatePeople(People& man) {
    SceneObject& model = world.Instantiate("Prefab/Model_WPeople/DepotMan");
    model.SetName("deliverGoodsPeople");
    model.SetLayerRecursively(GpDef::LightLayerMask);
    GpUtil::OptimizeMeshRenderer(model);
    model.SetParent(world.enviromentRoot.Get(), false);
    if (auto* animator = model.GetComponent<Animator>()) animator->SetRootMotion(false);

    man.people = model;
    man.splineMover = model.GetOrAddComponent<WaypointMover>();
    man.splineMover->speed = kManSpeed;
}

void GoodsTruckSystem::Run() {
    const Man man = objectPool.Get();
    // The pool may hand back a man who has walked before, whose model is hidden but complete, so a
    // model is built once per man and shown again below.
    if (!man->people) CreatePeople(*man);
    walking_.push_back(man);

    man->people->SetActive(true);
    man->splineMover->Follow(world.pathfindSys->GetGoodsTruckWayPoint(), WaypointDirection::Forward,
                             {this, [=, this] { TurnBack(man); }});
    PlayState(*man->people, "Walk");
}

void GoodsTruckSystem::TurnBack(const Man& man) {
    man->splineMover->Follow(world.pathfindSys->GetGoodsTruckWayPoint(), WaypointDirection::Backward,
                             {this, [=, this] { Finish(man); }});
    PlayState(*man->people, "Transport");
}

void GoodsTruckSystem::Finish(const Man& man) {
    man->people->SetActive(false);
    // Off the list before he returns to the pool, or a rebuild of the path would set a resting man
    // moving.
    std::erase(walking_, man);
    objectPool.Release(man);
}

// Stops the timer and the tween before the model goes back, so that neither acts on a pooled
// model. `current` is emptied in the same step, so a second call does not return it twice.
void PasserbySystem::Passer::Release() {
    DisposeTimer(timer);
    tweener.Kill();
    if (current) pool.Release(std::exchange(current, nullptr).Get());
}

void PasserbySystem::Passer::Wait(Timer::Callback onDue) {
    Release();
    // A waitTime of 4 gives a pause between 4 and 8 seconds.
    timer = TimerUtil::GamePlayTimer().AddTimer(MathUtil::RandomRange(waitTime, 2 * waitTime), std::move(onDue));
}

SceneObject& PasserbySystem::Passer::Take(const std::string& path) {
    // A market change can ask for a new model while the last one is still on its way, so that one
    // is recalled first.
    Release();
    current = GpUtil::Require(pool.Get(path), path);
    GpUtil::OptimizeMeshRenderer(*current);
    return *current;
}

void PasserbySystem::Passer::Pass(Vec3 from, Vec3 to, float speed, Action onEnd) {
    current->SetPosition(from);
    tweener = Tween::Move(*current, to, MathUtil::GetTime(from, to, speed)).SetEase(Ease::Linear).OnComplete(onEnd);
}

void PasserbySystem::Init() {
    Listen(GamePlayMsg::SceneMarketChange, {this, &PasserbySystem::OnSceneMarketChange});
    for (Passer* passer : {&npc_, &car_}) {
        passer->pool.InitLoader(world.loader);
        passer->pool.InitRoot(world.enviromentRoot.Get(), world.enviromentRoot.Get());
    }
}

void PasserbySystem::InitPasserby() {
    CreatePasserbyNpc();
    CreatePasserbyCar();
}

void PasserbySystem::OnSceneMarketChange() {
    OnCreatePasserbyNpc();
    OnCreatePasserbyCar();
}

void PasserbySystem::OnCreatePasserbyNpc() {
    const auto& customers = customerVOModel::Instance().GetList();
    const customerVO& kind = customers.at(MathUtil::RandomIndex(static_cast<int>(customers.size())));
    SceneObject& npc = npc_.Take(Format("Prefab/Model_SPeople/{0}", kind.modelId));
    npc.SetLayerRecursively(GpDef::LightLayerMask);
    npc.SetLocalScale(Vec3(kind.zoom));

    const PointList line = MathUtil::RandomList(world.marketSys->Markers().peoplePathPoints);
    const int from = MathUtil::RandomBool() ? 0 : 1;
    // With `from` at 1 the walk goes from the second point to the first.
    npc_.Pass(line.at(from), line.at(1 - from), kind.moveSpeed, {this, &PasserbySystem::CreatePasserbyNpc});
    // After Pass, which puts the model at its start, since the heading depends on where it stands.
    npc.LookAt(line[1 - from]);
}

void PasserbySystem::OnCreatePasserbyCar() {
    SceneObject& car =
        car_.Take(Format("Prefab/Model_Other/Car_{0:00}", MathUtil::RandomRangeIncludeEnd(1, kCarModels)));
    if (auto* animator = car.GetComponent<Animator>()) animator->SetRootMotion(true);

    const Lane& lane = MathUtil::RandomBool() ? kFirstLane : kOtherLane;
    car.SetEulerAngles({0, lane.heading, 0});
    // Set for each pass, as a pooled car may have driven in the other lane last time.
    if (SceneObject* shadow = car.Find("Shadow_Common_02")) {
        shadow->SetLocalScale(lane.shadowScale);
        shadow->SetLocalPosition(lane.shadowPosition);
    }

    // kOtherLane reads road 3, so the markers need at least four roads.
    const PointList& road = world.marketSys->Markers().carPathPoints.at(lane.road);
    car_.Pass(road.at(lane.from), road.at(lane.to), MathUtil::RandomRangeIncludeEnd(CommonVOStatic::roadCarSpeed),
              {this, &PasserbySystem::CreatePasserbyCar});
}

void UpfitterSystem::Init() {
    Listen(UICtrlMsg::StartWorkerShow, {this, &UpfitterSystem::OnStartWorkerShow});
}

void UpfitterSystem::OnStartWorkerShow() {
    // The window that asked waits for this, so it is set first.
    const auto finish = [] {
        Send(UICtrlMsg::FinishFollowCamera);
        Send(UICtrlMsg::FinishWorkerShow);
    };
    // Three seconds against a walk of 3.5, so the camera lets go half a second before the group is
    // destroyed.
    TimerUtil::GamePlaySimpleTimer().AddTimer(kShowFollowSeconds, {this, finish});

    const PointList& path = world.pathfindSys->GetUpfitterPeoplePath();
    SceneObject& group = GpUtil::CreateRoot(*world.enviromentRoot, "upfitterRoot");
    group.SetPosition(path.at(0));
    Tween::Move(group, path.at(1), kShowWalkSeconds).OnComplete({&group, &SceneObject::Destroy});

    // Side by side, 1.8 units apart, as children that move with the tweened group.
    for (const auto& [name, x] : {std::pair{"A", -1.8f}, {"B", 0.f}, {"C", 1.8f}}) {
        SceneObject& decorator = world.Instantiate(Format("Prefab/Model_WPeople/Upfitter_{0}", name));
        decorator.SetParent(&group, false);
        decorator.SetLocalPosition({x, 0, 0});
    }
    Send(UICtrlMsg::StartFollowCamera, Handle<SceneObject>(group));
}

}  // namespace GamePlay
