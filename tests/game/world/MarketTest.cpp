/*
 * Builds a market model by hand, with some markers hidden, doubled, oddly named or left out, and
 * has MarketComponent read it. The checks cover what ends up in its lists, what is logged for a
 * missing marker, and what Read changes in the model itself.
 */
#include "game/world/Market.h"

#include "framework/engine/SceneBehaviours.h"
#include "runtime/render/Physics.h"
#include "support/Testing.h"

namespace GamePlay {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

SceneObject& Add(SceneObject& parent, const std::string& name, Vec3 position = Vec3(0)) {
    SceneObject& child = SceneObject::Create(name, &parent);
    child.SetLocalPosition(position);
    return child;
}

TEST(MarketMarkers, AreReadByTheirOwnRulesPastThoseThatAreMissing) {
    const Vec3 a{1, 5, 2}, b{3, 5, 4};
    SceneObject& model = SceneObject::Create("Model");
    SceneObject& editor = Add(model, "Editor");
    SceneObject& counters = Add(editor, "Counter");
    Add(counters, "101", a);
    // A hidden counter marker is skipped, whereas the hidden order car marker below is still read.
    Add(counters, "103", b).SetActive(false);
    SceneObject& vans = Add(editor, "OrderCar");
    Add(vans, "0", b).SetActive(false);
    SceneObject& street = Add(Add(editor, "ShopWayPoint"), "Path1");
    // Only a point equal to the one just before it is dropped, so a, a, b, a becomes a, b, a and
    // the route may return to a place.
    for (const Vec3 point : {a, a, b, a}) Add(street, "point", point);
    SceneObject& paths = Add(editor, "PathPoint");
    // Bicycle fits neither the car nor the people paths, so each of those lists ends up with one
    // route.
    for (const char* name : {"Car0", "Bicycle", "People0"}) Add(Add(paths, name), "0", a);
    SceneObject& ground = Add(editor, "Ground");
    SceneObject& wall = Add(model, "Wall");
    wall.AddComponent<BoxCollider>();
    SceneObject& aid = Add(model, "Aid");
    aid.AddComponent<BoxCollider>();
    aid.AddComponent<CubeGizmos>();

    Testing::LogCapture log;
    MarketComponent com;
    // Filled beforehand to show that Read empties the lists whose markers the model lacks.
    com.atmPosList = com.goodsTruckWayPoint = {a};
    com.Read(model, "Market_9");

    EXPECT_THAT(com.counterPosDict, ElementsAre(Key(101)));
    EXPECT_THAT(com.orderCarList, ElementsAre(b));
    EXPECT_THAT(com.shopWayPoints, ElementsAre(ElementsAre(a, b, a)));
    EXPECT_THAT(com.carPathPoints, ElementsAre(ElementsAre(GpUtil::OnFloor(a))));
    EXPECT_EQ(com.peoplePathPoints, com.carPathPoints);
    EXPECT_THAT(com.atmPosList, IsEmpty());
    EXPECT_THAT(com.goodsTruckWayPoint, IsEmpty());
    EXPECT_THAT(log.errors, Contains(testing::HasSubstr("[MarketEntity]市场地编错误 ATM: Market_9 没有ATM")));

    // Reading has side effects: the counter markers and the box with CubeGizmos are hidden, the
    // plain wall becomes an obstacle, and the ground gets a collider it didn't have.
    EXPECT_FALSE(counters.IsActiveSelf());
    EXPECT_FALSE(aid.IsActiveSelf());
    EXPECT_EQ(wall.Layer(), GpDef::ObstaclesLayerMask);
    EXPECT_EQ(ground.Layer(), GpDef::GroundLayerMask);
    EXPECT_TRUE(ground.GetComponent<BoxCollider>());
}

}  // namespace
}  // namespace GamePlay
