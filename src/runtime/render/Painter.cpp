/*
 * Turns pictures, nine-sliced pictures and text into textured quads for the Gpu. NineSlice and
 * Text both end in Quad, which sends its corners through Vertex, where a plane point becomes a
 * clip position and the colour is faded and packed. Textures get their atlas region from Place,
 * glyphs straight from the atlas. The public fields are read at each call, so a caller sets
 * toClip, alpha and the flags first.
 */
#include "runtime/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace Runtime {
namespace {

constexpr std::uint32_t kQuadIndices[] = {0, 1, 2, 2, 1, 3};
constexpr float kLargestGlyph = 256;

// Rounds to the nearest byte, so 0.5 gives 128. Negative values and NaN fail the comparison and
// give 0.
std::uint8_t ToByte(float fraction) {
    return fraction > 0 ? static_cast<std::uint8_t>(std::min(fraction, 1.0f) * 255 + 0.5f) : 0;
}

// The four cuts along one axis of a sliced picture, as (place, fraction of the picture).
std::array<Vec2, 4> Cuts(float start, float length, float before, float after, float pixels, float scale, float shown) {
    // Margins too wide for the area shrink together: 20 and 20 at scale 1 in a length of 30 become
    // 15 and 15, with nothing left between.
    if ((before + after) * scale > length) scale = length / (before + after);
    std::array<Vec2, 4> cuts{Vec2{start, 0},
                             {start + before * scale, before / pixels},
                             {start + length - after * scale, 1 - after / pixels},
                             {start + length, 1}};
    const float end = start + length * shown;
    for (std::size_t i = 1; i < cuts.size() && shown < 1; ++i) {
        if (cuts[i].x <= end) continue;
        // Cuts beyond the end are pulled back to it, place and fraction together. With cuts (10,
        // 0.25) and (90, 0.75) and an end of 50, the second becomes (50, 0.5); the last cut then
        // lands there too, leaving an empty slice.
        cuts[i] = glm::mix(cuts[i - 1], cuts[i], (end - cuts[i - 1].x) / (cuts[i].x - cuts[i - 1].x));
    }
    return cuts;
}

}  // namespace

Vec2 Painter::Zoom() const {
    // Clip space is 2 wide, hence half the target. The w is that of the plane's origin, so in
    // perspective the zoom is measured there.
    const Vec2 half = gpu_.TargetSize() * 0.5f / std::max(std::abs(toClip[3].w), 1e-6f);
    return {glm::length(Vec2(toClip[0]) * half), glm::length(Vec2(toClip[1]) * half)};
}

FlatVertex Painter::Vertex(Vec2 point, Color color, Vec2 uv) const {
    Vec4 position = toClip[0] * point.x + toClip[1] * point.y + toClip[3];
    if (onTop) position.z = -0.9999f * position.w;
    if (greyed) color.r = color.g = color.b = Luminance(color.r, color.g, color.b);
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    // The colour is multiplied by its alpha. Additive quads keep that colour but write alpha 0, so
    // a premultiplied blend hides nothing behind them.
    return {position, uv, {ToByte(color.r * a), ToByte(color.g * a), ToByte(color.b * a), ToByte(additive ? 0 : a)}};
}

AtlasRegion Painter::Place(const Texture& texture, Vec2 size) const {
    const Vec2 zoom = Zoom() * glm::abs(size) / texture.Size();
    return gpu_.atlas.Picture(texture, std::max(zoom.x, zoom.y), greyed);
}

void Painter::Quad(const AtlasRegion& region, const Rect& area, Color color, const Rect& part) const {
    const auto corner = [&](float x, float y) {
        return Vertex({area.x + area.width * x, area.y + area.height * y}, color,
                      region.At({part.x + part.width * x, part.y + part.height * y}));
    };
    const FlatVertex corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    gpu_.DrawFlat(region.page, corners, kQuadIndices);
}

void Painter::NineSlice(const Texture& texture, const Rect& area, const Insets& margins, float marginScale, Color color,
                        float shown) const {
    if (area.width <= 0 || area.height <= 0 || shown <= 0) return;
    const Vec2 pixels = texture.Size();
    // The region is sized for the margins, not for the stretched middle.
    const AtlasRegion region = Place(texture, pixels * marginScale);
    const auto xs = Cuts(area.x, area.width, margins.left, margins.right, pixels.x, marginScale, shown);
    const auto ys = Cuts(area.y, area.height, margins.top, margins.bottom, pixels.y, marginScale, 1);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Vec2 x = xs[column], y = ys[row], across = xs[column + 1] - x, down = ys[row + 1] - y;
            // Absent margins and the slices cut off by `shown` have no extent.
            if (across.x <= 0 || down.x <= 0) continue;
            Quad(region, {x.x, y.x, across.x, down.x}, color, {x.y, y.y, across.y, down.y});
        }
    }
}

void Painter::Text(std::string_view text, Vec2 baseline, const TextStyle& style, float pixelSize) const {
    if (!(style.size > 0 && pixelSize > 0)) return;
    const Font& font = style.font ? *style.font : *Font::Default();
    const float rasterSize = std::clamp(std::round(pixelSize), 4.0f, kLargestGlyph);
    const int raster = static_cast<int>(rasterSize);
    // `scale` is plane units per raster pixel: a size of 0.4 rasterised at 40 gives 0.01, and a
    // spacing of 0.02 becomes 2 raster pixels.
    const float scale = style.size / rasterSize, spacing = style.letterSpacing / scale;
    const float rasterOutline = std::clamp(style.outline / scale, 0.0f, rasterSize);
    const auto show = [&](const AtlasGlyph& glyph, Vec2 pen, Color color) {
        const auto& [region, box] = glyph;
        if (region.page == 0) return;
        Quad(region, {pen.x + box.x * scale, pen.y + box.y * scale, box.width * scale, box.height * scale}, color);
    };
    const auto pass = [&](Vec2 pen, float outline, Color color) {
        float advances = 0;
        for (std::size_t offset = 0; offset < text.size();) {
            const char32_t character = NextCodePoint(text, offset);
            show(gpu_.atlas.Glyph(font, character, raster, outline), pen + Vec2(LetterPen(advances) * scale, 0), color);
            advances += font.Advance(character, rasterSize) + spacing;
        }
    };

    Color rim = style.outlineColor;
    rim.a *= style.color.a;
    if (style.shadowOffset != Vec2(0)) pass(baseline + style.shadowOffset, rasterOutline, rim);
    const float fade = style.color.a * alpha;
    if (rasterOutline > 0 && fade < 1) {
        // Outlines drawn apart would show through the fading letters, so the line is composed first.
        const AtlasGlyph& line =
            gpu_.atlas.Lettering(font, text, raster, rasterOutline, spacing, style.color, style.outlineColor, greyed);
        return show(line, baseline, {1, 1, 1, style.color.a});
    }
    // The whole rim goes down first, so no letter is covered by its neighbour's outline.
    if (rasterOutline > 0) pass(baseline, rasterOutline, rim);
    pass(baseline, 0, style.color);
}

}  // namespace Runtime
