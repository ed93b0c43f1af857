/*
 * Walks an agent and a waypoint mover over a small floor and checks where they end up, how they
 * get there and which callbacks run. A test places its boxes first and scans afterwards, because
 * the grid holds what stood there at the scan. Move orders then take effect only as frames run, so
 * the checks follow a number of frames or seconds. The waypoint tests reuse the same walker and
 * arrival counter but need no grid.
 */
#include "runtime/nav/PathAgent.h"
#include "runtime/nav/PathFinder.h"
#include "runtime/nav/Waypoints.h"
#include "runtime/render/Physics.h"
#include "runtime/scene/SceneObject.h"
#include "support/Testing.h"

namespace Runtime {
namespace {

using namespace Testing;

// The position is the centre of the box, so one of height 1 must sit at y = 0.5 to stand on the
// floor.
BoxCollider& AddBox(Vec3 center, Vec3 size, int layer = Layers::kObstacles) {
    SceneObject& object = SceneObject::Create("box");
    object.SetLayer(layer);
    object.SetPosition(center);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// A floor of 24 x 24 around the origin, and a walker of speed 3 at (0, 0, -5).
class NavTest : public testing::Test {
protected:
    NavTest() {
        AddBox({0, 0, 0}, {24, 0, 24}, Layers::kGround);
        walker.SetPosition({0, 0, -5});
        agent.onMoveComplete = [this] { ++arrivals; };
    }

    void Scan() { finder.Scan({.width = 50, .depth = 50, .nodeSize = 0.6f}); }
    float DistanceTo(Vec3 point) const { return glm::distance(walker.Position(), point); }

    // The order of these members matters: the agent is added to the walker, so the walker has to
    // be initialised first.
    PathFinder& finder = SceneObject::Create("root").AddComponent<PathFinder>();
    SceneObject& walker = SceneObject::Create("walker");
    PathAgent& agent = walker.AddComponent<PathAgent>();
    int arrivals = 0;
};

TEST_F(NavTest, TheScanKeepsGroundThatIsClearOfLowObstacles) {
    // Covers x and z from 4 to 6. The probe at 6.2 is only 0.2 from its side and is refused, the
    // one at 7 is a full unit away and passes.
    AddBox({5, 0.5f, 5}, {2, 1, 2});
    // Hangs from y = 3.5 to 4.5, high enough to walk under.
    AddBox({-5, 4, 5}, {2, 1, 2});
    AddBox({5, 0.5f, -5}, {2, 1, 2}, Layers::kDefault);
    Scan();

    EXPECT_FALSE(finder.Grid()->IsWalkable({5, 5}));
    EXPECT_FALSE(finder.Grid()->IsWalkable({6.2f, 5})) << "too close for a walker";
    EXPECT_TRUE(finder.Grid()->IsWalkable({7, 5}));
    EXPECT_TRUE(finder.Grid()->IsWalkable({-5, 5})) << "overhead";
    EXPECT_TRUE(finder.Grid()->IsWalkable({5, -5})) << "another layer";
    EXPECT_FALSE(finder.Grid()->IsWalkable({14, 0})) << "off the ground";
}

TEST_F(NavTest, AnAgentRoundsAThinWallSmoothlyAndByAShortWay) {
    // Covers x from -8 to 4 and is 0.1 thick, much less than a node of 0.6, so a scan that only
    // looked at node centres could miss it.
    AddBox({-2, 0.25f, 0}, {12, 0.5f, 0.1f});  // Open beyond x = 4.
    Scan();
    agent.MoveTo({0, 0, 5});

    float walked = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const Vec3 before = walker.Position();
        RunFrames();
        const Vec3 at = walker.Position();
        // Allows a fifth more than one frame's travel at full speed.
        ASSERT_LT(DistanceTo(before), 1.2f * agent.speed * kFrameSeconds) << "a jump in frame " << frame;
        ASSERT_FALSE(at.x < 4.3f && std::abs(at.z) < 0.3f) << "in the wall in frame " << frame;
        walked += DistanceTo(before);
    }
    EXPECT_LT(DistanceTo({0, 0, 5}), 0.001f);
    // The ideal way is two straight legs past the wall's end at x = 4.35, each hypot(4.35, 5) =
    // 6.63 long. With 6 percent to spare the limit is about 14.05.
    EXPECT_LT(walked, 1.06f * 2 * std::hypot(4.35f, 5.f));
    EXPECT_GT(arrivals, 0);
}

TEST_F(NavTest, AGoalThatCannotBeReachedGivesTheNearestPointThatCan) {
    AddBox({0, 0.5f, 3}, {4, 1, 2});
    AddBox({9, 0.5f, 0}, {0.2f, 1, 40});
    Scan();

    // The box fills z from 2 to 4, so the first walker stops 0.3 in front of it. The wall at x = 9
    // runs from z = -20 to 20, past both edges of the floor, so there is no way round. The third
    // goal ends at the floor's edge, z = -12.
    const std::pair<Vec3, Vec3> goalsAndEnds[] = {{{0, 0, 2.2f}, {0, 0, 1.7f}},   // Inside an obstacle.
                                                  {{11, 0, -4}, {8.5f, 0, -4}},   // Behind a wall.
                                                  {{-3, 0, -90}, {-3, 0, -12}}};  // Off the grid.
    for (const auto& [goal, end] : goalsAndEnds) {
        arrivals = 0;
        agent.MoveTo(goal);
        RunSeconds(6);
        EXPECT_LT(DistanceTo(end), 0.35f) << goal.x;
        EXPECT_GT(arrivals, 0) << goal.x;
    }
}

TEST_F(NavTest, AnAgentThatAnObstacleWasBuiltOnWalksOut) {
    // Covers z from -6 to -4 and x from -1.5 to 1.5, with the walker in the middle, so the search
    // starts on blocked ground.
    AddBox({0, 0.5f, -5}, {3, 1, 2});
    Scan();
    agent.MoveTo({0, 0, 0});
    RunSeconds(4);
    EXPECT_LT(DistanceTo({0, 0, 0}), 0.001f);
}

TEST_F(NavTest, ASearchBeforeTheFirstScanFailsQuietlyAndIsTriedAgain) {
    LogCapture log;
    // The goal is where the walker already stands, so only the lack of a grid can hold back the
    // arrival.
    agent.MoveTo({0, 0, -5});
    RunSeconds(1);
    EXPECT_EQ(arrivals, 0);
    EXPECT_THAT(log.errors, testing::IsEmpty());

    Scan();
    // No new order is given after the scan: the agent has to ask again by itself within this time.
    RunSeconds(0.6);
    EXPECT_GT(arrivals, 0);
}

TEST_F(NavTest, ResultsComeInTheNextFrameAndInTheOrderAsked) {
    AddBox({0, 0.5f, 0}, {16, 1, 1});
    Scan();
    std::vector<int> order;
    for (int i = 0; i < 100; ++i) {
        // Every other one needs a search.
        finder.Request({0, -5}, {0, i % 2 ? 5 : -2}, [&, i](std::vector<Vec2>& path) {
            // The box blocks z from -0.5 to 0.5. Even requests end at z = -2, before it, and get a
            // straight path of two points; odd ones end at z = 5 and need corners.
            EXPECT_EQ(path.size() > 2, i % 2 == 1);
            order.push_back(i);
        });
    }
    EXPECT_THAT(order, testing::IsEmpty());
    RunFrames();
    EXPECT_EQ(order.size(), 100u);
    // The cheap straight paths must not overtake the searched ones asked for earlier.
    EXPECT_TRUE(std::ranges::is_sorted(order));
}

TEST_F(NavTest, AResultRunsAtMostOneCallbackByTheDistanceLeft) {
    struct Case {
        float distance;
        bool listensForNear;
        int nears, arrivals;
    };
    Scan();
    // Keeps the walker in place, so the distance left when the result comes is the one the case
    // names.
    agent.isStopped = true;
    // The limit for being near is 1: a goal at 1.01 runs nothing, one at 0.99 runs the near
    // callback if there is one. At 0 the near callback takes the place of the arrival, which is
    // reported only when nobody listens for near.
    for (const Case test :
         {Case{1.01f, true, 0, 0}, {0.99f, true, 1, 0}, {0.99f, false, 0, 0}, {0, true, 1, 0}, {0, false, 0, 1}}) {
        // Resets the fixture's counter together with the new local one.
        int nears = arrivals = 0;
        agent.onMovePreComplete = test.listensForNear ? Action([&] { ++nears; }) : Action();
        agent.MoveTo(walker.Position() + kForward * test.distance);
        RunFrames(5);
        EXPECT_EQ(nears, test.nears) << test.distance;
        EXPECT_EQ(arrivals, test.arrivals) << test.distance;
    }
}

TEST_F(NavTest, AnAbandonedSearchAndAPooledWalkerHearNothingMore) {
    Scan();
    agent.MoveTo(walker.Position());
    // Replaces the first order before a frame has run. That one would have arrived at once, while
    // this goal is 10 units off and out of reach in five frames, so a count above 0 could only
    // come from the abandoned search.
    agent.MoveTo({0, 0, 5});
    RunFrames(5);
    EXPECT_EQ(arrivals, 0);

    agent.MoveTo(walker.Position());
    // Switching off and on again stands for a return to a pool; the pending order must not survive
    // it, nor pull the walker from its new place.
    walker.SetActive(false);
    walker.SetPosition({3, 0, 3});
    walker.SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(DistanceTo({3, 0, 3}), 0);
}

class WaypointTest : public NavTest {
protected:
    WaypointTest() { mover.speed = 2; }

    WaypointMover& mover = walker.AddComponent<WaypointMover>();
    // Three legs of 2 units, 6 in all, which take 3 seconds at speed 2.
    const WaypointPath& path = WaypointPath::Create("L", nullptr, 3, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {2, 0, 4}});
    const Action arrive = [this] { ++arrivals; };
};

TEST_F(WaypointTest, AMoverKeepsItsSpeedRoundCornersBothWaysAndReportsEachEndOnce) {
    // The forward end starts the way back from inside its own callback, so the mover must be able
    // to take a new path there. Only the second end is counted.
    mover.Follow(path, WaypointDirection::Forward, [this] { mover.Follow(path, WaypointDirection::Backward, arrive); });
    // 3 units: 2 along x, then 1 up the z side, which gives (2, 0, 1).
    RunSeconds(1.5);
    EXPECT_LT(DistanceTo({2, 0, 1}), 0.05f);
    EXPECT_NEAR(walker.Forward().z, 1, 0.001);

    // 11 units so far: 6 out and 5 back, of which 4 lead down the z side and 1 along x, to (1, 0,
    // 0).
    RunSeconds(4);
    EXPECT_LT(DistanceTo({1, 0, 0}), 0.1f);
    EXPECT_NEAR(walker.Forward().x, -1, 0.001);

    RunSeconds(2);
    EXPECT_EQ(DistanceTo({0, 0, 0}), 0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(WaypointTest, AMoverResumesOnAShorterPathAtItsLastWaypoint) {
    mover.Follow(path, WaypointDirection::Forward, arrive);
    RunSeconds(2.5);
    mover.Pause();
    // The paused mover stands at (2, 0, 3) after 5 units, and must stay there although its path is
    // gone.
    path.Object().Destroy();
    RunSeconds(1);
    EXPECT_LT(DistanceTo({2, 0, 3}), 0.05f);

    // The mover was heading for a waypoint whose number the new path does not have, so it takes
    // the last one, 2 units away and 1 second at this speed. Going by (9, 0, 9) first would take
    // far longer than the 1.1 seconds allowed.
    mover.ResumeOn(WaypointPath::Create("short", nullptr, 0, {{9, 0, 9}, {4, 0, 3}}));
    RunSeconds(1.1);
    EXPECT_EQ(DistanceTo({4, 0, 3}), 0);
    EXPECT_EQ(arrivals, 1);
}

}  // namespace
}  // namespace Runtime
