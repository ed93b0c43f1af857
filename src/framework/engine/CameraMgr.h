// The camera rig, conversions between world, screen and interface, and the root for world-space objects.
#pragma once

#include "framework/core/managers/Managers.h"
#include "framework/engine/ScreenConst.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {

namespace CameraConst {
inline constexpr int MainDepth = 0;
inline constexpr int UICameraDepth = 10;
inline constexpr int CameraZPos = 0;
inline constexpr int CameraPosValue = 100;
inline constexpr int UICameraPosValue = 10000;
inline const Vec3 MainCameraPos{CameraPosValue, CameraPosValue, CameraZPos};
inline const Vec3 UICameraPos{UICameraPosValue, UICameraPosValue, CameraZPos};
}  // namespace CameraConst

// Screen points count from the bottom left and interface points from the top left.
class CameraMgr : public BaseMgr<CameraMgr> {
public:
    Handle<SceneObject> mainCameraGo, uiStageCameraGo, uiCameraGo, otherCameraGo;
    Handle<Camera> mainCamera, uiStageCamera, uiCamera, otherCamera;
    bool isEnabledWorldRaycast = false;
    bool isMainCameraShakeing = false;

    void Init() override;
    void Dispose() override;

    // These two are not part of the rig until someone asks for them.
    void CreateUICamera();
    Camera& CreateOtherCamera(Vec3 position, Vec3 rotation);
    static Camera& CreateCamera(SceneObject& cameraGo, int cullingMask);

    Vec2 WorldPosToUiPos(Vec3 worldPos) const;
    Vec3 UiPosToWorldPos(Vec3 uiPos) const;
    Vec3 ScreenPosToWorldPos(Vec3 screenPos) const { return mainCamera->ScreenToWorldPoint(screenPos); }
    Vec2 ScreenPosToWorldPosV2(Vec3 screenPos) const { return ScreenPosToWorldPos(screenPos); }
    Vec3 UIWorldCameraPosToViewportPoint(Vec3 pos) const { return uiCamera->WorldToViewportPoint(pos); }
    static Vec2 GetCameraScreenHalfSize(const Camera& camera);
    // Always of the main camera's view, edges included.
    bool IsPointInViewport(const Camera* camera, Vec3 pos) const;

    // Switches the 2D ray casts only; the world sees to its own 3D ones.
    void SetWorldRaycasterEnabled(bool enabled);

    // Ignored while a shake runs.
    void ShakeMainCamera();
    void PanningFarGamePlayCamera();
    void PanningNearGamePlayCamera();

private:
    void InitCameraMgr();
    void CreateMainCamera();
    void CreateUiStageCamera();
};

class WorldSpaceMgr : public BaseComponentMgr<WorldSpaceMgr> {
public:
    Handle<SceneObject> worldMask;  // For a game to supply.

    void Init() override;
    void OnDestroy() override;

    void In(SceneObject& object);
    void InitWorldMask() {}
    void SetWorldMaskActive(bool value);

private:
    Handle<SceneObject> root_;
};

}  // namespace Corvel
