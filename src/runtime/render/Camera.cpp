/*
 * Converts between world space, clip space and the screen for a camera, and picks which cameras
 * draw. HalfView holds the lens arithmetic that the point conversions and the orthographic
 * projection share, so a point taken to the screen and back returns to its place. Matrices are
 * rebuilt from the object's position and rotation on each call.
 */
#include "runtime/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "runtime/render/Screen.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

constexpr Vec3 kScreenScale{Screen::kWidth, Screen::kHeight, 1};

// Half of what the camera sees, in units, at a distance ahead of it.
Vec2 HalfView(const Camera& camera, float distance) {
    const float height =
        camera.orthographic ? camera.orthographicSize : distance * std::tan(glm::radians(camera.fieldOfView) / 2);
    return {height * camera.Aspect(), height};
}

}  // namespace

Camera* Camera::Main() {
    const auto found =
        std::ranges::find_if(Running(), [](Camera* camera) { return camera->Object().Tag() == "MainCamera"; });
    return found == Running().end() ? nullptr : *found;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> cameras = Running();
    // Stable, so cameras of equal depth keep the order they have in Running().
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    return cameras;
}

float Camera::Aspect() const {
    return kScreenScale.x / kScreenScale.y;
}

Mat4 Camera::ViewProjection() const {
    const Mat4 view = glm::translate(glm::mat4_cast(glm::inverse(Object().Rotation())), -Object().Position());
    if (!orthographic) {
        // A near plane at 0 would flatten all depths to one value, hence the floor.
        return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), std::max(nearClip, 0.01f), farClip) * view;
    }
    const Vec2 half = HalfView(*this, 0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip) * view;
}

bool Camera::Sees(const Bounds& worldBounds, int layer) const {
    return IsInMask(layer, cullingMask) && worldBounds.Touches(ViewProjection());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = glm::inverse(Object().Rotation()) * (world - Object().Position());
    const Vec2 half = HalfView(*this, local.z);
    // In perspective, distance 0 leaves no view size to divide by, so the point lands in the
    // centre. Behind the camera the half view is negative and mirrors the point; a z below 0
    // tells.
    return {half.y == 0 ? Vec2(0.5f) : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToViewportPoint(world) * kScreenScale;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 across = (Vec2(screen / kScreenScale) * 2.0f - 1.0f) * HalfView(*this, screen.z);
    return Object().Position() + Object().Rotation() * Vec3(across, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    if (orthographic) return {ScreenToWorldPoint({screen, nearClip}), Object().Forward()};
    // Aims through the point one unit ahead: with a near plane at 0 the start is the camera's own
    // position and gives no direction.
    return {ScreenToWorldPoint({screen, std::max(nearClip, 0.0f)}),
            Normalized(ScreenToWorldPoint({screen, 1}) - Object().Position())};
}

}  // namespace Runtime
