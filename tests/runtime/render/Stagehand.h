// Sets small scenes for the renderer's tests, and reads colours back from them.
#pragma once

#include "runtime/render/Camera.h"
#include "runtime/render/Display.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneTemplate.h"
#include "support/Testing.h"

namespace Testing {

inline constexpr Runtime::Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

// Looks along +z with the origin at pixel (360, 640), 100 pixels to the unit.
inline Runtime::Camera& FlatCamera() {
    auto& camera = Runtime::SceneObject::Create("Camera").AddComponent<Runtime::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 6.4f;
    camera.nearClip = -30;
    camera.farClip = 30;
    return camera;
}

inline Runtime::SceneObject& Cube(Runtime::Vec3 position, Runtime::Color color = kWhite) {
    auto& cube = Runtime::CreatePrimitive(Runtime::Primitive::Cube);
    cube.SetPosition(position);
    cube.GetComponent<Runtime::MeshRenderer>()->material.color = color;
    return cube;
}

// Names the colour of a pixel, in any light, by its strong channels: "r", "gb", "rgb"... or "" for a dark one.
inline std::string Hue(const Runtime::Bitmap& picture, int x, int y) {
    const Runtime::Color color = picture.At(x, y);
    return std::string(color.r > 0.6f ? "r" : "") + (color.g > 0.6f ? "g" : "") + (color.b > 0.6f ? "b" : "");
}

// 100 pixels square: red above left, green above right, blue below.
inline std::shared_ptr<Runtime::Texture> Swatch() {
    Runtime::Bitmap pixels(100, 100);
    for (int i = 0; i < 100 * 100; ++i) {
        pixels.rgba[4 * i + (i / 100 >= 50 ? 2 : i % 100 / 50)] = pixels.rgba[4 * i + 3] = 255;
    }
    return Runtime::Texture::FromEncoded(pixels.EncodePng());
}

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 2e-3f;
}

}  // namespace Testing
