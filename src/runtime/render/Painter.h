// Draws pictures, text and coloured triangles on a plane, y down. The canvas and the world's sprites both use it.
#pragma once

#include <span>
#include <string_view>

#include "runtime/render/Canvas.h"
#include "runtime/render/Gpu.h"

namespace Runtime {

class Painter {
public:
    Painter(Gpu& gpu, const Mat4& planeToClip) : toClip(planeToClip), gpu_(gpu) {}

    Mat4 toClip;
    float alpha = 1;
    bool greyed = false;
    bool additive = false;
    bool onTop = false;

    // Pixels of the target for one unit of the plane, along each of its axes.
    Vec2 Zoom() const;
    FlatVertex Vertex(Vec2 point, Color color, Vec2 uv = Atlas::kWhite) const;
    // `size` is how large the whole picture is shown.
    AtlasRegion Place(const Texture& texture, Vec2 size) const;

    void Quad(const AtlasRegion& region, const Rect& area, Color color, const Rect& part = {0, 0, 1, 1}) const;
    // The margins are shown at `marginScale` units to the pixel. Only the `shown` fraction, from the left, is drawn.
    void NineSlice(const Texture& texture, const Rect& area, const Insets& margins, float marginScale, Color color,
                   float shown = 1) const;
    // The glyphs are rasterised at `pixelSize`, and stretched if the text is shown at another.
    void Text(std::string_view text, Vec2 baseline, const TextStyle& style, float pixelSize) const;

private:
    Gpu& gpu_;
};

// What a flat renderer needs to draw itself.
struct FlatView {
    Painter painter;  // On the object's xy plane, in its units.
    Mat4 worldToClip;
    Mat4 objectToWorld;
    Vec3 right, up;  // The camera's, in the world.
    Vec3 shift;      // How far a canvas has moved the world to show it.
};

}  // namespace Runtime
