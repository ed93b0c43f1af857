// Gathers what a view shows, culls it, and draws it in as few calls as it can.
#pragma once

#include "runtime/render/Gpu.h"

namespace Runtime {

class SceneObject;

// Every enabled camera in turn, each with its overlay.
void DrawCameras(Gpu& gpu);

struct CanvasPlacement {
    Vec3 shift{0, 0, 0};
    float alpha = 1;
    bool greyed = false;
};

void DrawOnCanvas(Gpu& gpu, SceneObject& root, const Mat4& parentToClip, const CanvasPlacement& placement);

}  // namespace Runtime
