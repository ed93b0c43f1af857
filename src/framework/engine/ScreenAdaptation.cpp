/*
 * Fits cameras and full-screen sprites to the real screen and lets the render scale be tried out
 * by hand. ScreenConst compares the screen with the design size once, and the camera components
 * read their ratios from it. Aspect ratios in it are height over width, so a larger one means a
 * taller screen. CameraDynamicResolution stands apart: its buttons change the shared buffer scale,
 * and its panel shows the result with the frame time.
 */
#include "framework/engine/ScreenAdaptation.h"

#include "framework/core/LogUtil.h"
#include "runtime/base/Static.h"
#include "runtime/render/Renderers.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/SceneObject.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Text.h"

namespace Corvel {
namespace {

bool IsTallerThanDesign(const ScreenConst& screen) {
    return screen.CurrAspectRatio > ScreenConst::StandardAspectRatio;
}

TextField& AddLabel(Container& panel, const std::string& name, Rect box, float fontSize) {
    TextField& label = panel.AddChild(MakeWidget<TextField>());
    label.SetName(name);
    label.SetLook({.fontSize = fontSize});
    label.SetSize(box.Size());
    label.SetPosition(box.Min());
    label.Background().fill = Color{0, 0, 0, 0.6f};
    label.SetSolid(true);
    return label;
}

}  // namespace

ScreenConst& ScreenConst::Instance() {
    return Static<ScreenConst>();
}

ScreenConst::ScreenConst() : ScreenConst(Screen::kWidth, Screen::kHeight) {}

// Members are built from one another, so RawResolution and the two Compute values must be declared
// before those that use them. Were the standard ratio 2, a 1000x2500 screen would get a computed
// height of 2000 and ratio 1.25, and a computed width of 1250 and ratio 0.8.
ScreenConst::ScreenConst(int width, int height)
    : RawResolution(width, height),
      CurrResolution(RawResolution),
      CurrAspectRatio(RawResolution.y / RawResolution.x),
      CurrResolutionInfo(Format("{0}x{1}", width, height)),
      AdaptiveHeightCompute(StandardAspectRatio * width),
      AdaptiveHeightRatio(height / AdaptiveHeightCompute),
      AdaptiveWidthCompute(height / StandardAspectRatio),
      AdaptiveWidthRatio(width / AdaptiveWidthCompute),
      WidthRatio(RawResolution.x / StandardWidth),
      HeightRatio(RawResolution.y / StandardHeight) {}

// Has to come before Adaptive, which does nothing until the camera has been found.
void CameraAdaptive::DoAdaptive() {
    cameraCom = Object().GetComponent<Camera>();
    Adaptive();
}

void CameraAdaptive::Adaptive() {
    if (!cameraCom) return;
    const ScreenConst& screen = ScreenConst::Instance();
    cameraCom->orthographic = isOrthographic;
    if (isOrthographic) {
        // The size is half the visible height, so a taller screen enlarges it to keep the design's
        // width in view: 5 at a ratio of 1.25 becomes 6.25. Starting from the component's own size
        // keeps repeated calls from adding up.
        cameraCom->orthographicSize = orthographicSize * (IsTallerThanDesign(screen) ? screen.AdaptiveHeightRatio : 1);
    } else {
        cameraCom->fieldOfView = Get3DFOV();
    }
}

float CameraAdaptive::Get3DFOV() {
    constexpr float kDesignFov = 60;
    const ScreenConst& screen = ScreenConst::Instance();
    if (!IsTallerThanDesign(screen)) return kDesignFov;
    // The screen's height once scaled to the design width, in whole units. For a 1000x2000 design,
    // a 500x1250 screen gives 2500, and so an angle of 2500 / 2000 * 60 = 75 degrees.
    const float height = std::nearbyint(ScreenConst::StandardWidth / screen.RawResolution.x * screen.RawResolution.y);
    return height / ScreenConst::StandardHeight * kDesignFov;
}

void Camera2DBGAdaptive::OnStart() {
    auto* camera = Object().GetComponent<Camera>();
    if (!camera) return;
    // Half the width times height over width is the half height that shows all of devWidth. The
    // size only ever grows: with devWidth 10 and ratio 2, a size of 8 becomes 10, while 12 stays.
    camera->orthographicSize =
        std::max(camera->orthographicSize, devWidth / 2 * ScreenConst::Instance().CurrAspectRatio);
}

void SpriteFullAdaptive::OnCreate() {
    auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    renderer->material.renderQueue = 2980;

    Camera* camera = Camera::Main();
    if (!camera || !renderer->sprite) return;
    // Turns the main camera itself, as the sprite is laid out for a view straight along z.
    camera->Object().SetRotation(kNoRotation);
    // The visible height at that distance. A perspective camera with a 60 degree view and distance
    // 10 sees 2 * 10 * tan(30), about 11.55; an orthographic one sees the same height at every
    // distance.
    const float height = 2 * (camera->orthographic ? camera->orthographicSize
                                                   : distance * std::tan(glm::radians(camera->fieldOfView / 2)));
    Object().SetLocalPosition(Vec3(Vec2(camera->Object().Position()), distance));
    // Each axis is scaled on its own, so the sprite fills the view even if that stretches it.
    Object().SetLocalScale(Vec3(Vec2(height * camera->Aspect(), height) / renderer->sprite->Size(), 0));
}

void CameraDynamicResolution::ModifiedResolution(float widthScale, float heightScale) {
    Screen::Settings().bufferScale = {widthScale, heightScale};
}

void CameraDynamicResolution::OnStart() {
    panel_ = Stage::Instance().AddWindow("DynamicResolution", std::numeric_limits<int>::max());
    const auto addButton = [this](const std::string& title, float x, float direction) {
        TextField& button = AddLabel(*panel_, title, {x, 0, 160, 120}, 100);
        // Captures direction by value, because the tap comes long after addButton has returned.
        button.SetText(title);
        button.onTap.Add({this, [this, direction] { StepScale(direction); }});
    };
    addButton("--", 0, -1);
    addButton("++", 170, 1);
    readOut_ = AddLabel(*panel_, "readOut", {0, 130, 480, 200}, 32);
    ShowText("Scale: {0:F3}x{1:F3}\nResolution: {2}x{3}\n");
}

void CameraDynamicResolution::Update() {
    TakeTimings();
    ShowText("Scale: {0:F3}x{1:F3}\nResolution: {2}x{3}\nScaleFactor: {4:F3}x{5:F3}\nGPU: {6:F3} CPU: {7:F3}");
}

// The panel was added to the stage and not to this object, so it has to be disposed of here. It is
// null if OnStart never ran.
void CameraDynamicResolution::OnDestroy() {
    if (panel_) panel_->Dispose();
}

// Moves both scales the same way but clamps each to its own limits, so one may stop while the
// other goes on.
void CameraDynamicResolution::StepScale(float direction) {
    m_widthScale =
        std::clamp(m_widthScale + direction * scaleWidthIncrement, minResolutionWidthScale, maxResolutionWidthScale);
    m_heightScale = std::clamp(m_heightScale + direction * scaleHeightIncrement, minResolutionHeightScale,
                               maxResolutionHeightScale);
    ModifiedResolution(m_widthScale, m_heightScale);
}

void CameraDynamicResolution::TakeTimings() {
    // Skips the first kNumFrameTimings frames; with 2, the third frame is the first one measured.
    if (++m_frameCount <= kNumFrameTimings) return;
    if (Clock::UnscaledDeltaTime() <= 0) {
        return LogUtil::LogFormat("Skipping frame {0}, didn't get enough frame timings.", m_frameCount);
    }
    // The whole frame's length in milliseconds, 0.016 s being 16, whatever the time scale.
    m_cpuFrameTime = Clock::UnscaledDeltaTime() * 1000;
}

// Patterns pick values by index, so a shorter one can leave out the later ones. The size is
// rounded up: 0.75 of 1001 pixels shows as 751.
void CameraDynamicResolution::ShowText(std::string_view pattern) {
    const Vec2 factor = Screen::Settings().bufferScale;
    const Vec2 size = glm::ceil(factor * ScreenConst::Instance().CurrResolution);
    textInfo = Format(pattern, m_widthScale, m_heightScale, size.x, size.y, factor.x, factor.y, m_gpuFrameTime,
                      m_cpuFrameTime);
    if (readOut_) readOut_->SetText(textInfo);
}

// Both settings are shared by the whole program, so one such component is enough.
void OnDemandRendering::OnStart() {
    Screen::Settings().vSyncCount = 0;
    FrameLoop::SetTargetFrameRate(60);
}

}  // namespace Corvel
