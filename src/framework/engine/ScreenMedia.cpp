/*
 * Saves the screen, whole or cropped, at the end of a frame, and plays a single video clip. The
 * video needs Init before Play, and a finished clip, a failed one and the editor's skipped one
 * meet in EndEvent.
 */
#include "framework/engine/ScreenMedia.h"

#include "framework/core/LogUtil.h"
#include "framework/engine/EngineConst.h"
#include "runtime/io/Files.h"
#include "runtime/render/Display.h"
#include "runtime/render/VideoPlayer.h"

namespace Corvel {
namespace {

constexpr float kPlaybackSpeed = 1.6f;

}  // namespace

Routine ScreenshotMgr::Internal_CaptureScreenshot() {
    co_await Wait::EndOfFrame();
    Display::Instance().SavePng(Paths::Data() / fileName);
}

Routine ScreenshotMgr::Internal_CustomCaptureScreenshot() {
    co_await Wait::EndOfFrame();
    const Bitmap screen = Display::Instance().Capture();
    // captureY counts from the bottom while Crop is given a top row: on a screen 1920 high,
    // captureY 0 and captureHeight 1280 give 640.
    const int top = screen.height - captureY - captureHeight;
    Files::Replace(Paths::Data() / fileName, screen.Crop(captureX, top, captureWidth, captureHeight).EncodePng());
}

void VideoPlayerComponent::Init(Camera& camera, Action onEnd) {
    videoPlayer = Object().AddComponent<VideoPlayer>();
    videoPlayer->speed = kPlaybackSpeed;
    videoPlayer->camera = camera;
    onEndFunc = std::move(onEnd);
}

void VideoPlayerComponent::Play(const std::string& videoClipName) {
    if (PlatformUtil::IsEditor) return EndEvent();
    videoPlayer->file = videoFolder + videoClipName;
    StartRoutine(*this, OnPlayVideo());
}

Routine VideoPlayerComponent::OnPlayVideo() {
    // Added before Prepare, so that an error during preparation is heard too.
    videoPlayer->failed.Add({this, &VideoPlayerComponent::OnErrorReceived});
    videoPlayer->Prepare();
    while (!videoPlayer->IsPrepared()) co_await Wait::NextFrame();
    videoPlayer->Play();
    while (videoPlayer->IsPlaying()) co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    EndEvent();
}

void VideoPlayerComponent::OnErrorReceived(VideoPlayer&, const std::string& message) {
    LogUtil::Log("[VideoPlayerComponent]Error:" + message);
    EndEvent();
}

void VideoPlayerComponent::EndEvent() {
    videoPlayer->Stop();
    Object().Destroy();
    // The callback is read after Destroy(), so the component must outlive that call. Emptying the
    // member first means that it holds nothing while the callback runs.
    std::exchange(onEndFunc, nullptr)();
}

}  // namespace Corvel
