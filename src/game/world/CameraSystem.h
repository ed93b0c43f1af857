// The view of the market: its set-up and light, dragging and zooming, and the moves that windows ask for.
#pragma once

#include "game/world/GpUtil.h"
#include "game/world/Polygon4.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"

namespace GamePlay {

// Until the market has sent its border, drags are not clamped and requests to follow, move or centre do nothing.
class CameraBehaviour final : public Component, private Subscriber {
public:
    static constexpr float targetSize = 14;  // Orthographic sizes.
    static constexpr float originSize = 20;
    static constexpr float minZoom = 10;
    static constexpr float maxZoom = 30;
    static constexpr float zoomSpeed = 1;
    static constexpr float speed = 10;  // Of the easing after a drag.

    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The position from which the camera looks straight at the point.
    Vec3 GetCameraPosByWorldPos(Vec3 point) const;

private:
    void InitTarget(const Payload& border);
    void OnMoveCamera(const Payload& point);
    void OnCenterScreen(const Payload& point);
    void TweenSize(float size);

    void Zoom(const std::vector<Touch>& touches);
    // False when the camera is to stand still in this frame.
    bool Drag(const Touch& touch);
    void EaseToTarget();
    std::optional<Vec3> GetCamPosByScreenOffset(Vec2 offset) const;

    Handle<Camera> cam;
    Vec3 originPos{0};  // Every position it takes lies in the plane through this one, across the view.
    std::optional<Polygon4> polygon;
    Handle<SceneObject> followTrans;

    bool isDownNotUI = false;
    Vec3 curPos{0};  // The camera and the pointer when the drag began.
    Vec2 lastMousePos{0};
    std::optional<Vec3> targetCamPos;
    std::optional<float> lastPinchSpan_;  // The squared distance between the fingers.
};

class CameraSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void InitEnvironment();
    void Dispose() override;

    Handle<CameraBehaviour> control;
};

}  // namespace GamePlay
