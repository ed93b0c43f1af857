// Cameras and the sun. The world is left-handed: x right, y up, and a camera looks along its own +z.
#pragma once

#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/render/Geometry.h"
#include "runtime/scene/Roster.h"

namespace Runtime {

class Canvas;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Enabled cameras draw over the whole screen in the order of their depth, lowest first.
class Camera : public Enlisted<Camera> {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // Half the height seen, in units.
    float fieldOfView = 60;      // Vertical, in degrees.
    float nearClip = 0.3f;       // May be negative when orthographic.
    float farClip = 1000;
    float depth = 0;
    int cullingMask = ~0;
    CameraClear clear = CameraClear::SolidColor;
    Color background{0, 0, 0, 1};
    bool allowMsaa = false;  // Heeded on graphics hardware only.
    // Drawn over what this camera shows. This is how the widget stage gets on screen.
    Delegate<void(Canvas&)> overlay;

    // The enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    static std::vector<Camera*> AllEnabled();  // In drawing order.

    float Aspect() const;
    Mat4 ViewProjection() const;
    bool Sees(const Bounds& worldBounds, int layer) const;

    // Screen points are pixels and viewport points fractions, both from the bottom left; z is the distance ahead.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;  // From the near plane.
};

// A directional light along its object's +z. It casts no shadows; layers that no light reaches get plain daylight.
class Light : public Enlisted<Light> {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    int cullingMask = ~0;
};

}  // namespace Runtime
