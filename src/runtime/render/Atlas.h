// Packs every picture and glyph in use into a few large textures, so that sprites, text and shapes share draw calls.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/render/Font.h"

namespace Runtime {

struct AtlasRegion {
    unsigned page = 0;  // The GL texture; 0 for a glyph with nothing to draw.
    Vec2 corner{}, span{};

    Vec2 At(Vec2 fraction) const { return corner + span * fraction; }
};

struct AtlasGlyph {
    AtlasRegion region;
    Rect box;  // From the pen on the baseline, y down, in pixels of the size asked for.
};

class Atlas {
public:
    // Every page is white here.
    static constexpr Vec2 kWhite{0.0005f, 0.0005f};

    Atlas();
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // A picture shown at `zoom` pixels for each of its own is stored shrunk to about that size: picking the size here
    // spares a software rasteriser the cost of mipmapping. Greying it here keeps the fragment shader trivial.
    AtlasRegion Picture(const Texture& texture, float zoom, bool greyed);
    const AtlasGlyph& Glyph(const Font& font, char32_t character, int size, float outline);
    // A line of outlined text as one picture, in its colours, with the letters over every outline: shown with less
    // than full alpha it fades as one, where letters drawn over outlines would let the outlines darken them.
    // The letters stand where Painter::Text puts them; `spacing` is added after each, in pixels of `size`.
    const AtlasGlyph& Lettering(const Font& font, std::string_view text, int size, float outline, float spacing,
                                Color letters, Color rim, bool greyed);
    // Between frames: starts afresh once too much has piled up.
    void Trim();
    // Makes the next page ahead of need, at a moment when nobody waits: on a software renderer that takes a frame.
    void Reserve();

private:
    struct Shelf {
        unsigned page;
        int y, height, used;
    };

    AtlasRegion Store(const Bitmap& premultiplied);
    Shelf& ShelfFor(int width, int height);
    unsigned NewPage() const;
    void AddPage();
    void Clear();

    int pageWidth_ = 0;
    int nextShelfY_ = 0;
    std::vector<unsigned> pages_;
    unsigned spare_ = 0;
    std::vector<Shelf> shelves_;
    std::map<std::tuple<std::uint32_t, int, bool>, AtlasRegion> pictures_;
    std::map<std::tuple<char32_t, int, int, std::uint32_t>, AtlasGlyph> glyphs_;
    std::map<std::tuple<std::string, int, int, int, std::uint32_t, std::uint32_t, std::uint32_t, bool>, AtlasGlyph>
        letterings_;
};

// The grey that stands in for a colour on a greyed widget.
inline float Luminance(float red, float green, float blue) {
    return 0.299f * red + 0.587f * green + 0.114f * blue;
}

}  // namespace Runtime
