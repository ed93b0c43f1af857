/*
 * Runs the scene, physics, colour and enum helpers against real scene objects under the test
 * clock. The scene tests build a few named objects, act on them through the static helpers, let
 * frames or seconds pass where the work is delayed, and then read the objects back. Colour and
 * enum checks need no scene: they compare texts and look at what a refused input leaves behind.
 */
#include "framework/utils/EngineUtil.h"

#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/FrameLoop.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;
using testing::ElementsAre;

namespace {

enum class Fruit { Apple, Pear };

}  // namespace

// An explicit specialisation has to stand in a namespace that encloses the template, so it can't
// sit in the unnamed namespace with the enum, and it must come before the first lookup of a Fruit
// description.
template <>
struct Corvel::EnumExtend::Descriptions<Fruit> {
    // Pear is listed without a text, so its lookup gives an empty result, while a value missing
    // from this table throws.
    static constexpr Member<Fruit> kMembers[] = {{Fruit::Apple, "Crisp"}, {Fruit::Pear}};
};

namespace {

TEST(EngineUtil, FindsInPreOrderAndRelayersOnlyWhatIsActive) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = SceneObject::Create("hidden", &root);
    // Pre-order visits root, hidden, hidden's twin and then root's twin, so the deeper twin is
    // found first. A search level by level would return shallow.
    SceneObject& deep = SceneObject::Create("twin", &hidden);
    SceneObject& shallow = SceneObject::Create("twin", &root);
    // The finders still walk into an inactive branch. SetLayer leaves it alone, and with it deep,
    // which is inactive through its parent only.
    hidden.SetActive(false);
    EXPECT_EQ(EngineUtil::RecursionFind(root, "twin"), &deep);

    std::vector<SceneObject*> found;
    EngineUtil::RecursionFindTransforms({"twin"}, root, found);
    EXPECT_THAT(found, ElementsAre(&deep, &shallow));

    SceneObjectExtend::SetLayer(root, "Ground");
    // An unknown layer name changes nothing, so shallow keeps the layer of the call before.
    SceneObjectExtend::SetLayer(root, "No such layer");
    EXPECT_EQ(shallow.Layer(), Layers::kGround);
    EXPECT_EQ(hidden.Layer() + deep.Layer(), Layers::kDefault);
}

TEST(EngineUtil, DestroysLaterAndIgnoresWhatHasGone) {
    // A handle turns false once its object is gone, where a reference would dangle.
    const Handle<SceneObject> object = SceneObject::Create("puff");
    EngineUtil::Destroy(object, 1);
    // By the time this second request falls due, the first has destroyed the object. It must then
    // do nothing, as must the call on the empty handle at the end.
    EngineUtil::Destroy(object, 2);
    RunSeconds(0.9);
    EXPECT_TRUE(object);
    RunSeconds(2);
    EXPECT_FALSE(object);
    EngineUtil::Destroy(object);
}

TEST(EngineUtil, AFixedUpdateWaitLastsUntilAStepHasRun) {
    const Tracked owner;
    bool isOver = false;
    // With time scale 0 frames go by but no fixed step runs, so the routine keeps waiting.
    Clock::SetTimeScale(0);
    // The flag is passed as a parameter because a coroutine copies its parameters into its frame.
    // A capture would live in the temporary lambda, which is gone before the routine resumes.
    StartRoutine(owner, [](bool* flag) -> Routine {
        co_await YieldConst::WaitForFixedUpdate();
        *flag = true;
    }(&isOver));
    RunFrames(5);
    EXPECT_FALSE(isOver);
    Clock::SetTimeScale(1);
    RunFrames(2);
    EXPECT_TRUE(isOver);
}

TEST(PhysicsUtil, TheNearestColliderOfTheMaskWins) {
    using namespace ComponentChainExtend;
    auto& camera = SceneObject::Create("eye").AddComponent<Camera>();
    auto& near = Position(SceneObject::Create("near").AddComponent<BoxCollider>(), {0, 0, 5});
    auto& far = LocalScale(Position(SceneObject::Create("far").AddComponent<BoxCollider>(), {0, 0, 9}), 2.f);
    far.Object().SetLayer(Layers::kGround);
    Input::PushPointerMove({360, 640});
    RunFrames();

    EXPECT_TRUE(PhysicsUtil::RaycastSceneObject(camera, Physics::kAllLayers, near.Object()));
    // Both boxes lie on the same ray, and near at z 5 hides far at z 9.
    EXPECT_FALSE(PhysicsUtil::RaycastSceneObject(camera, Physics::kAllLayers, far.Object()));
    // Leaving out the Default layer removes near from the cast, so the ray reaches far on Ground.
    EXPECT_TRUE(PhysicsUtil::RaycastSceneObject(camera, LayerMaskUtil::Reverse("Default"), far.Object()));
    // The sphere covers both boxes, yet a mask made from an unknown name matches no layer.
    EXPECT_FALSE(PhysicsUtil::Check({0, 0, 7}, 20, LayerMaskUtil::Get("No such layer")));
    BoxCollider* room[1];
    // Two colliders overlap, but the count stops at the one slot the array has.
    EXPECT_EQ(PhysicsUtil::OverlapSphere_NonAlloc({0, 0, 7}, 20, room, Physics::kAllLayers), 1);

    far.center = {0, 1, 0};
    // The centre is local to the box: (0, 1, 0) scaled by 2 is (0, 2, 0), and adding the position
    // (0, 0, 9) gives (0, 2, 9).
    EXPECT_EQ(ColliderUtil::GetBoxColliderCenterPos(far.Object(), far), Vec3(0, 2, 9));
}

TEST(ColorUtil, ReadsAndWritesHexAndRefusesBadText) {
    LogCapture log;
    Color color = ColorUtil::HexToColor("006E00FF");
    ColorUtil::HtmlParseColor("#12345", color);
    // A failed parse logs an error and leaves the colour passed in as it was.
    EXPECT_EQ(ColorUtil::ColorToHex(color), "006E00FF");
    EXPECT_THAT(log.errors, ElementsAre("[ColorConst]Parse Html String Fairly: #12345"));
    ColorUtil::HtmlParseColor("#ff8000", color);
    EXPECT_EQ(ColorUtil::ColorToHex(color), "FF8000FF");
    // Channels are clamped and then rounded: 0.5 * 255 = 127.5 becomes 128, or 80 in hex, 2
    // becomes FF and -1 becomes 00.
    EXPECT_EQ(ColorUtil::ColorToHex({0.5, 2, -1, 0}), "80FF0000");
    // HexToColor wants exactly eight hex digits: here are six digits, a G, and a leading # that
    // brings the length to eight.
    for (const char* bad : {"006E00", "006E00FG", "#006E00F"}) {
        EXPECT_THROW(ColorUtil::HexToColor(bad), std::invalid_argument) << bad;
    }
}

TEST(EnumExtend, DescribesMembersAndRefusesOtherValues) {
    EXPECT_EQ(EnumExtend::GetEnumDescription(Fruit::Apple), "Crisp");
    EXPECT_FALSE(EnumExtend::GetEnumDescription(Fruit::Pear));
    EXPECT_THROW(EnumExtend::GetEnumDescription(static_cast<Fruit>(7)), std::invalid_argument);
}

}  // namespace
