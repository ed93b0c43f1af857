/*
 * Starts the camera rig and checks its structure, its conversions, its shake and its fit to
 * different screens. Tests get the manager through StartCameras, which runs Init on each call, so
 * a rig can be built again after Dispose or for another screen size. Expected values follow from a
 * 720x1280 stage showing 12.8 world units in height, which is 100 pixels per unit.
 */
#include "framework/core/messages/AppMsg.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/engine/CameraMgr.h"
#include "framework/engine/ScreenAdaptation.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Renderers.h"
#include "runtime/render/Screen.h"
#include "runtime/widgets/WidgetTesting.h"

using namespace Corvel;
using namespace Testing;

namespace {

CameraMgr& StartCameras() {
    CameraMgr::Instance().Init();
    return CameraMgr::Instance();
}

TEST(CameraMgr, BuildsItsRigAndBuildsItAgainAfterARestart) {
    for (int start = 0; start < 2; ++start) {
        CameraMgr& cameras = StartCameras();
        EXPECT_EQ(cameras.mainCameraGo->Path(), "[Camera]/MainCameraPos/MainCamera");
        EXPECT_EQ(cameras.mainCameraGo->Position(), Vec3(100, 100, 0));
        EXPECT_EQ(Camera::Main(), cameras.mainCamera.Get());
        EXPECT_THAT(Camera::AllEnabled(), testing::ElementsAre(Camera::Main(), &Stage::Instance().StageCamera()));
        cameras.Dispose();
        // The cameras are gone from the list only after frames have run, and the stage camera goes
        // with them.
        RunFrames();
        EXPECT_TRUE(Camera::AllEnabled().empty());
    }
}

TEST(CameraMgr, ConvertsBetweenWorldAndInterface) {
    CameraMgr& cameras = StartCameras();
    // The camera stands at (100, 100), shown at the screen centre (360, 640). One unit right gives
    // 360 + 100 = 460, and two units up give 640 - 200 = 440, as interface y grows downwards.
    EXPECT_LT(glm::distance(cameras.WorldPosToUiPos({101, 102, 0}), Vec2(460, 440)), 0.01);
    EXPECT_LT(glm::distance(cameras.UiPosToWorldPos({460, 440, 0}), Vec3(101, 102, 0)), 0.001);
    // With no camera given, the main view counts. It reaches 3.6 units sideways and 6.4 upwards,
    // so its edges lie at x = 103.6 and y = 106.4.
    EXPECT_TRUE(cameras.IsPointInViewport(nullptr, {103.5, 106.3, 0}));
    EXPECT_FALSE(cameras.IsPointInViewport(nullptr, {103.7, 100, 0}));
}

TEST(CameraMgr, AShakeEndsExactlyWhereTheFirstBegan) {
    CameraMgr& cameras = StartCameras();
    const Vec3 home{1, 2, 3};
    cameras.mainCameraGo->SetLocalPosition(home);
    cameras.ShakeMainCamera();
    RunSeconds(0.3);
    EXPECT_NE(cameras.mainCameraGo->LocalPosition(), home);
    // The second shake starts while the camera is displaced. Taking that place as home would leave
    // the camera off its position for good.
    cameras.ShakeMainCamera();
    RunSeconds(0.8);
    EXPECT_EQ(cameras.mainCameraGo->LocalPosition(), home);
    EXPECT_FALSE(cameras.isMainCameraShakeing);
}

TEST(CameraMgr, AnnouncesEverySwitchOfTheWorldRayCasts) {
    CameraMgr& cameras = StartCameras();
    std::vector<bool> heard;
    AppDispatcher::Instance().AddListener(AppMsg::WorldRaycast_EnableChange,
                                          [&](const Payload& value) { heard.push_back(value.Get<bool>()); });
    // Setting false twice is announced twice: listeners hear each call, not just changes.
    for (const bool enabled : {true, false, false}) cameras.SetWorldRaycasterEnabled(enabled);
    EXPECT_THAT(heard, testing::ElementsAre(true, false, false));
    EXPECT_FALSE(cameras.mainCameraGo->GetComponent<Physics2DRaycaster>()->IsEnabled());
}

TEST(ScreenAdaptation, TallScreensKeepTheWidthAndOthersTheHeight) {
    struct Case {
        int width, height;
        float size, fieldOfView;
    };
    // 720x1280 has a ratio of 16:9. 1080x2340 is taller by 2.1667 / 1.7778 = 1.21875, which gives
    // 6.4 * 1.21875 = 7.8 and 60 * 1.21875 = 73.125. 1536x2048 is less tall and keeps the base
    // values.
    for (const Case screen : {Case{720, 1280, 6.4, 60},
                              {1080, 1920, 6.4, 60},
                              {1080, 2340, 7.8, 73.125},
                              {1080, 2400, 8, 75},
                              {1536, 2048, 6.4, 60}}) {
        // The screen must be replaced before the cameras start, since they take their size from
        // it.
        ScreenConst::Instance() = ScreenConst(screen.width, screen.height);
        SCOPED_TRACE(ScreenConst::Instance().CurrResolutionInfo);
        CameraMgr& cameras = StartCameras();
        EXPECT_FLOAT_EQ(cameras.mainCamera->orthographicSize, screen.size);
        EXPECT_FLOAT_EQ(cameras.CreateOtherCamera({}, {}).fieldOfView, screen.fieldOfView);
    }
}

TEST(ScreenAdaptation, BackgroundsCoverTheView) {
    CameraMgr& cameras = StartCameras();
    auto& renderer = SceneObject::Create("backdrop").AddComponent<SpriteRenderer>();
    renderer.sprite = std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(50, 200)));
    renderer.Object().AddComponent<SpriteFullAdaptive>();
    // The 50x200 sprite is stretched on each axis separately to fill the view of 7.2 by 12.8
    // units.
    EXPECT_LT(glm::distance(renderer.WorldBounds().Size(), Vec3(7.2, 12.8, 0)), 0.001);

    // devWidth is set before the next frames apply it; half of 9 is 4.5.
    cameras.mainCameraGo->AddComponent<Camera2DBGAdaptive>().devWidth = 9;
    RunFrames();
    EXPECT_FLOAT_EQ(CameraMgr::GetCameraScreenHalfSize(*cameras.mainCamera).x, 4.5);
}

TEST(ScreenAdaptation, TheDeveloperButtonsResizeTheBufferWithinItsLimits) {
    auto& tool = StartCameras().mainCameraGo->AddComponent<CameraDynamicResolution>();
    RunFrames();
    const auto tap = [](const std::string& button, int times) {
        while (times-- > 0) Tap(At(Stage::Instance().Root(), "DynamicResolution/" + button));
    };
    // Twelve taps each way are enough to reach the limits, 0.1 and 1.
    tap("--", 12);
    EXPECT_EQ(Screen::Settings().bufferScale, Vec2(0.1f));
    tap("++", 12);
    RunFrames();
    EXPECT_THAT(tool.textInfo,
                testing::StartsWith("Scale: 1.000x1.000\nResolution: 720x1280\nScaleFactor: 1.000x1.000"));
}

}  // namespace
