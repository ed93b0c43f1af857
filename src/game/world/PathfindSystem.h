// The ways of everything that walks or drives: the scanned floor, the waypoint paths, and the point lists for tweens.
#pragma once

#include "game/world/Market.h"
#include "runtime/nav/Waypoints.h"

namespace Runtime {
class PathFinder;
}

namespace GamePlay {

// A market change replaces every path and list between PathfindUpdate_Start and PathfindUpdate_Finish.
// A way that the market lacks throws std::out_of_range.
class PathfindSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Init() override;
    void InitPath();

    // The streets and the two walks from the bus all end inside the entrance.
    const WaypointPath& GetRandomShopWayPoint() const;
    // An index beyond the last street gives that one.
    const WaypointPath& GetShopWayPointByIdx(int idx) const;
    const WaypointPath& GetRandomShopPeopleBusWayPoint() const;
    const WaypointPath& GetGoodsTruckWayPoint() const { return *goodsTruckWayPoint; }

    const PointList& GetOrderCarInTweenPath(int idx) const { return orderCarInTweenPath.at(idx); }
    const PointList& GetOrderCarExitTweenPath(int idx) const { return orderCarExitTweenPath.at(idx); }
    // Where the bus enters, stops and leaves.
    const PointList& GetShopPeopleBusPath() const { return shopPeopleBusPath; }
    const PointList& GetUpfitterPeoplePath() const { return upfitterPeoplePath; }

private:
    void OnSceneMarketChange();
    void SetGroundGo();
    void ScanStart();
    void Scan();

    void UpdateWayPoints();
    void BuildStreets();
    void BuildVanDrives();
    void BuildGoodsTruckWalk();
    void BuildBusWays();
    WaypointPath& NewPath(std::string name, int pathIdx, PointList points, Vec3 end) const;

    Handle<PathFinder> pathfindRoot;
    Handle<SceneObject> enlargedGround_;

    std::vector<Handle<WaypointPath>> shopWayPoints, shopPeopleBusWayPoints;
    Handle<WaypointPath> goodsTruckWayPoint;
    std::vector<PointList> orderCarInTweenPath, orderCarExitTweenPath;
    PointList shopPeopleBusPath, upfitterPeoplePath;
};

}  // namespace GamePlay
