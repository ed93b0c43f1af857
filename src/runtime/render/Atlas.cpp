#include "runtime/render/Atlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Runtime {
namespace {

constexpr int kPageHeight = 2048;
constexpr int kMaxPageWidth = 4096;
constexpr int kWhiteSize = 4;
constexpr int kLargestPicture = 2000;
constexpr std::size_t kMaxPages = 3;

void Grey(std::uint8_t* pixel) {
    pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(Luminance(pixel[0], pixel[1], pixel[2]));
}

// Averages blocks of pixels, weighting colour by alpha.
Bitmap Premultiplied(const Bitmap& source, int shrink, bool greyed) {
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
                    sum[3] += 255 * pixel[3];
                }
            }
            const std::uint64_t weight = 255ull * (bottom - top) * (right - left);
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
    int shrink = 1;
    while (longest > kLargestPicture * shrink || (zoom * shrink < 0.6f && longest > 8 * shrink)) shrink *= 2;

    AtlasRegion& region = pictures_[{texture.Id(), shrink, greyed}];
    if (region.page == 0) region = Store(Premultiplied(texture.Pixels(), shrink, greyed));
    return region;
}

const AtlasGlyph& Atlas::Glyph(const Font& font, char32_t character, int size, float outline) {
    const int halfPixels = static_cast<int>(std::ceil(outline * 2));
    const auto [entry, isNew] = glyphs_.try_emplace({character, size, halfPixels, font.Id()});
    if (isNew) {
        const GlyphImage image = font.Rasterise(character, size, halfPixels / 2.0f);
        const Vec2 corner(image.left, -image.top), extent(image.pixels.width, image.pixels.height);
        entry->second = {Store(Premultiplied(image.pixels, 1, false)), {corner.x, corner.y, extent.x, extent.y}};
    }
    return entry->second;
}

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
    const Vec2 pageSize(pageWidth_, kPageHeight), corner(shelf.used + 1, shelf.y + 1);
    shelf.used += padded.width;
    return {shelf.page, corner / pageSize, Vec2(premultiplied.width, premultiplied.height) / pageSize};
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : shelves_) {
        const bool suits = shelf.height >= height && shelf.height <= height * 3 / 2 + 16;
        if (suits && shelf.used + width <= pageWidth_) return shelf;
    }
    const int shelfHeight = (height + 15) / 16 * 16;
    if (pages_.empty() || nextShelfY_ + shelfHeight > kPageHeight) AddPage();
    shelves_.push_back({pages_.back(), nextShelfY_, shelfHeight, 0});
    nextShelfY_ += shelfHeight;
    return shelves_.back();
}

void Atlas::Reserve() {
    if (spare_ == 0) spare_ = NewPage();
}

unsigned Atlas::NewPage() const {
    unsigned page = 0;
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, pageWidth_, kPageHeight);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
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
    nextShelfY_ = kWhiteSize;
}

void Atlas::Clear() {
    glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    pages_.clear();
    shelves_.clear();
    pictures_.clear();
    glyphs_.clear();
}

}  // namespace Runtime
