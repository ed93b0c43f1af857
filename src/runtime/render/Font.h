// A typeface: measures UTF-8 text without any drawing, and rasterises glyphs for those who draw.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/render/Texture.h"

namespace Runtime {

// Reads the character at `offset` and moves past it. A malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);

// Where a letter stands, in whole pixels of the size it is rasterised at, from the sum of the advances before it:
// a line drawn letter by letter and the same line composed as one picture then match.
inline int LetterPen(float advances) {
    return static_cast<int>(std::lround(advances));
}

struct GlyphImage {
    Bitmap pixels;  // White, with the coverage in alpha.
    int left = 0;   // From the pen to the left edge,
    int top = 0;    // and from the baseline up to the top edge.
};

// Characters that it lacks come from "DynamicFont/Fallback". Sizes are the em, in pixels.
class Font : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".ttf", ".otf"};
    static std::shared_ptr<Font> Decode(const AssetFile& file);

    explicit Font(std::string fileBytes);  // Throws when they are no font.
    ~Font() override;

    // "DynamicFont/GADUGIB"; throws when that asset is missing.
    static const std::shared_ptr<Font>& Default();

    // Widths scale exactly with the size and add up character by character: there is no kerning or hinting.
    float Advance(char32_t character, float size) const;
    float Measure(std::string_view line, float size) const;
    float LineHeight(float size) const;
    // From the top of a line to its baseline, such that capitals and digits are centred in the line.
    float Ascent(float size) const;

    GlyphImage Rasterise(char32_t character, int size, float outline) const;
    std::uint32_t Id() const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace Runtime
