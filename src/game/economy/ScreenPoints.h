// Between points of the market and points of the interface, as the main camera sees them now.
#pragma once

#include "framework/engine/CameraMgr.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"

namespace ProjectApp {

inline Vec2 WorldToUI(Vec3 point) {
    return Screen::FlipY(Vec2(CameraMgr::Instance().mainCamera->WorldToScreenPoint(point)));
}

// One of the world points that are seen there.
inline Vec3 UIToWorld(Vec2 point) {
    return CameraMgr::Instance().mainCamera->ScreenToWorldPoint(Vec3(Screen::FlipY(point), 0));
}

}  // namespace ProjectApp
