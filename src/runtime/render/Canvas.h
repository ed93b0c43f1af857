// Batched 2D drawing on the 720 x 1280 screen, origin top left, y down. Later calls cover earlier ones.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/base/Math.h"
#include "runtime/render/Font.h"
#include "runtime/render/Texture.h"

namespace Runtime {

class Gpu;
class SceneObject;

// Maps a point p to x * p.x + y * p.y + origin.
struct Transform2D {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    // Scales, then turns clockwise, then moves.
    static Transform2D From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});

    Vec2 Apply(Vec2 point) const { return x * point.x + y * point.y + origin; }
    Transform2D Inverse() const;  // A flattened transform's inverse sends every point far away.
    // `inner` first, then this one.
    Transform2D operator*(const Transform2D& inner) const;
};

struct ShapeStyle {
    Color fill{1, 1, 1, 1};
    std::optional<Color> fillBottom;  // Makes the fill a vertical gradient.
    Color border{0, 0, 0, 0};
    float borderWidth = 0;  // Inside the shape's edge.
    float softness = 0;     // Blurs the edge over this many pixels, for shadows and glows.
};

struct TextStyle {
    const Font* font = nullptr;  // The default font when null.
    float size = 24;
    Color color{1, 1, 1, 1};
    float outline = 0;  // Pixels, outside the letters.
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0, 0};  // The shadow has the outline's colour and width.
    float letterSpacing = 0;
};

class Canvas {
public:
    // What applies to everything drawn. A widget keeps a copy, changes it, draws, and puts the copy back.
    struct State {
        Transform2D transform;
        float alpha = 1;
        bool greyed = false;
        bool additive = false;
    };
    State state;

    explicit Canvas(Gpu& gpu) : gpu_(gpu) {}

    // Clips to the screen-aligned box around `area`, within the current clip. Each change costs a draw call.
    void PushClip(const Rect& area);
    void PopClip();
    bool IsClippedOut(const Rect& area) const;

    void DrawImage(const Texture& texture, const Rect& area, Color tint = {1, 1, 1, 1});
    // `part` is in fractions of the picture: {0, 0, 0.5, 1} is its left half.
    void DrawImagePart(const Texture& texture, const Rect& area, const Rect& part, Color tint = {1, 1, 1, 1});
    void DrawNineSlice(const Texture& texture, const Rect& area, const Insets& margins, Color tint = {1, 1, 1, 1});
    // The sector that starts at `startDegrees` (0 is up) and sweeps clockwise, or the other way when negative.
    void DrawImageRadial(const Texture& texture, const Rect& area, float startDegrees, float sweepDegrees,
                         Color tint = {1, 1, 1, 1});

    void FillRect(const Rect& area, Color color);  // Hard edges; the cheapest way to cover the screen.
    void DrawRoundedRect(const Rect& area, float radius, const ShapeStyle& style);
    void DrawEllipse(const Rect& area, const ShapeStyle& style);
    // A sector of the ellipse, as DrawImageRadial counts it; a ring when `thickness` is above 0.
    void DrawSector(const Rect& area, float startDegrees, float sweepDegrees, Color color, float thickness = 0);

    // One line, from the left end of its baseline.
    void DrawText(std::string_view text, Vec2 baseline, const TextStyle& style);

    // Draws `root` and its active descendants, whatever their layer, as seen along +z: one unit is one pixel (scale the
    // root by 100), and the origin of the root's parent is the transform's. Keep them on a layer that no camera shows.
    void DrawObject(SceneObject& root);

private:
    Rect ScreenBox(const Rect& area) const;

    Gpu& gpu_;
    std::vector<Rect> clips_;
};

}  // namespace Runtime
