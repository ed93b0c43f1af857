/*
 * Builds the camera rig under one root object, converts points between the world, the screen and
 * the UI stage, and shakes or resizes the view of the main camera. Each camera of the rig hangs on
 * a holder that carries its place, which leaves the camera's own local position free for the
 * shake. Init creates the root before the cameras because the holders are attached to it.
 * WorldSpaceMgr keeps a separate root for objects placed in the world.
 */
#include "framework/engine/CameraMgr.h"

#include "framework/core/messages/AppMsg.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/core/pointer/EventUtil.h"
#include "framework/engine/EngineConst.h"
#include "framework/engine/ScreenAdaptation.h"
#include "framework/utils/EngineUtil.h"
#include "runtime/base/Random.h"
#include "runtime/render/Screen.h"
#include "runtime/tween/Tween.h"
#include "runtime/widgets/Stage.h"

namespace Corvel {
namespace {

constexpr float kShakeSeconds = 1;
constexpr float kShakeStrength = 0.2f;
constexpr int kShakeSwings = 100;
constexpr float kShakeRandomness = 90;  // Degrees that a swing may be off the opposite of the last.

SceneObject& CreateHolder(std::string name, Vec3 position) {
    SceneObject& holder = SceneObject::Create(std::move(name), AppObjConst::CameraGo.Get());
    holder.SetLocalPosition(position);
    return holder;
}

Camera& CreateFittedCamera(const std::string& name, Vec3 position, std::string_view layer, bool isOrthographic) {
    // The holder is named after the camera, so "MainCamera" hangs under "MainCameraPos".
    SceneObject& object = SceneObject::Create(name, &CreateHolder(name + "Pos", position));
    Camera& camera = CameraMgr::CreateCamera(object, LayerMaskUtil::Get(layer));
    auto& adaptive = object.AddComponent<CameraAdaptive>();
    adaptive.isOrthographic = isOrthographic;
    adaptive.DoAdaptive();
    return camera;
}

// Offsets that swing to and fro and die away, from rest to rest.
std::vector<Vec3> ShakePath() {
    RandomSource dice;
    std::vector<Vec3> path{Vec3(0)};
    float angle = dice.Range(0.f, 360.f);
    for (int swing = 0; swing < kShakeSwings; ++swing) {
        // Half a turn sends the swing back the other way, and the random part keeps it off a
        // straight line. From 30 degrees a draw of -20 leads to 190. The angle may grow past 360,
        // as only its direction counts.
        angle += 180 + dice.Range(-kShakeRandomness, kShakeRandomness);
        // The reach falls evenly: swing 0 gets 0.2 * 99 / 99 = 0.2, and swing 99 gets 0. The path
        // therefore has 101 points and ends at rest.
        const float reach = kShakeStrength * static_cast<float>(kShakeSwings - 1 - swing) / (kShakeSwings - 1);
        // The turn about y gives the swing some depth as well, without changing its length.
        path.push_back(FromEuler({0, dice.Range(-kShakeRandomness, kShakeRandomness), angle}) * kRight * reach);
    }
    return path;
}

}  // namespace

void CameraMgr::Init() {
    InitCameraMgr();
    CreateMainCamera();
    CreateUiStageCamera();
}

void CameraMgr::Dispose() {
    EngineUtil::Destroy(AppObjConst::CameraGo);
    BaseMgr::Dispose();
}

void CameraMgr::InitCameraMgr() {
    AppObjConst::CameraGo = SceneObject::Create(AppObjConst::CameraGoName);
}

void CameraMgr::CreateMainCamera() {
    mainCamera = CreateFittedCamera("MainCamera", CameraConst::MainCameraPos, LayerMaskConst::Default_Name, true);
    // This replaces the DepthOnly that CreateCamera sets. The main camera wipes the picture with
    // its colour, while a DepthOnly camera leaves the colours already drawn.
    mainCamera->clear = CameraClear::SolidColor;
    mainCameraGo = mainCamera->Object();
    mainCameraGo->SetTag("MainCamera");
}

void CameraMgr::CreateUiStageCamera() {
    // This camera belongs to the Stage; it is only given a depth and moved into the rig here.
    uiStageCamera = Stage::Instance().StageCamera();
    uiStageCamera->depth = CameraConst::UICameraDepth;
    uiStageCameraGo = uiStageCamera->Object();
    uiStageCameraGo->SetParent(&CreateHolder("StageCameraPos", CameraConst::UICameraPos), false);
}

void CameraMgr::CreateUICamera() {
    uiCamera = CreateFittedCamera("UICamera", CameraConst::UICameraPos, LayerMaskConst::UI_Name, true);
    uiCamera->depth = CameraConst::UICameraDepth;
    uiCameraGo = uiCamera->Object();
}

Camera& CameraMgr::CreateOtherCamera(Vec3 position, Vec3 rotation) {
    otherCamera = CreateFittedCamera("OtherCamera", position, LayerMaskConst::Default_Name, false);
    otherCameraGo = otherCamera->Object();
    // The rotation goes on the holder, which already carries the position, so the camera's own
    // transform is left alone.
    otherCameraGo->Parent()->SetLocalEulerAngles(rotation);
    return *otherCamera;
}

Camera& CameraMgr::CreateCamera(SceneObject& cameraGo, int cullingMask) {
    Camera& camera = cameraGo.AddComponent<Camera>();
    camera.clear = CameraClear::DepthOnly;
    camera.background = {0, 0, 0, 1};
    camera.cullingMask = cullingMask;
    // In an orthographic view the negative near plane also takes in things up to 30 units behind
    // the camera.
    camera.nearClip = -30;
    camera.farClip = 30;
    camera.depth = CameraConst::MainDepth;
    camera.allowMsaa = false;
    return camera;
}

Vec2 CameraMgr::WorldPosToUiPos(Vec3 worldPos) const {
    // The camera and the stage count screen height from opposite edges, hence the flip between
    // them. UiPosToWorldPos takes the same steps in reverse.
    return Stage::Instance().Root().ScreenToLocal(Screen::FlipY(mainCamera->WorldToScreenPoint(worldPos)));
}

Vec3 CameraMgr::UiPosToWorldPos(Vec3 uiPos) const {
    return ScreenPosToWorldPos(Vec3(Screen::FlipY(Stage::Instance().Root().LocalToScreen(uiPos)), 0));
}

Vec2 CameraMgr::GetCameraScreenHalfSize(const Camera& camera) {
    // The orthographic size is half the height of the view, so a size of 5 with an aspect of 2
    // gives 10 by 5.
    return {camera.orthographicSize * camera.Aspect(), camera.orthographicSize};
}

bool CameraMgr::IsPointInViewport(const Camera* /*camera*/, Vec3 pos) const {
    const Vec3 point = mainCamera->WorldToViewportPoint(pos);
    // Points exactly on the edge count as inside, and depth plays no part in the test.
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

void CameraMgr::SetWorldRaycasterEnabled(bool enabled) {
    isEnabledWorldRaycast = enabled;
    // Windows still close at shutdown, after the rig has gone.
    if (mainCamera) EventUtil::Set2DRaycasterEnabled(*mainCamera, enabled);
    // Listeners are told even when the camera has gone or the value is the same as before.
    AppDispatcher::Instance().Dispatch(AppMsg::WorldRaycast_EnableChange, enabled);
}

void CameraMgr::ShakeMainCamera() {
    // The flag is read and set in one step, and a call during a shake is dropped. Otherwise a
    // position in mid-swing would be taken for home, and the camera would settle in the wrong
    // place.
    if (std::exchange(isMainCameraShakeing, true)) return;
    const Vec3 home = mainCameraGo->LocalPosition();
    const auto swing = [this, home, path = ShakePath()](float step) {
        // A step of 37.25 lies a quarter of the way from path[37] to path[38]. At the final step
        // of 100 the index is held at 99, so that path[index + 1] is still the last point.
        const int index = std::min(static_cast<int>(step), kShakeSwings - 1);
        mainCameraGo->SetLocalPosition(home + Lerp(path[index], path[index + 1], step - index));
    };
    const auto settle = [this, home] {
        isMainCameraShakeing = false;
        mainCameraGo->SetLocalPosition(home);
    };
    // The value counts swings, and linear easing gives each the same time: 1 second over 100
    // swings is 10 ms each. The fading comes from the path alone.
    Tween::Value(0.f, kShakeSwings, kShakeSeconds, {this, swing})
        .SetEase(Ease::Linear)
        .SetTarget(*mainCameraGo)
        .OnComplete({this, settle});
}

void CameraMgr::PanningFarGamePlayCamera() {
    mainCamera->orthographicSize = ScreenConst::OrthographicSize_1280H;
}

void CameraMgr::PanningNearGamePlayCamera() {
    // The tween starts from the size the camera has at the moment of the call, so the view does
    // not jump at the start.
    Camera& camera = *mainCamera;
    const auto resize = [&camera](float size) { camera.orthographicSize = size; };
    Tween::Value(camera.orthographicSize, ScreenConst::OrthographicSize_1280H, 0.8f, {&camera, resize})
        .SetEase(Ease::InSine);
}

void WorldSpaceMgr::Init() {
    // The shared constant and the member refer to the same object; OnDestroy reaches it through
    // the member.
    AppObjConst::WorldSpaceGo = root_ = SceneObject::Create(AppObjConst::WorldSpaceGoName);
}

void WorldSpaceMgr::OnDestroy() {
    BaseComponentMgr::OnDestroy();
    EngineUtil::Destroy(root_);
}

void WorldSpaceMgr::In(SceneObject& object) {
    object.SetParent(root_.Get(), false);
}

void WorldSpaceMgr::SetWorldMaskActive(bool value) {
    // Without a mask the call does nothing, and the value is not remembered.
    if (worldMask) worldMask->SetActive(value);
}

}  // namespace Corvel
