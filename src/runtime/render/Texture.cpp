/*
 * Holds pictures in encoded form until something asks for their pixels. Decoding a file reads only
 * its header, so the size is known at once while the bytes wait beside an empty pixel buffer. The
 * first call for the pixels decodes them, drops the encoded bytes and keeps the result for later
 * calls. Bitmaps can also be sampled, cropped and written out as PNG.
 */
#include "runtime/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

#include "runtime/base/Log.h"

namespace Runtime {
namespace {

constexpr int kLargestSide = 8192;

const stbi_uc* BytesOf(const std::string& text) {
    return reinterpret_cast<const stbi_uc*>(text.data());
}

std::uint32_t NextTextureId() {
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace

Bitmap::Bitmap(int width, int height) : width(width), height(height), rgba(std::size_t{4} * width * height) {}

// Outside the picture this gives transparent black, so callers may sample past the edges.
Color Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint8_t* pixel = &rgba[4 * (static_cast<std::size_t>(y) * width + x)];
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

// Clamps both edges, not the size: x -10 with width 30 on a 100-wide picture gives columns 0 to
// 19. A rectangle wholly outside gives an empty bitmap.
Bitmap Bitmap::Crop(int x, int y, int cropWidth, int cropHeight) const {
    const int left = std::clamp(x, 0, width), top = std::clamp(y, 0, height);
    Bitmap part(std::clamp(x + cropWidth, left, width) - left, std::clamp(y + cropHeight, top, height) - top);
    for (std::ptrdiff_t row = 0; row < part.height; ++row) {
        std::copy_n(rgba.begin() + 4 * ((top + row) * width + left), 4 * part.width,
                    part.rgba.begin() + 4 * row * part.width);
    }
    return part;
}

std::string Bitmap::EncodePng() const {
    std::vector<std::uint8_t> rgb;
    // Collects RGB up to the first pixel that is not fully opaque, so the counts below agree only
    // if it got through the whole picture.
    for (auto pixel = rgba.begin(); pixel != rgba.end() && pixel[3] == 255; pixel += 4) {
        rgb.insert(rgb.end(), pixel, pixel + 3);
    }
    const bool isOpaque = rgb.size() / 3 == rgba.size() / 4;
    const auto append = [](void* file, void* data, int size) {
        static_cast<std::string*>(file)->append(static_cast<const char*>(data), size);
    };
    std::string file;
    if (rgba.empty() ||
        !stbi_write_png_to_func(append, &file, width, height, isOpaque ? 3 : 4, (isOpaque ? rgb : rgba).data(), 0)) {
        throw std::runtime_error("Cannot encode the picture as PNG");
    }
    return file;
}

Texture::Texture(Bitmap pixels) : pixels_(std::move(pixels)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Decode(const AssetFile& file) {
    auto texture = FromEncoded(file.bytes);
    if (!texture) throw std::runtime_error("not a PNG or JPEG picture");
    texture->SetPath(file.path);
    return texture;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string bytes) {
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8")) return nullptr;
    Bitmap header;
    int channels = 0;
    const bool isRead = stbi_info_from_memory(BytesOf(bytes), SaturateCast<int>(bytes.size()), &header.width,
                                              &header.height, &channels);
    // A longer side of exactly 8192 still passes; anything larger is refused just as an unreadable
    // header is.
    if (!isRead || std::max(header.width, header.height) > kLargestSide) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(header));
    texture->encoded_ = std::move(bytes);
    return texture;
}

const Bitmap& Texture::Pixels() const {
    if (encoded_.empty()) return pixels_;
    // Taking the bytes out first allows a single attempt: a damaged file is logged once and stays
    // a transparent picture of its stated size.
    const std::string file = std::exchange(encoded_, {});
    pixels_ = Bitmap(pixels_.width, pixels_.height);
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(BytesOf(file), SaturateCast<int>(file.size()), &width, &height, &channels, 4);
    // The copy fills the whole buffer, so the decoded size must match the header's.
    if (decoded && width == pixels_.width && height == pixels_.height) {
        std::copy_n(decoded, pixels_.rgba.size(), pixels_.rgba.begin());
    } else {
        Log::Error("[Texture]Damaged picture: " + Path());
    }
    stbi_image_free(decoded);
    return pixels_;
}

std::shared_ptr<Sprite> Sprite::Decode(const AssetFile& file) {
    auto sprite = std::make_shared<Sprite>(Texture::Decode(file));
    sprite->SetPath(file.path);
    return sprite;
}

}  // namespace Runtime
