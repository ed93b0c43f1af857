/*
 * Moves and zooms the market's orthographic camera. Messages start tweens or name an object to
 * follow, while LateUpdate works through each frame in order: following, pinch zoom, drag, then
 * easing towards the drag's target. Camera positions are worked out in one plane through
 * originPos, across the view, so the market is only ever shifted on screen. The press state and
 * LogicConst::isDraging carry over from frame to frame, and the latter is shared with code outside
 * the camera.
 */
#include "game/world/CameraSystem.h"

#include "framework/core/ui/UiKitHelper.h"
#include "framework/engine/CameraMgr.h"
#include "game/economy/LogicConst.h"
#include "game/world/GpWorld.h"
#include "game/world/Market.h"
#include "runtime/render/Screen.h"
#include "runtime/tween/Tween.h"

namespace GamePlay {
namespace {

constexpr float kTweenSeconds = 0.3f;
constexpr float kDragThreshold = 0.1f;  // Units. Anything shorter is still a tap.
constexpr float kSettledDistance = 0.01f;

// Widgets of these names let a touch through to the world.
bool IsOverUI() {
    if (!UiKitHelper::IsPointerOnUI()) return false;
    const std::string& name = Stage::Instance().TouchTarget()->Name();
    return name != "list_tip" && name != "unclick" && name != "btn_empty";
}

// Gives units per pixel for a view size, to be multiplied by a pixel distance. At size 20 on a
// screen 1080 wide, 54 pixels make 1 unit, so the drag threshold is about 5.4 pixels.
float PixelsToUnits(float size) {
    return size / Screen::kWidth;
}

}  // namespace

void CameraBehaviour::OnCreate() {
    cam = Object().GetComponent<Camera>();
    // The plane of movement is fixed here, which is why InitEnvironment places the camera before
    // it adds this component.
    curPos = originPos = Object().Position();

    Listen(GamePlayMsg::NewEdge, {this, &CameraBehaviour::InitTarget});
    Listen(UICtrlMsg::MoveCamera, {this, &CameraBehaviour::OnMoveCamera});
    Listen(UICtrlMsg::CenterScreen, {this, &CameraBehaviour::OnCenterScreen});
    Listen(UICtrlMsg::HideBag, {this, [this] { TweenSize(originSize); }});
    Listen(UICtrlMsg::StartFollowCamera,
           {this, [this](const Payload& target) { followTrans = target.Get<Handle<SceneObject>>(); }});
    Listen(UICtrlMsg::FinishFollowCamera, {this, [this] { followTrans = nullptr; }});
}

void CameraBehaviour::OnDestroy() {
    StopListening();
    // The flag is static and outlives the camera, so a drag cut short here must not leave it set.
    LogicConst::isDraging = false;
}

void CameraBehaviour::InitTarget(const Payload& border) {
    const auto target = border.GetOr(Handle<SceneObject>());
    // A message without an object, or with fewer than four corners, leaves the present border as
    // it was.
    if (!target || target->ChildCount() < 4) return;
    const auto corner = [&](int index) { return target->Child(index)->Position(); };
    polygon = Polygon4({corner(0), corner(1), corner(2), corner(3)});
}

Vec3 CameraBehaviour::GetCameraPosByWorldPos(Vec3 point) const {
    const Vec3 forward = Object().Forward();
    return LinePlaneIntersection(point, forward, originPos, forward);
}

void CameraBehaviour::OnMoveCamera(const Payload& point) {
    if (!polygon) return;
    // The point shows above the middle, clear of the panel that asked.
    const float drop = Screen::kHeight / 3.8f * PixelsToUnits(targetSize);
    // Lowering the camera raises the point on screen. The drop is reckoned at targetSize because
    // the zoom started below ends there in the same time. On a 1080 by 1920 screen it is 1920 /
    // 3.8 * 14 / 1080, about 6.55 units.
    Tween::Move(Object(), GetCameraPosByWorldPos(point.Get<Vec3>()) - Object().Up() * drop, kTweenSeconds)
        .SetTarget(*this);
    TweenSize(targetSize);
}

void CameraBehaviour::OnCenterScreen(const Payload& point) {
    if (!polygon) return;
    Tween::Move(Object(), GetCameraPosByWorldPos(point.Get<Vec3>()), kTweenSeconds).SetTarget(*this).OnComplete([] {
        Send(UICtrlMsg::CenterScreenFinish);
    });
}

void CameraBehaviour::TweenSize(float size) {
    Tween::Value(cam->orthographicSize, size, kTweenSeconds,
                 {this, [this](float now) { cam->orthographicSize = now; }});
}

void CameraBehaviour::LateUpdate() {
    if (followTrans && polygon) Object().SetPosition(GetCameraPosByWorldPos(followTrans->Position()));

    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() != 2) lastPinchSpan_.reset();
    // The finger that is left after a pinch must not pick up the drag from before it.
    if (touches.size() != 1) isDownNotUI = false;

    if (touches.empty()) {
        LogicConst::isDraging = false;
    } else if (!LogicConst::isShowBag && !IsOverUI()) {
        // A single finger comes through here too; its amount is 0, so the size is merely clamped.
        Zoom(touches);
    }
    if (touches.size() != 1 || Drag(touches[0])) EaseToTarget();
}

void CameraBehaviour::Zoom(const std::vector<Touch>& touches) {
    float amount = 0;
    if (touches.size() == 2) {
        LogicConst::isDraging = true;
        if (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved) {
            const Vec2 apart = touches[1].position - touches[0].position;
            const float span = glm::dot(apart, apart);
            // The first moving frame has no earlier span and changes nothing. On a screen 1080
            // wide, fingers going from 400 to 500 pixels apart give (250000 - 160000) / 1080 *
            // 0.01, about 0.83, so size 20 becomes 19.17 and the view closes in.
            amount = (span - lastPinchSpan_.value_or(span)) / Screen::kWidth * 0.01f;
            lastPinchSpan_ = span;
        } else {
            lastPinchSpan_.reset();
        }
    }
    cam->orthographicSize = std::clamp(cam->orthographicSize - amount * zoomSpeed, minZoom, maxZoom);
}

bool CameraBehaviour::Drag(const Touch& touch) {
    if (touch.IsOver()) {
        LogicConst::isDraging = isDownNotUI = false;
        return true;
    }
    if (touch.phase == TouchPhase::Began) {
        isDownNotUI = !IsOverUI();
        lastMousePos = touch.position;
        curPos = Object().Position();
        return isDownNotUI;
    }
    // A touch that began on a widget never turns into a drag, even after it slides off.
    if (LogicConst::isGuiding || !isDownNotUI) return false;

    // Measured from where the press began, not from the last frame, so it is added to curPos and
    // no error builds up. The sign is reversed to make the ground follow the finger.
    const Vec2 screenOffset = (lastMousePos - touch.position) * PixelsToUnits(cam->orthographicSize);
    if (glm::length(screenOffset) >= kDragThreshold) LogicConst::isDraging = true;
    targetCamPos = GetCamPosByScreenOffset(screenOffset);
    return true;
}

void CameraBehaviour::EaseToTarget() {
    if (!targetCamPos) return;
    const Vec3 position = Object().Position();
    if (glm::distance(position, *targetCamPos) < kSettledDistance) return targetCamPos.reset();
    // Covers a share of what is left: at 60 frames a second, 10 / 60 or about a sixth. The cap of
    // 1 keeps a frame longer than 0.1 seconds from overshooting.
    Object().SetPosition(Lerp(position, *targetCamPos, std::min(Clock::DeltaTime() * speed, 1.f)));
}

std::optional<Vec3> CameraBehaviour::GetCamPosByScreenOffset(Vec2 offset) const {
    const Vec3 wanted = curPos + Object().Right() * offset.x + Object().Up() * offset.y;
    if (!polygon) return wanted;

    const Vec3 forward = Object().Forward();
    const Vec3 worldPos = polygon->GetPointByVerticalPoint(wanted, forward);
    if (polygon->IsInPolygon(worldPos)) return wanted;

    // Outside the border, the target comes from the side point found between the starting view and
    // the wanted one. Without such a point there is no target, and the camera stays put.
    const auto edge = polygon->GetSidePos(polygon->GetPointByVerticalPoint(originPos, forward), worldPos);
    return edge ? std::optional(GetCameraPosByWorldPos(*edge)) : std::nullopt;
}

void CameraSystem::InitEnvironment() {
    Camera& camera = *CameraMgr::Instance().mainCamera;
    camera.Object().SetLocalEulerAngles({35, -45, 0});
    camera.orthographicSize *= 3;
    // The camera sits at the ground marker itself, so the near plane lies behind it to keep what
    // is on that side in view.
    camera.nearClip = -300;
    camera.farClip = 300;
    camera.background = Color::FromRgb(0x84B42E);
    camera.cullingMask = 1 << GpDef::DefaultLayerMask | 1 << GpDef::GroundLayerMask | 1 << GpDef::ObstaclesLayerMask |
                         1 << GpDef::LightLayerMask;
    camera.allowMsaa = true;
    camera.Object().SetPosition(world.marketSys->Markers().groundPos);
    control = camera.Object().AddComponent<CameraBehaviour>();

    SceneObject& sun = GpUtil::CreateRoot(*world.otherRoot, "Light");
    sun.SetPosition({-150, 57, -130});
    sun.SetLocalEulerAngles({30, 45, 0});
    sun.AddComponent<Light>().cullingMask = 1 << GpDef::LightLayerMask;
}

void CameraSystem::Dispose() {
    if (control) control->Destroy();  // The camera is not the world's, and stays.
    WorldSystem::Dispose();
}

}  // namespace GamePlay
