// What the models in content/models must offer for the world to be built from them.
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"
#include "game/world/Market.h"
#include "runtime/anim/Animator.h"
#include "runtime/nav/NavGrid.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneTemplate.h"

using namespace GamePlay;
using namespace ProjectApp;
using namespace Runtime;
using namespace Testing;

namespace {

class ShippedModels : public testing::Test {
protected:
    // The models are looked up by names taken from the tables, so these have to be loaded before
    // each test.
    void SetUp() override { LoadShippedTables(); }
    // A missing marker or picture is logged.
    void TearDown() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }

    LogCapture log;
};

// Throws with the path when a model is missing, so the test fails with a name instead of
// dereferencing null.
SceneObject& Spawn(const std::string& path) {
    const auto model = Resources::Load<SceneTemplate>("Prefab/" + path);
    if (!model) throw std::runtime_error("No model " + path);
    return model->Instantiate();
}

void ExpectPerson(const std::string& path, const std::vector<std::string>& clips) {
    const SceneObject& person = Spawn(path);
    // Looks for the bone at any depth, as it sits somewhere inside the skeleton.
    EXPECT_TRUE(person.FindDescendant("BoneTop_end")) << path;
    for (const std::string& clip : clips) {
        EXPECT_TRUE(person.GetComponent<Animator>()->Controller()->Find(clip)) << path << " " << clip;
    }
}

// Stands a counter or a checkout in the market as an obstacle, and gives the room it takes.
Bounds Furnish(SceneObject& market, const std::string& path, Vec3 place) {
    SceneObject& model = Spawn(path);
    model.SetParent(&market);
    model.SetPosition(place);
    // Set on all children, because the collider goes on whichever of them has the mesh. The model
    // is already in place by then, so the bounds returned are those at its spot in the market.
    model.SetLayerRecursively(Layers::kObstacles);
    return model.GetComponentInChildren<MeshRenderer>()->Object().AddComponent<BoxCollider>().WorldBounds();
}

// Drops the height: the y of the result is the z of the world, which also holds for the
// coordinates in the message further down.
Vec2 OnPlan(Vec3 point) {
    return {point.x, point.z};
}

}  // namespace

TEST_F(ShippedModels, EveryModelThatATableNamesLoads) {
    for (const auto& customer : customerVOModel::Instance().GetList()) {
        ExpectPerson("Model_SPeople/" + std::to_string(customer.modelId), {"Walk", "Idle"});
    }
    for (const auto& store : storeVOModel::Instance().GetList()) {
        ExpectPerson("Model_WPeople/" + std::to_string(store.id), {"Idle", "ShakeHead"});
        for (const int dish : store.unlocks)
            EXPECT_TRUE(Resources::Load<Sprite>("Atlas/NoDish/" + std::to_string(dish)));
    }
    // Tries the counters of the last market row with each size. A counter "201_3" at size 2 loads
    // "201_3_2", which must have as many children under WorkPos as the size has people.
    for (const std::string& counter : MarketModelVOModel::Instance().GetList().back().counters) {
        for (const auto& level : CounterPeopleVOModel::Instance().GetList()) {
            const std::string path = "Model_Counter/" + counter + "_" + std::to_string(level.id);
            EXPECT_EQ(Spawn(path).Find("WorkPos")->ChildCount(), level.peopleCount) << path;
        }
    }
}

TEST_F(ShippedModels, EveryMarketHasItsMarkersAndRoomForEveryQueue) {
    // The suffix of the last counter size. Queues are tested in front of this one, so the table's
    // last row should stay the one that takes most room.
    const std::string widest = "_" + std::to_string(CounterPeopleVOModel::Instance().GetList().back().id);
    for (const auto& row : MarketModelVOModel::Instance().GetList()) {
        SCOPED_TRACE(row.market);
        SceneObject& market = Spawn("Model_Market/" + row.market);
        MarketComponent markers;
        markers.Read(market, row.market);
        EXPECT_EQ(markers.carPathPoints.size(), 4u);
        EXPECT_EQ(markers.borderPointsGo->ChildCount(), 4);
        EXPECT_GE(std::ssize(markers.orderCarList), CommonVOStatic::order_maxCarCount);

        // The corners of each queue, and where new shoppers make for.
        const Vec2 gate = OnPlan(markers.mainPosList.at(0));
        // Two spots 9 units past the gate, one on either side of its middle.
        std::vector<Vec2> spots{gate + Vec2(-1, 9), gate + Vec2(1, 9)};
        for (const std::string& counter : row.counters) {
            // The leading number of the counter's name is its marker's key. A marker that is
            // missing makes at() throw, which fails the test.
            const Vec3 place = markers.counterPosDict.at(std::stoi(counter));
            const Bounds stall = Furnish(market, "Model_Counter/" + counter + widest, place);
            // Four corners of a strip 1.4 wide and 4.2 deep that starts 1.6 in front of the
            // stall's lowest z.
            for (const Vec2 offset : {Vec2(-0.7f, -1.6f), {0.7f, -1.6f}, {-0.7f, -5.8f}, {0.7f, -5.8f}}) {
                spots.push_back(Vec2(stall.Center().x, stall.min.z) + offset);
            }
        }
        for (int i = 0; i < row.checkoutMax; ++i) {
            const Bounds desk = Furnish(market, "Model_Checkout/" + row.checkout, markers.checkoutPosList.at(i));
            // The queue at a desk runs along z, half a unit beyond the desk's side, so its near
            // and far ends are enough.
            for (const float behind : {2.0f, 4.7f}) spots.emplace_back(desk.max.x + 0.5f, desk.Center().z + behind);
        }

        // Built only after all counters and desks stand, as they would otherwise be missing from
        // it as obstacles. Ten extra nodes give a margin around the ground: a width of 31 gives 51
        // + 10 = 61 nodes of 0.6.
        const NavGrid grid({.center = markers.groundPos,
                            .width = static_cast<int>(markers.groundScale.x / 0.6f) + 10,
                            .depth = static_cast<int>(markers.groundScale.y / 0.6f) + 10,
                            .nodeSize = 0.6f});
        for (const Vec2 spot : spots) {
            // Snap moves a goal that can't be reached to one that can, so a result away from the
            // spot means the way there is blocked. If it finds nothing at all, value() throws.
            const Vec2 reached = grid.Snap(gate, spot).value().goal;
            EXPECT_LT(glm::distance(reached, spot), 0.01f) << "No way to " << spot.x << ", " << spot.y;
        }
        // The counters and desks are children of the market and go with it. Left standing, their
        // colliders would block the grid of the next market.
        market.DestroyNow();
    }
}
