/*
 * Packs pictures, glyphs and whole letterings into large GL textures, so that each is rasterised
 * and uploaded once and then found by its key. Picture, Glyph and Lettering make a premultiplied
 * bitmap on a miss and hand it to Store, which pads it, takes room from ShelfFor and uploads it.
 * Pages, shelves and the three caches live and die together in Clear. Creation, destruction and
 * storing call GL, so they need its context to be current.
 */
#include "runtime/render/Atlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace Runtime {
namespace {

constexpr int kPageHeight = 2048;
constexpr int kMaxPageWidth = 4096;
constexpr int kWhiteSize = 4;
// The longest side after shrinking. Padded to 2002 and rounded up to a shelf of 2016, it still
// fits a page below the white square: 4 + 2016 = 2020 of 2048.
constexpr int kLargestPicture = 2000;
constexpr std::size_t kMaxPages = 3;

std::uint8_t ToByte(float fraction) {
    return static_cast<std::uint8_t>(std::clamp(fraction, 0.0f, 1.0f) * 255 + 0.5f);
}

// For use in a key: colours that round to the same bytes share one lettering.
std::uint32_t Packed(Color color) {
    return ToByte(color.r) << 24 | ToByte(color.g) << 16 | ToByte(color.b) << 8 | ToByte(color.a);
}

void Grey(std::uint8_t* pixel) {
    pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(Luminance(pixel[0], pixel[1], pixel[2]));
}

// Averages blocks of pixels, weighting colour by alpha.
Bitmap Premultiplied(const Bitmap& source, int shrink, bool greyed) {
    // Rounded up, so a width of 5 shrunk by 2 gives 3 columns. Their blocks start at 0, 1 and 3,
    // so every source pixel falls in exactly one block and no block is empty.
    Bitmap result((source.width + shrink - 1) / shrink, (source.height + shrink - 1) / shrink);
    std::uint8_t* out = result.rgba.data();
    const std::uint8_t* in = source.rgba.data();
    if (shrink == 1) {
        // The same sums over blocks of one pixel, without their divisions: most pictures go this way.
        for (const std::uint8_t* end = out + result.rgba.size(); out != end; out += 4, in += 4) {
            const unsigned alpha = in[3];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((in[c] * alpha + 127) / 255);
            out[3] = static_cast<std::uint8_t>(alpha);
            if (greyed) Grey(out);
        }
        return result;
    }
    for (int y = 0; y < result.height; ++y) {
        const int top = y * source.height / result.height, bottom = (y + 1) * source.height / result.height;
        for (int x = 0; x < result.width; ++x, out += 4) {
            const int left = x * source.width / result.width, right = (x + 1) * source.width / result.width;
            std::uint64_t sum[4] = {};
            for (int row = top; row < bottom; ++row) {
                const std::uint8_t* pixel = in + 4 * (static_cast<std::size_t>(row) * source.width + left);
                for (int column = left; column < right; ++column, pixel += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * pixel[3];
                    // Scaled by 255 so that alpha can share the divisor of the colours, which are
                    // already multiplied by a value up to 255.
                    sum[3] += 255 * pixel[3];
                }
            }
            const std::uint64_t weight = 255ull * (bottom - top) * (right - left);
            // Half the weight is added to round to nearest. An opaque red pixel beside a clear one
            // gives (65025 + 255) / 510 = 128 for both red and alpha.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + weight / 2) / weight);
            if (greyed) Grey(out);
        }
    }
    return result;
}

// Repeats the edge once all round, so that filtering never reads a neighbour.
Bitmap Padded(const Bitmap& source) {
    Bitmap result(source.width + 2, source.height + 2);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(source.width);
    for (int y = 0; y < result.height; ++y) {
        // The clamp makes the first and last source rows serve twice. The source must not be
        // empty; Store returns before this if it is.
        const std::uint8_t* in = &source.rgba[std::clamp(y - 1, 0, source.height - 1) * rowBytes];
        std::uint8_t* out = &result.rgba[y * (rowBytes + 8)];
        std::memcpy(out, in, 4);
        std::memcpy(out + 4, in, rowBytes);
        std::memcpy(out + 4 + rowBytes, in + rowBytes - 4, 4);
    }
    return result;
}

}  // namespace

Atlas::Atlas() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &pageWidth_);
    pageWidth_ = std::min(pageWidth_, kMaxPageWidth);
}

Atlas::~Atlas() {
    Clear();
    glDeleteTextures(1, &spare_);
}

AtlasRegion Atlas::Picture(const Texture& texture, float zoom, bool greyed) {
    const int longest = std::max(texture.Width(), texture.Height());
    // Doubles while the picture is too long for a page, or is drawn so small that plain filtering
    // would skip pixels. For 3000 pixels at zoom 0.25 it goes to 2 for the length, then to 4,
    // where 0.25 * 4 is no longer under 0.6.
    int shrink = 1;
    while (longest > kLargestPicture * shrink || (zoom * shrink < 0.6f && longest > 8 * shrink)) shrink *= 2;

    AtlasRegion& region = pictures_[{texture.Id(), shrink, greyed}];
    // Page 0 marks an entry that has just been made, as GL never gives a texture that name.
    if (region.page == 0) region = Store(Premultiplied(texture.Pixels(), shrink, greyed));
    return region;
}

const AtlasGlyph& Atlas::Glyph(const Font& font, char32_t character, int size, float outline) {
    // Rounded up to half pixels, which both the key and the rasteriser use: 1.2 becomes 3 halves,
    // or 1.5, and shares its picture with 1.4.
    const int halfPixels = static_cast<int>(std::ceil(outline * 2));
    const auto [entry, isNew] = glyphs_.try_emplace({character, size, halfPixels, font.Id()});
    if (isNew) {
        const GlyphImage image = font.Rasterise(character, size, halfPixels / 2.0f);
        // image.top counts upwards from the baseline while the rectangle's y grows downwards,
        // hence the sign.
        const Vec2 corner(image.left, -image.top), extent(image.pixels.width, image.pixels.height);
        entry->second = {Store(Premultiplied(image.pixels, 1, false)), {corner.x, corner.y, extent.x, extent.y}};
    }
    return entry->second;
}

const AtlasGlyph& Atlas::Lettering(const Font& font, std::string_view text, int size, float outline, float spacing,
                                   Color letters, Color rim, bool greyed) {
    // The key holds whatever changes the pixels, with spacing in 64ths of a pixel, so 0.5 is
    // stored as 32.
    const int halfPixels = static_cast<int>(std::ceil(outline * 2));
    const auto [entry, isNew] =
        letterings_.try_emplace({std::string(text), size, halfPixels, static_cast<int>(std::round(spacing * 64)),
                                 font.Id(), Packed(letters), Packed(rim), greyed});
    if (!isNew) return entry->second;

    struct Placed {
        GlyphImage image;
        int x;  // Of the pen.
    };
    std::vector<Placed> rims, bodies;
    float pen = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t character = NextCodePoint(text, offset);
        // Outline and letter share one whole-pixel position, so they stay aligned, while `pen`
        // keeps its fraction and rounding does not add up along the text.
        const int x = LetterPen(pen);
        rims.push_back({font.Rasterise(character, size, halfPixels / 2.0f), x});
        bodies.push_back({font.Rasterise(character, size, 0), x});
        pen += font.Advance(character, static_cast<float>(size)) + spacing;
    }
    // The outline holds the letter, so the outlines alone give the picture's bounds.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& [image, x] : rims) {
        if (image.pixels.rgba.empty()) continue;
        left = std::min(left, x + image.left), right = std::max(right, x + image.left + image.pixels.width);
        top = std::min(top, -image.top), bottom = std::max(bottom, -image.top + image.pixels.height);
    }
    // Nothing to draw, as for text of spaces alone. The entry stays as it was made and is found
    // next time without this work.
    if (left >= right) return entry->second;

    // Premultiplied, each glyph laid over what lies beneath it: first every outline, then every letter.
    const int width = right - left, height = bottom - top;
    std::vector<Color> picture(static_cast<std::size_t>(width) * height, Color{0, 0, 0, 0});
    const auto lay = [&](const std::vector<Placed>& glyphs, Color color) {
        if (greyed) color.r = color.g = color.b = Luminance(color.r, color.g, color.b);
        for (const auto& [image, x] : glyphs) {
            // From pen coordinates to the picture's own, whose origin is the left top corner of
            // all outlines.
            const int originX = x + image.left - left, originY = -image.top - top;
            for (int row = 0; row < image.pixels.height; ++row) {
                for (int column = 0; column < image.pixels.width; ++column) {
                    const std::size_t in = 4 * (static_cast<std::size_t>(row) * image.pixels.width + column);
                    const float cover = color.a * image.pixels.rgba[in + 3] / 255.0f;
                    Color& out = picture[static_cast<std::size_t>(originY + row) * width + originX + column];
                    // A red letter covering half a pixel of solid white rim gives 0.5 + 0.5 = 1
                    // for red, 0.5 for green and blue, and alpha 1. Floats hold the layers, so
                    // bytes are rounded just once, at the end.
                    out = {color.r * cover + out.r * (1 - cover), color.g * cover + out.g * (1 - cover),
                           color.b * cover + out.b * (1 - cover), cover + out.a * (1 - cover)};
                }
            }
        }
    };
    // Laid letter by letter instead, each outline would cover the edge of the letter before it.
    lay(rims, rim);
    lay(bodies, {letters.r, letters.g, letters.b, 1});

    Bitmap premultiplied(width, height);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const Color& pixel = picture[i];
        const float channels[] = {pixel.r, pixel.g, pixel.b, pixel.a};
        for (int c = 0; c < 4; ++c) premultiplied.rgba[4 * i + c] = ToByte(channels[c]);
    }
    entry->second = {Store(premultiplied), Rect{static_cast<float>(left), static_cast<float>(top),
                                                static_cast<float>(width), static_cast<float>(height)}};
    return entry->second;
}

// Throws away everything, not just the oldest page, and so ends all regions and glyph references
// handed out before. Call it when none of them is still to be drawn.
void Atlas::Trim() {
    if (pages_.size() > kMaxPages) Clear();
}

AtlasRegion Atlas::Store(const Bitmap& premultiplied) {
    if (premultiplied.rgba.empty()) return {};
    const Bitmap padded = Padded(premultiplied);
    Shelf& shelf = ShelfFor(padded.width, padded.height);
    glBindTexture(GL_TEXTURE_2D, shelf.page);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelf.used, shelf.y, padded.width, padded.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.rgba.data());
    // The region leaves out the padding: on a shelf at y 4 with nothing used, it starts at (1, 5).
    const Vec2 pageSize(pageWidth_, kPageHeight), corner(shelf.used + 1, shelf.y + 1);
    shelf.used += padded.width;
    return {shelf.page, corner / pageSize, Vec2(premultiplied.width, premultiplied.height) / pageSize};
}

// Takes the first shelf with room that is not wastefully tall. A height of 20 accepts shelves up
// to 20 * 3 / 2 + 16 = 46, and otherwise opens one of 32, the next multiple of 16.
Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : shelves_) {
        const bool suits = shelf.height >= height && shelf.height <= height * 3 / 2 + 16;
        if (suits && shelf.used + width <= pageWidth_) return shelf;
    }
    const int shelfHeight = (height + 15) / 16 * 16;
    // New shelves go on the last page only, though older pages still fill up the shelves they
    // have.
    if (pages_.empty() || nextShelfY_ + shelfHeight > kPageHeight) AddPage();
    shelves_.push_back({pages_.back(), nextShelfY_, shelfHeight, 0});
    nextShelfY_ += shelfHeight;
    return shelves_.back();
}

// Makes the next page ahead of time, so that AddPage can take it without creating a texture in the
// middle of a draw.
void Atlas::Reserve() {
    if (spare_ == 0) spare_ = NewPage();
}

unsigned Atlas::NewPage() const {
    unsigned page = 0;
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, pageWidth_, kPageHeight);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        // Linear filtering reads up to half a pixel past a region's edge, which is what the
        // padding is for.
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    }
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    }
    const std::vector<std::uint8_t> white(4 * kWhiteSize * kWhiteSize, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSize, kWhiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    return page;
}

void Atlas::AddPage() {
    pages_.push_back(spare_ != 0 ? std::exchange(spare_, 0) : NewPage());
    // Shelves begin below the white square that NewPage puts in the corner.
    nextShelfY_ = kWhiteSize;
}

// The caches must go with the pages, since their regions name the deleted textures. nextShelfY_
// can stay, because with no pages ShelfFor calls AddPage first, which sets it. The spare page is
// kept.
void Atlas::Clear() {
    glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    pages_.clear();
    shelves_.clear();
    pictures_.clear();
    glyphs_.clear();
    letterings_.clear();
}

}  // namespace Runtime
