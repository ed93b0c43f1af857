// The design resolution, and how the screen compares with it.
#pragma once

#include <string>

#include "framework/Corvel.h"
#include "runtime/base/Math.h"

namespace Corvel {

// The figures of a screen are taken once, when they are first asked for.
struct ScreenConst {
    static constexpr int PPU = 100;
    static constexpr int StandardWidth = 720;
    static constexpr int StandardHeight = 1280;
    static constexpr int MaxWidth = 1080;
    static constexpr int MaxHeight = 1920;
    static constexpr float MaxLowerFactor = 0.85f;
    static constexpr int MatchHeight = 1;
    static constexpr int MatchWidth = 0;
    static constexpr float OrthographicSize_1280H = StandardHeight * 0.5f / PPU;
    static constexpr float StandardAspectRatio = static_cast<float>(StandardHeight) / StandardWidth;
    static inline const Vec2 StandardResolution{StandardWidth, StandardHeight};

    static ScreenConst& Instance();

    ScreenConst();
    ScreenConst(int width, int height);

    Vec2 RawResolution;
    Vec2 CurrResolution;    // The high-definition setting may lower it.
    float CurrAspectRatio;  // Height over width.
    std::string CurrResolutionInfo;
    // How high a screen of the standard shape would be at this width, and how much higher this one is.
    float AdaptiveHeightCompute;
    float AdaptiveHeightRatio;
    float AdaptiveWidthCompute;
    float AdaptiveWidthRatio;
    float WidthRatio;
    float HeightRatio;
};

}  // namespace Corvel
