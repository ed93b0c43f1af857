/*
 * Builds small scenes in front of a flat camera and checks captured pixels, frame statistics, rays
 * and particle counts. The camera shows 100 pixels to the unit with the origin at (360, 640), so a
 * world point (x, y) is found at pixel (360 + 100x, 640 - 100y). The view is 7.2 units wide and
 * reaches 30 units behind the camera as well as ahead. Tests that compare before and after capture
 * again following a change.
 */
#include "Stagehand.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Particles.h"
#include "runtime/render/Physics.h"
#include "runtime/scene/Layers.h"

using namespace Runtime;
using namespace Testing;

namespace {

// Adds a sprite one unit wide, with its position in world space even under a parent.
SpriteRenderer& AddSwatch(Vec3 position, SceneObject* parent = nullptr) {
    auto& renderer = SceneObject::Create("Sprite", parent).AddComponent<SpriteRenderer>();
    renderer.Object().SetPosition(position);
    renderer.sprite = std::make_shared<Sprite>(Swatch());
    return renderer;
}

// Draws a new frame on every call, so changes made since the last one show, and the frame
// statistics afterwards belong to this drawing.
std::string HueAt(int x, int y) {
    return Hue(Display::Instance().Capture(), x, y);
}

}  // namespace

TEST(SceneDrawing, CamerasDrawTheirLayersInDepthOrderAndSeeBehindThemselves) {
    Camera& second = FlatCamera();
    // This camera is created first but must draw last, by its depth. Clearing depth only keeps the
    // first camera's picture and lets the green cube at z = 20 cover the nearer ones.
    second.depth = 10;
    second.clear = CameraClear::DepthOnly;
    second.cullingMask = 1 << Layers::kUI;
    Camera& first = FlatCamera();
    first.background = kBlue;
    first.cullingMask = 1 << Layers::kDefault;
    // Lies behind the camera and still hides the white cube at z = 5.
    Cube({2, 3, -20}, kRed);
    Cube({2, 3, 5}, kWhite);
    Cube({2.5f, 3, 20}, kGreen).SetLayer(Layers::kUI);
    // No camera has this layer in its mask, so the background shows at the centre.
    Cube({0, 0, 0}).SetLayer(Layers::kGround);
    Cube({-2, 0, 0}, kRed).SetLocalScale({-1, 1, 1});

    const Bitmap picture = Display::Instance().Capture();
    EXPECT_EQ(Hue(picture, 530, 340), "r");
    EXPECT_EQ(Hue(picture, 590, 340), "g");
    EXPECT_EQ(Hue(picture, 360, 640), "b");
    EXPECT_EQ(picture.At(160, 640), picture.At(530, 340)) << "a mirrored mesh is lit and culled like any other";
}

TEST(SceneDrawing, ALightChangesItsOwnLayerOnly) {
    FlatCamera();
    Cube({-2, 0, 0});
    Cube({2, 0, 0}).SetLayer(Layers::kLight);
    const Color daylight = Display::Instance().Capture().At(560, 640);
    Light& light = SceneObject::Create("Light").AddComponent<Light>();
    light.cullingMask = 1 << Layers::kLight;
    // Turned to shine back towards the camera, it leaves the visible face unlit. The cube gets
    // darker, so on its layer this light takes the place of the daylight and does not add to it.
    light.Object().SetEulerAngles({0, 180, 0});

    const Bitmap picture = Display::Instance().Capture();
    EXPECT_EQ(picture.At(160, 640), daylight);
    EXPECT_LT(picture.At(560, 640).r, daylight.r - 0.05f);
}

TEST(SceneDrawing, ACrowdCostsNoMoreCallsThanOneAndWhatIsOutOfViewNothing) {
    FlatCamera();
    const auto shopper = Resources::Load<SceneTemplate>("Sample/Shopper");
    shopper->Instantiate();
    Display::Instance().DrawFrame();
    const FrameStats one = Display::Instance().LastFrame();
    // Numbers 1 to 19 stand in view, which makes 20 with the first; the ten at x = 50 are far
    // outside and must add no triangles.
    for (int i = 1; i < 30; ++i) shopper->Instantiate().SetPosition({i < 20 ? 0 : 50, 0, i});
    Display::Instance().DrawFrame();
    EXPECT_EQ(Display::Instance().LastFrame().drawCalls, one.drawCalls);
    EXPECT_EQ(Display::Instance().LastFrame().triangles, 20 * one.triangles);
}

TEST(SceneDrawing, OnlyTheVisiblePartOfAWideMeshIsDrawn) {
    FlatCamera();
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int x = -300; x < 300; ++x) {
        for (const Vec3 corner : {Vec3(x, 0, 0), Vec3(x + 1, 0, 0), Vec3(x, 1, 0)}) {
            // The index is taken before the vertex is added, so it points at that vertex. The
            // triangles share no corners.
            indices.push_back(vertices.size());
            vertices.push_back({corner, {}, {255, 0, 0, 255}});
        }
    }
    SceneObject::Create("Fence").AddComponent<MeshRenderer>().mesh =
        std::make_shared<Mesh>(vertices, indices, std::vector<std::uint32_t>());
    EXPECT_EQ(HueAt(665, 635), "r");
    // The view spans about 8 of the 600 triangles. The limit leaves room for cutting the mesh into
    // coarser pieces.
    EXPECT_LT(Display::Instance().LastFrame().triangles, 30);
}

TEST(SceneDrawing, SpritesSortByOrderGroupAndDepthAndShowTheirProgress) {
    FlatCamera();
    SceneObject& hud = SceneObject::Create("Hud");
    SpriteRenderer& far = AddSwatch({0, 0, 5}, &hud);
    AddSwatch({0, 0.5f, 1});
    // Pixel (380, 620) lies in both sprites: in the blue lower half of the near one and the green
    // upper right of the far one, so the hue tells which is on top.
    EXPECT_EQ(HueAt(380, 620), "b");
    far.sortingOrder = 1;
    EXPECT_EQ(HueAt(380, 620), "g");
    // The group's order on the parent outweighs the sprite's own order of 1.
    hud.AddComponent<SortingGroup>().sortingOrder = -1;
    EXPECT_EQ(HueAt(380, 620), "b");

    // The sprite begins at pixel 310 and is 100 wide, so 0.3 of it ends at 340, between the two
    // probes.
    far.material.SetFloat(Shader::PropertyId("_Progress"), 0.3f);
    EXPECT_EQ(HueAt(335, 670), "b");
    EXPECT_EQ(HueAt(345, 670), "");
    // Stands in front of the sprite, which still shows until onTop is switched off.
    Cube({0, -0.6f, 3}, kGreen);
    EXPECT_EQ(HueAt(335, 670), "b");
    far.onTop = false;
    EXPECT_EQ(HueAt(335, 670), "g");
}

TEST(Camera, ScreenPointsRaysAndTheWorldAgreeInBothProjections) {
    Camera& camera = FlatCamera();
    camera.Object().SetEulerAngles({35, -45, 0});
    camera.Object().SetPosition({7, 8, -7});
    SceneObject& cube = Cube({1, 0, 2}, kRed);
    for (const bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        const Vec3 point = camera.WorldToScreenPoint(cube.Position());
        EXPECT_THAT(camera.ScreenToWorldPoint(point), IsNear(cube.Position()));
        // Screen points count y from the bottom, the picture from the top.
        EXPECT_EQ(HueAt(point.x, 1280 - point.y), "r");
        const auto hit = Physics::Raycast(camera.ScreenPointToRay(point));
        EXPECT_EQ(hit ? hit->object : nullptr, &cube);
    }
}

TEST(VisibilityWatcher, ReportsEachChangeOnceWithoutDrawing) {
    struct Watcher : VisibilityWatcher {
        void OnVisibilityChanged(bool visible) override { *reports += visible ? "+" : "-"; }
        // Shared, so the test can hold on to the text apart from the component.
        std::shared_ptr<std::string> reports = std::make_shared<std::string>();
    };
    FlatCamera();
    SceneObject& cube = Cube({20, 0, 0});
    const auto reports = cube.AddComponent<Watcher>().reports;
    // The view ends at x = 3.6 and the cube reaches half a unit to either side: at 4 its edge is
    // still in view, at 4.2 it is out. Starting out of view reports nothing, and the last minus
    // comes from switching the cube off.
    for (const float x : {20.f, 4.f, 0.f, 4.2f, 0.f}) {
        cube.SetPosition({x, 0, 0});
        RunFrames(2);
    }
    cube.SetActive(false);
    EXPECT_EQ(*reports, "+-+-");
}

TEST(Physics, RaysHeedShapeOrderMaskReachAndActivity) {
    SceneObject& far = Cube({0, 0, 10});
    SceneObject& near = Cube({0, 0, 5});
    near.SetLayer(Layers::kObstacles);
    near.SetLocalScale({4, 1, 1});
    // Turns the long side along z, so the cube fills z from 3 to 7 but x only from -0.5 to 0.5.
    near.SetEulerAngles({0, 90, 0});
    // The direction has length 2; the hit at distance 3 shows that distances are in world units,
    // not multiples of it.
    const Ray ray{{0, 0, 0}, {0, 0, 2}};

    EXPECT_NEAR(Physics::Raycast(ray)->distance, 3, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(ray).back().object, &far);
    EXPECT_EQ(Physics::Raycast(ray, 100, 1 << Layers::kDefault)->object, &far);
    // Starts inside the near cube, which is not hit from within.
    EXPECT_EQ(Physics::Raycast({{0, 0, 5}, {0, 0, 1}})->object, &far);
    EXPECT_FALSE(Physics::Raycast(ray, 2.9f));
    // Passes at x = 1, which would hit the cube if its turn were ignored.
    EXPECT_FALSE(Physics::Raycast({{1, 0, 0}, {0, 0, 1}}));
    // Reaches z = 3.1, just into the near cube; the next sphere reaches only x = 0.9 and misses.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2.5f}, 0.6f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 5}, 0.6f).size(), 0u);
    near.SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->object, &far);

    SceneObject& icon = AddSwatch({3, 0, 1}).Object();
    icon.SetLocalScale({2, 2, 0});
    icon.AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({{3.9f, 0, 0}, {0, 0, 1}})) << "a sprite with no depth scale can be hit";
}

TEST(ParticleEmitter, PlaysOnceFromEachActivationAndLoopsWhenTold) {
    SceneObject& effect = SceneObject::Create("Effect");
    auto& emitter = effect.AddComponent<ParticleEmitter>();
    const auto settings = std::make_shared<ParticleSettings>(
        ParticleSettings{.duration = 1, .rate = 10, .bursts = {{0, 5}, {0.5f, 100}}, .life = {2, 2}});
    emitter.settings = settings;
    RunSeconds(0.35);
    // 5 from the first burst and 3 from the rate of 10 over 0.35 seconds.
    EXPECT_EQ(emitter.ParticleCount(), 8);
    RunSeconds(3);
    // Emission stops after 1 second and a particle lives 2, so by 3.35 seconds none is left.
    EXPECT_EQ(emitter.ParticleCount(), 0);

    // The emitter shares these settings, so the change reaches it, and the new activation starts
    // it over.
    settings->loop = true;
    effect.SetActive(false);
    effect.SetActive(true);
    RunSeconds(4);
    // More than one burst of 100 can only be alive if the later rounds fired too.
    EXPECT_GT(emitter.ParticleCount(), 100);
}
