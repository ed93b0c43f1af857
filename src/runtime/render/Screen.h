// The virtual screen that everything is laid out on, whatever the window's size, and the wishes for its display.
#pragma once

#include <string>

#include "runtime/base/Math.h"

namespace Runtime {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Wishes that a phone would act on. A desktop window heeds vertical sync and sleep, and is never resized by them.
struct ScreenSettings {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autoRotate = false;
    bool neverSleep = false;
    int vSyncCount = 0;
    int antiAliasing = 0;
    float lodBias = 1;
    int resolutionWidth = 720;
    int resolutionHeight = 1280;
    bool fullScreen = false;
    Vec2 bufferScale{1, 1};  // Below 1, frames are drawn smaller and stretched.
};

namespace Screen {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

ScreenSettings& Settings();
void SetResolution(int width, int height, bool fullScreen);

// Between the cameras' and touches' bottom-left origin and the canvas's top-left one, either way.
inline Vec2 FlipY(Vec2 point) {
    return {point.x, kHeight - point.y};
}

}  // namespace Screen
}  // namespace Runtime
