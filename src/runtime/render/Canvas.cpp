/*
 * Turns 2D drawing calls into textured or plain triangles for the Gpu. Each call builds a
 * short-lived Painter from the current state, so a change of state affects later calls only.
 * Pictures and text go through the Painter, while smooth shapes are built here as Bands of
 * concentric lines and sent with DrawFlat. Clips live on a stack beside the state, so each
 * PushClip needs its own PopClip.
 */
#include "runtime/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Painter.h"
#include "runtime/render/SceneDrawing.h"
#include "runtime/render/Screen.h"

namespace Runtime {
namespace {

constexpr Vec2 kScreenSize{Screen::kWidth, Screen::kHeight};
constexpr float kLargeShapePixels = 60000;
constexpr float kObjectDepthRange = 4000;

// Clockwise from straight up.
Vec2 Heading(float degrees) {
    return {std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees))};
}

// Scales by 2 / 720 and -2 / 1280, then shifts by (-1, 1), which also turns y upwards: the
// screen's middle, (360, 640), becomes (1, -1) + (-1, 1) = (0, 0). Depth is divided by 4000 so
// that objects with some thickness stay within the clip range.
Mat4 ToClip(const Transform2D& transform) {
    const Vec2 scale = Vec2(2, -2) / kScreenSize;
    return {Vec4(transform.x * scale, 0, 0), Vec4(transform.y * scale, 0, 0), Vec4(0, 0, 1 / kObjectDepthRange, 0),
            Vec4(transform.origin * scale + Vec2(-1, 1), 0, 1)};
}

Painter PainterFor(Gpu& gpu, const Canvas::State& state) {
    Painter painter(gpu, ToClip(state.transform));
    painter.alpha = state.alpha;
    painter.greyed = state.greyed;
    painter.additive = state.additive;
    return painter;
}

// Compares the area as zoomed with the limit: 300 x 200 is exactly 60000 and still takes any page,
// 300 x 201 takes none.
unsigned PlainPage(const Painter& painter, const Rect& area) {
    const Vec2 pixels = painter.Zoom() * area.Size();
    return pixels.x * pixels.y > kLargeShapePixels ? Gpu::kNoPage : Gpu::kAnyPage;
}

// The length of one pixel in the shape's own units, averaged over both axes: 0.5 at zoom 2. The
// floor keeps a shape shrunk to nothing from dividing by zero.
float OnePixel(const Painter& painter) {
    const Vec2 zoom = painter.Zoom();
    return 2 / std::max(zoom.x + zoom.y, 0.01f);
}

Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Triangles between concentric lines of equally many points. Edges are smoothed by a line that has faded to nothing.
class Bands {
public:
    explicit Bands(std::uint32_t pointsPerLine) : length_(pointsPerLine) {}

    std::vector<FlatVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Lines must be complete and added from the outside in or the reverse, since each is joined to
    // the next one stored. A closed line wraps its last point to its first; an open one stops one
    // short.
    void JoinLines(bool closed) {
        for (std::uint32_t line = 0; line + length_ < vertices.size(); line += length_) {
            for (std::uint32_t i = 0; i < (closed ? length_ : length_ - 1); ++i) {
                const std::uint32_t a = line + i, b = line + (i + 1) % length_;
                indices.insert(indices.end(), {a, b, a + length_, a + length_, b, b + length_});
            }
        }
    }

    // In level strips, which rasterise faster than a fan's slivers.
    void FillLastLine() {
        // Walks from both ends towards the middle, so the line must run symmetrically, with its
        // first and last points level. With 8 points the strips are 0-1-7-6, 1-2-6-5 and 2-3-5-4.
        const auto end = static_cast<std::uint32_t>(vertices.size());
        for (std::uint32_t a = end - length_, b = end - 1; a + 1 < b; ++a, --b) {
            indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b - 1});
        }
    }

private:
    std::uint32_t length_;
};

// A rectangle whose corners are quarter ellipses of these radii.
void DrawRounded(Gpu& gpu, const Painter& painter, const Rect& area, Vec2 radii, const ShapeStyle& style) {
    // Written as a negation so that NaN sizes are turned away too.
    if (!(area.width > 0 && area.height > 0)) return;
    const Vec2 half = area.Size() * 0.5f, center = area.Center();
    const float pixel = OnePixel(painter), blur = std::max(style.softness, pixel) / 2;
    const float arcPixels = std::min((std::max(radii.x, radii.y) + blur) / pixel, 1000.0f);
    // Steps per corner grow with the root of the radius: 100 pixels give 12, and from about 400 on
    // it stays at 24.
    const int steps = std::clamp(static_cast<int>(std::sqrt(arcPixels) * 1.2f), 1, 24);

    Bands bands(4 * (steps + 1));
    // Adds one line, `inset` units inside the edge, or outside it when negative. Corner radii
    // shrink along with the inset, so arcs keep their centre: half size 50 x 20 and radius 10 at
    // inset 4 give reach 46 x 16 and radius 6, still centred 40 x 10 out. Clamping at 0 lets deep
    // lines collapse instead of crossing over.
    const auto addLine = [&](float inset, bool onBorder, float alpha) {
        const Vec2 reach = glm::max(half - inset, Vec2(0));
        const Vec2 round = glm::min(glm::max(radii - inset, Vec2(0)), reach);
        constexpr Vec2 kQuarters[] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        for (int quarter = 0; quarter < 4; ++quarter) {
            for (int step = 0; step <= steps; ++step) {
                const Vec2 heading = Heading(90.0f * (quarter + static_cast<float>(step) / steps));
                const Vec2 point = center + kQuarters[quarter] * (reach - round) + heading * round;
                const float down = std::clamp((point.y - area.y) / area.height, 0.0f, 1.0f);
                const Color fill = style.fillBottom ? Lerp(style.fill, *style.fillBottom, down) : style.fill;
                bands.vertices.push_back(painter.Vertex(point, Faded(onBorder ? style.border : fill, alpha)));
            }
        }
    };

    const bool hasBorder = style.borderWidth > 0 && style.border.a > 0;
    addLine(-blur, hasBorder, 0);
    if (style.softness > 4 * pixel) {  // An S-shaped fade, where a straight one would show its ends.
        addLine(-blur / 2, hasBorder, 0.14f);
        addLine(blur / 2, hasBorder, 0.86f);
    }
    addLine(blur, hasBorder, 1);
    if (hasBorder) {
        // Border and fill meet in two lines one pixel apart, which smooths the change of colour.
        // For width 3, pixel 1 and no softness the insets are -0.5, 0.5, 2.5 and 3.5. Neither may
        // lie outside the solid edge at `blur`, or the lines would fold back.
        addLine(std::max(style.borderWidth - pixel / 2, blur), true, 1);
        addLine(std::max(style.borderWidth + pixel / 2, blur), false, 1);
    }
    bands.JoinLines(true);
    if (style.fill.a > 0 || style.fillBottom) bands.FillLastLine();
    gpu.DrawFlat(PlainPage(painter, area), bands.vertices, bands.indices);
}

}  // namespace

Transform2D Transform2D::From(Vec2 position, float degrees, Vec2 scale) {
    // Unturned axes must be exact: DrawText compares them with (1, 0) and (0, 1), and the sine and
    // cosine would leave a tiny remainder.
    const Vec2 x = degrees == 0 ? Vec2(1, 0) : Heading(degrees + 90);
    return {x * scale.x, Vec2(-x.y, x.x) * scale.y, position};
}

Transform2D Transform2D::Inverse() const {
    const float area = x.x * y.y - x.y * y.x;
    if (area == 0) return {{0, 0}, {0, 0}, {1e30f, 1e30f}};
    Transform2D inverse{Vec2(y.y, -x.y) / area, Vec2(-y.x, x.x) / area, {0, 0}};
    // Apply must still see a zero origin here, so that it uses the inverted axes alone.
    inverse.origin = -inverse.Apply(origin);
    return inverse;
}

Transform2D Transform2D::operator*(const Transform2D& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, Apply(inner.origin)};
}

// The part of the area's box that lies within the current clip.
Rect Canvas::ScreenBox(const Rect& area) const {
    Bounds box;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        box.Include(Vec3(state.transform.Apply(area.Min() + area.Size() * corner), 0));
    }
    const Rect clip = clips_.empty() ? Rect{0, 0, kScreenSize.x, kScreenSize.y} : clips_.back();
    // The high corner is clamped from the low one up, so the size can't go negative. An area
    // wholly to the right, at x 800 to 900, gives 720 for both and a width of 0, which
    // IsClippedOut looks for.
    const Vec2 low = glm::clamp(Vec2(box.min), clip.Min(), clip.Max());
    const Vec2 high = glm::clamp(Vec2(box.max), low, clip.Max());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Canvas::PushClip(const Rect& area) {
    // What is stored is already cut to the clip below it, so the top entry alone is the whole clip
    // and popping restores the previous one.
    clips_.push_back(ScreenBox(area));
    gpu_.SetClip(clips_.back());
}

void Canvas::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    gpu_.SetClip(clips_.empty() ? std::nullopt : std::optional(clips_.back()));
}

bool Canvas::IsClippedOut(const Rect& area) const {
    const Rect box = ScreenBox(area);
    return box.width <= 0 || box.height <= 0;
}

void Canvas::DrawImage(const Texture& texture, const Rect& area, Color tint) {
    DrawImagePart(texture, area, {0, 0, 1, 1}, tint);
}

void Canvas::DrawImagePart(const Texture& texture, const Rect& area, const Rect& part, Color tint) {
    if (part.width == 0 || part.height == 0 || IsClippedOut(area)) return;
    const Painter painter = PainterFor(gpu_, state);
    // Place gets the size the whole picture would have at this scale: the left half shown at 100 x
    // 200 means a picture of 200 x 200.
    painter.Quad(painter.Place(texture, area.Size() / part.Size()), area, tint, part);
}

void Canvas::DrawNineSlice(const Texture& texture, const Rect& area, const Insets& margins, Color tint) {
    if (!IsClippedOut(area)) PainterFor(gpu_, state).NineSlice(texture, area, margins, 1, tint);
}

void Canvas::DrawImageRadial(const Texture& texture, const Rect& area, float startDegrees, float sweepDegrees,
                             Color tint) {
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    // A backward sweep becomes a forward one from its far end: start 0 and sweep -90 run from -90
    // to 0.
    const float from = std::fmod(std::min(startDegrees, startDegrees + sweep), 360.0f), to = from + std::abs(sweep);
    if (!(to > from)) return;
    const Painter painter = PainterFor(gpu_, state);
    const AtlasRegion region = painter.Place(texture, area.Size());
    std::vector<FlatVertex> fan;
    const auto add = [&](Vec2 at) {
        fan.push_back(painter.Vertex(area.Min() + area.Size() * at, tint, region.At(at)));
    };
    const auto addEdge = [&](float degrees) {
        const Vec2 heading = Heading(degrees);
        // Dividing by the larger component pushes the heading out to the edge of the unit square,
        // so 45 degrees hits the top right corner, (1, 0), whatever the area's proportions.
        add(0.5f + heading * (0.5f / std::max(std::abs(heading.x), std::abs(heading.y))));
    };

    add({0.5f, 0.5f});
    addEdge(from);
    // Corners lie at 45 degrees plus multiples of 90, and without a point at each one passed the
    // fan would cut it off. This starts at the first one after `from`: for -90 that is -45.
    for (float corner = std::floor((from + 45) / 90) * 90 + 45; corner < to; corner += 90) addEdge(corner);
    addEdge(to);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 2; i < fan.size(); ++i) indices.insert(indices.end(), {0, i - 1, i});
    gpu_.DrawFlat(region.page, fan, indices);
}

void Canvas::FillRect(const Rect& area, Color color) {
    if (color.a <= 0) return;
    const Painter painter = PainterFor(gpu_, state);
    // A span of zero makes all four corners sample the same white spot.
    painter.Quad({PlainPage(painter, area), Atlas::kWhite, {0, 0}}, area, color);
}

void Canvas::DrawRoundedRect(const Rect& area, float radius, const ShapeStyle& style) {
    // Limits the radius to half the shorter side: 200 x 40 with radius 100 gets 20, a pill.
    const float largest = std::min(area.width, area.height) / 2;
    DrawRounded(gpu_, PainterFor(gpu_, state), area, Vec2(std::max(std::min(radius, largest), 0.0f)), style);
}

void Canvas::DrawEllipse(const Rect& area, const ShapeStyle& style) {
    DrawRounded(gpu_, PainterFor(gpu_, state), area, area.Size() * 0.5f, style);
}

void Canvas::DrawSector(const Rect& area, float startDegrees, float sweepDegrees, Color color, float thickness) {
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    if (!(std::abs(sweep) > 0)) return;
    const Painter painter = PainterFor(gpu_, state);
    const Vec2 half = area.Size() * 0.5f, center = area.Center();
    // Without a thickness the inner lines are inset by at least the larger half size, so they
    // collapse onto the centre and the sector is filled.
    const float blur = OnePixel(painter) / 2, inner = thickness > 0 ? thickness : std::max(half.x, half.y) + blur;
    const int steps = static_cast<int>(std::abs(sweep) / 6) + 1;

    Bands bands(steps + 1);
    // Each pair is an inset and its alpha: the colour rises over one pixel at the outer edge and
    // falls over one at the inner. The straight ends are not smoothed.
    for (const Vec2 line : {Vec2(-blur, 0), Vec2(blur, 1), Vec2(inner - blur, 1), Vec2(inner + blur, 0)}) {
        for (int step = 0; step <= steps; ++step) {
            const Vec2 offset = Heading(startDegrees + sweep * step / steps) * glm::max(half - line.x, Vec2(0));
            bands.vertices.push_back(painter.Vertex(center + offset, Faded(color, line.y)));
        }
    }
    bands.JoinLines(false);
    gpu_.DrawFlat(Gpu::kAnyPage, bands.vertices, bands.indices);
}

void Canvas::DrawText(std::string_view text, Vec2 baseline, const TextStyle& style) {
    const float pixelRatio = gpu_.TargetSize().y / kScreenSize.y;
    State placed = state;
    placed.transform.origin = state.transform.Apply(baseline);
    // Only text that is neither turned nor scaled is snapped to whole target pixels; snapping
    // would make moving, zoomed text jitter. At ratio 1.5 an origin of 10.5 becomes 15.75, rounds
    // to 16 and returns as 10.67.
    if (state.transform.x == Vec2(1, 0) && state.transform.y == Vec2(0, 1)) {
        placed.transform.origin = glm::round(placed.transform.origin * pixelRatio) / pixelRatio;
    }
    // Few steps of size, or a window that zooms open would rasterise its text afresh on every frame.
    const float zoom = glm::length(state.transform.y);
    // Zooms from 0.6 to 1.25 share step 1 and those up to 2.25 share step 2, so size 24 at ratio
    // 1.5 and zoom 1.3 asks for 72.
    const float step = zoom < 0.6f ? 0.5f : std::ceil(zoom - 0.25f);
    PainterFor(gpu_, placed).Text(text, {0, 0}, style, style.size * pixelRatio * step);
}

void Canvas::DrawObject(SceneObject& root) {
    const Transform2D yUp = state.transform * Transform2D::From({0, 0}, 0, {1, -1});
    // Minus the point, in the objects' y-up units, that falls on the screen's top left corner: an
    // unscaled origin at (100, 200) gives (100, -200).
    const Vec2 shift = -yUp.Inverse().origin;
    DrawOnCanvas(gpu_, root, ToClip(yUp), {.shift = Vec3(shift, 0), .alpha = state.alpha, .greyed = state.greyed});
}

}  // namespace Runtime
