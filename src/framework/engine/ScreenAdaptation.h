// Components that fit a camera or a sprite to the screen's shape, and two that tune drawing for developers.
#pragma once

#include "framework/engine/ScreenConst.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/Component.h"

namespace Runtime {
class TextField;
class Window;
}  // namespace Runtime

namespace Corvel {

// Keeps the design's width in view on a screen taller than the design, and its height otherwise.
class CameraAdaptive : public Component {
public:
    bool isOrthographic = true;
    float orthographicSize = ScreenConst::OrthographicSize_1280H;

    void DoAdaptive();
    void Adaptive();
    static float Get3DFOV();

private:
    Handle<Camera> cameraCom;
};

// Widens its camera's view to at least `devWidth` units.
class Camera2DBGAdaptive : public Component {
public:
    float devHeight = 9.6f;
    float devWidth = 6.4f;

    void OnStart() override;
};

// Stretches its sprite over the main camera's view, behind the other sprites.
class SpriteFullAdaptive : public Component {
public:
    float distance = 1;

    void OnCreate() override;
};

// Two buttons that shrink and grow the drawing buffer, over a read-out of its size and of the frame time.
class CameraDynamicResolution : public Component {
public:
    static constexpr unsigned kNumFrameTimings = 2;

    std::string textInfo;
    float maxResolutionWidthScale = 1, maxResolutionHeightScale = 1;
    float minResolutionWidthScale = 0.1f, minResolutionHeightScale = 0.1f;
    float scaleWidthIncrement = 0.1f, scaleHeightIncrement = 0.1f;

    void ModifiedResolution(float widthScale, float heightScale);

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StepScale(float direction);
    void TakeTimings();
    void ShowText(std::string_view pattern);

    Handle<Window> panel_;
    Handle<TextField> readOut_;
    float m_widthScale = 1, m_heightScale = 1;
    unsigned m_frameCount = 0;
    double m_cpuFrameTime = 0;  // Milliseconds.
    double m_gpuFrameTime = 0;  // Stays 0: OpenGL ES 3.0 has no timer for it.
};

class OnDemandRendering : public Component {
public:
    void OnStart() override;
};

}  // namespace Corvel
