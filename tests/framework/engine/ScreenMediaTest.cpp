/*
 * Renders real frames and checks screenshots and video playback by their pixels. The fixture's
 * camera draws a known scene, the videos are small JSON files holding one-pixel pictures, and
 * RunFrames or RunSeconds moves time on so that a capture is written or a frame comes due. Each
 * playback, good or bad, must report its end exactly once and remove its object.
 */
#include "framework/core/LogUtil.h"
#include "framework/engine/ScreenMedia.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Display.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

class ScreenMedia : public testing::Test {
protected:
    // Blue, with a white square at the bottom left and another in the middle.
    void SetUp() override {
        camera.background = kBlue;
        camera.overlay = [](Canvas& canvas) {
            // The canvas counts y downwards, so 1260 + 20 = 1280 puts this square on the bottom
            // edge.
            canvas.FillRect({0, 1260, 20, 20}, kWhite);
            canvas.FillRect({350, 630, 20, 20}, kWhite);
        };
    }

    static std::string Frame(std::uint8_t red, std::uint8_t green) {
        Bitmap pixel(1, 1);
        pixel.rgba = {red, green, 0, 255};
        return "\"" + Base64::Encode(pixel.EncodePng()) + "\"";
    }

    // The handle turns false once the video's object is destroyed, so a test can ask about it
    // after the end.
    Handle<SceneObject> Play(const std::string& name) {
        auto& video = SceneObject::Create("Video").AddComponent<VideoPlayerComponent>();
        video.videoFolder = Paths::Data() / "";
        video.Init(camera, [this] { ++ends; });
        video.Play(name);
        return video.Object();
    }

    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    int ends = 0;
};

TEST_F(ScreenMedia, ScreenshotsAreWholeOrCutFromTheBottomLeft) {
    const auto saved = [] {
        // The picture is written while a frame runs, so the file must not be read before. Both
        // kinds of capture use the same file name.
        RunFrames();
        return Texture::FromEncoded(Files::Read(Paths::Data() / "Screenshot.png").value())->Pixels();
    };
    ScreenshotMgr& shots = ScreenshotMgr::Instance();
    shots.captureWidth = shots.captureHeight = 40;
    shots.CaptureScreenshot();
    EXPECT_EQ(saved().height, 1280);

    shots.CustomCaptureScreenshot();
    const Bitmap corner = saved();
    EXPECT_EQ(corner.width, 40);
    // The cut covers screen rows 1240 to 1279 and the white square begins at 1260, which is row 20
    // of the cut: row 30 is white and row 10 is still background.
    EXPECT_EQ(corner.At(10, 30), kWhite);
    EXPECT_EQ(corner.At(10, 10), kBlue);
}

TEST_F(ScreenMedia, AVideoShowsItsFramesBehindTheCameraAndEndsOnce) {
    Files::Replace(Paths::Data() / "intro.video",
                   "{\"framesPerSecond\": 1, \"frames\": [" + Frame(255, 0) + "," + Frame(0, 255) + "]}");
    const Handle<SceneObject> video = Play("intro.video");
    // At one frame per second, red is seen after 0.5 seconds and green after 1. The overlay's
    // square stays white over both, and at y = 100 the square picture does not reach, so the
    // background shows.
    for (const Color due : {kRed, kGreen}) {
        RunSeconds(0.5);
        const Bitmap screen = Display::Instance().Capture();
        EXPECT_EQ(screen.At(100, 640), due);
        EXPECT_EQ(screen.At(360, 640), kWhite);
        EXPECT_EQ(screen.At(360, 100), kBlue);
    }
    EXPECT_EQ(ends, 0);
    RunSeconds(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(video);
    EXPECT_EQ(camera.clear, CameraClear::SolidColor);
}

TEST_F(ScreenMedia, AMissingOrDamagedVideoEndsLikeAnyOther) {
    LogUtil::EnableLog(true);
    Files::Replace(Paths::Data() / "noise.video", "noise");
    Files::Replace(Paths::Data() / "cut.video", "{\"framesPerSecond\": 9, \"frames\": [" + Frame(0, 0) + ",\"AAAA\"]}");
    // The last file has a good first frame before a broken one, so damage may show up only after
    // loading has begun. Each round has its own capture and resets ends, which proves one report
    // per video.
    for (const char* name : {"missing.video", "noise.video", "cut.video"}) {
        LogCapture log;
        const Handle<SceneObject> video = Play(name);
        RunSeconds(0.5);
        EXPECT_EQ(std::exchange(ends, 0), 1) << name;
        EXPECT_FALSE(video);
        EXPECT_THAT(log.lines, testing::ElementsAre(testing::StartsWith("[VideoPlayerComponent]Error:")));
    }
}

}  // namespace
