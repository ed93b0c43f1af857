/*
 * Turns the market's markers into ways to walk and drive, and has the floor scanned for free
 * movement. A market change rebuilds all the ways at once, while the scan follows after a short
 * delay; counter and checkout changes ask for the scan alone. Waypoint paths are scene objects
 * that must be destroyed before they are replaced, whereas the vans, the bus and the upfitter use
 * plain point lists.
 */
#include "game/world/PathfindSystem.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/MathUtil.h"
#include "game/world/GpWorld.h"
#include "runtime/base/Format.h"
#include "runtime/nav/PathFinder.h"

namespace GamePlay {
namespace {

constexpr float kScanDelay = 0.1f;
constexpr float kNodeSize = 0.59999996f;  // Just below 0.6, so that a whole number of nodes is not rounded down.
constexpr float kGridMargin = 6;
constexpr float kGroundReach = 1.3f;  // The ground's collider has to reach under that margin.
constexpr int kVanRoad = 1;
constexpr int kBusRoad = 2;

Vec3 OnFloor(float x, float z) {
    return {x, GpDef::SceneHeight, z};
}

void DestroyPath(const Handle<WaypointPath>& path) {
    if (path) path->Object().Destroy();
}

void DestroyPaths(std::vector<Handle<WaypointPath>>& paths) {
    // The list is empty before the first path is destroyed, and the old handles live until the
    // loop ends.
    for (const auto& path : std::exchange(paths, {})) DestroyPath(path);
}

}  // namespace

void PathfindSystem::Init() {
    // Other listeners to this message read the new paths, as the bus does for its stop, so the
    // paths have to be rebuilt before them.
    Listen(GamePlayMsg::SceneMarketChange, {this, &PathfindSystem::OnSceneMarketChange}, Tier::Priority);
    Listen(GamePlayMsg::SceneCounterChange, {this, &PathfindSystem::ScanStart}, Tier::Priority);
    Listen(GamePlayMsg::SceneCheckoutChange, {this, &PathfindSystem::ScanStart}, Tier::Priority);
}

void PathfindSystem::InitPath() {
    SetGroundGo();
    ScanStart();
    UpdateWayPoints();
}

const WaypointPath& PathfindSystem::GetRandomShopWayPoint() const {
    return *MathUtil::RandomList(shopWayPoints);
}

const WaypointPath& PathfindSystem::GetShopWayPointByIdx(int idx) const {
    // With 3 streets, an index of 7 gives street 2. The size is cast to int so that no streets
    // gives -1, which `at` rejects.
    return *shopWayPoints.at(std::min(idx, static_cast<int>(shopWayPoints.size()) - 1));
}

const WaypointPath& PathfindSystem::GetRandomShopPeopleBusWayPoint() const {
    return *MathUtil::RandomList(shopPeopleBusWayPoints);
}

void PathfindSystem::OnSceneMarketChange() {
    Send(GamePlayMsg::PathfindUpdate_Start);
    InitPath();
    // The paths are new by now, but the floor is not scanned yet; ScanComplete tells of that.
    Send(GamePlayMsg::PathfindUpdate_Finish);
}

void PathfindSystem::SetGroundGo() {
    // The root is made once and serves every later scan.
    if (pathfindRoot) return;
    SceneObject& root = world.Instantiate("Prefab/GamePlay/AStar");
    root.SetParent(world.pathRoot.Get(), false);
    pathfindRoot = root.GetOrAddComponent<PathFinder>();
}

void PathfindSystem::ScanStart() {
    // Asking again moves the scan, so changes that come together share one.
    TimerUtil::GlobalSimpleTimer().AddTimer(kScanDelay, {this, &PathfindSystem::Scan});
    // Goes out with each request, so several of these may be followed by a single ScanComplete.
    Send(GamePlayMsg::ScanStart);
}

void PathfindSystem::Scan() {
    const MarketComponent& markers = world.marketSys->Markers();
    // The scale is multiplied, so each ground may be enlarged only once: a second time would make
    // it 1.69 times its size. The handle remembers which one is done.
    if (markers.groundTf && markers.groundTf != enlargedGround_) {
        enlargedGround_ = markers.groundTf;
        enlargedGround_->SetLocalScale(enlargedGround_->LocalScale() * kGroundReach);
    }
    // A ground 30 wide gives 36 / 0.59999996, just over 60, and so 60 nodes. The float nearest to
    // 0.6 lies slightly above it and would give 59.
    pathfindRoot->Scan({
        .center = {markers.groundPos.x, -0.1f, markers.groundPos.z},
        .width = SaturateCast<int>((markers.groundScale.x + kGridMargin) / kNodeSize),
        .depth = SaturateCast<int>((markers.groundScale.y + kGridMargin) / kNodeSize),
        .nodeSize = kNodeSize,
        .walkerRadius = GpDef::PeopleRadius,
    });
    Send(GamePlayMsg::ScanComplete);
}

void PathfindSystem::UpdateWayPoints() {
    BuildStreets();
    BuildVanDrives();
    BuildGoodsTruckWalk();
    BuildBusWays();

    const Vec3 entrance = world.marketSys->GetMainPos(0);
    upfitterPeoplePath = {GpUtil::OnFloor(world.marketSys->Markers().upfitterShowPos),
                          OnFloor(entrance.x, entrance.z - 1.5f)};
}

// The points are taken by value, so the end is added to a copy and the market's own list stays as
// it is.
WaypointPath& PathfindSystem::NewPath(std::string name, int pathIdx, PointList points, Vec3 end) const {
    points.push_back(end);
    return WaypointPath::Create(std::move(name), world.pathRoot.Get(), pathIdx, points);
}

void PathfindSystem::BuildStreets() {
    // This also empties the list, so the numbering below starts at 0 again.
    DestroyPaths(shopWayPoints);
    for (const PointList& street : world.marketSys->Markers().shopWayPoints) {
        const int index = static_cast<int>(shopWayPoints.size());
        shopWayPoints.push_back(
            NewPath(Format("ShopWayPoints{0}", index), index, street, world.marketSys->GetRandomMainPos(0)));
    }
}

void PathfindSystem::BuildVanDrives() {
    const MarketComponent& markers = world.marketSys->Markers();
    const PointList& road = markers.carPathPoints.at(kVanRoad);
    const Vec3 start = road.at(0), end = road.at(1);

    orderCarInTweenPath.clear();
    orderCarExitTweenPath.clear();
    // One entry for each spot, in the market's order, so a van's spot index selects its paths.
    // Each has the four points that the van's drives read.
    for (const Vec3 spot : markers.orderCarList) {
        // From a start at x -20, z -30 to a spot at x 5, z 10, the van goes up the road to z 6,
        // crosses to x 5, z 9, and then rolls straight in.
        orderCarInTweenPath.push_back(
            {GpUtil::OnFloor(start), OnFloor(start.x, spot.z - 4), OnFloor(spot.x, spot.z - 1), GpUtil::OnFloor(spot)});
        // Leaving that same spot, it crosses to the road's end x at z 14, follows it to z 16, and
        // then makes for the end.
        orderCarExitTweenPath.push_back(
            {GpUtil::OnFloor(spot), OnFloor(end.x, spot.z + 4), OnFloor(end.x, spot.z + 6), GpUtil::OnFloor(end)});
    }
}

void PathfindSystem::BuildGoodsTruckWalk() {
    const Vec3 entrance = world.marketSys->GetMainPos(0);
    PointList walk = world.marketSys->Markers().goodsTruckWayPoint;
    // With the last point at the entrance's x, the final stretch leads straight in along z.
    if (!walk.empty()) walk.back().x = entrance.x;

    DestroyPath(goodsTruckWayPoint);
    goodsTruckWayPoint = NewPath("goodsTruckWayPoint0", 0, std::move(walk), entrance);
}

void PathfindSystem::BuildBusWays() {
    const MarketComponent& markers = world.marketSys->Markers();
    const PointList& road = markers.carPathPoints.at(kBusRoad);
    // The bus drives from the road's second point to its first. Braces evaluate from left to
    // right, so `at(1)` has checked the length before `road[0]` is read.
    shopPeopleBusPath = {GpUtil::OnFloor(road.at(1)), OnFloor(road[0].x, markers.shopPeopleBusPos.z),
                         GpUtil::OnFloor(road[0])};

    // Guests walk two abreast.
    PointList beside = markers.shopPeopleBusWayPoint;
    // The first point moves only along z and the later ones sideways too: x 2, z 5 becomes x 2, z
    // 5.8 at the start, and x 2.6, z 5.8 after it.
    for (size_t i = 0; i < beside.size(); ++i) beside[i] += Vec3(i == 0 ? 0 : 0.6f, 0, 0.8f);

    DestroyPaths(shopPeopleBusWayPoints);
    for (const PointList& walk : {markers.shopPeopleBusWayPoint, beside}) {
        const std::string name = Format("ShopPeopleBusWayPoint{0}", shopPeopleBusWayPoints.size());
        shopPeopleBusWayPoints.push_back(NewPath(name, 0, walk, world.marketSys->GetRandomMainPos(0)));
    }
}

}  // namespace GamePlay
