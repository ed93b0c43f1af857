// Screenshots, and a video that plays once.
#pragma once

#include <string>

#include "framework/core/managers/Managers.h"
#include "framework/engine/ScreenConst.h"
#include "framework/utils/PathUtil.h"
#include "runtime/scene/Routine.h"

namespace Runtime {
class Camera;
class VideoPlayer;
}  // namespace Runtime

namespace Corvel {

// Both captures are taken at the end of the frame, and go to the writable folder. A failure is logged.
class ScreenshotMgr final : public BaseComponentMgr<ScreenshotMgr> {
public:
    std::string fileName = "Screenshot.png";
    int captureX = 0;
    int captureY = 0;  // From the bottom.
    int captureWidth = ScreenConst::StandardWidth;
    int captureHeight = ScreenConst::StandardHeight;

    void CaptureScreenshot() { StartRoutine(*this, Internal_CaptureScreenshot()); }
    // Only the rectangle above.
    void CustomCaptureScreenshot() { StartRoutine(*this, Internal_CustomCaptureScreenshot()); }

private:
    Routine Internal_CaptureScreenshot();
    Routine Internal_CustomCaptureScreenshot();
};

// Serves one clip. However that ends, it calls back once and destroys its object.
class VideoPlayerComponent final : public Component {
public:
    std::string videoFolder = PathUtil::StreamingAssetsPath() + "video/";

    void Init(Camera& camera, Action onEnd);
    // With its extension.
    void Play(const std::string& videoClipName);
    void EndEvent();

private:
    Routine OnPlayVideo();
    void OnErrorReceived(VideoPlayer& source, const std::string& message);

    Handle<VideoPlayer> videoPlayer;
    Action onEndFunc;
};

}  // namespace Corvel
