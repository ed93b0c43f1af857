// Pictures. Their pixels are decoded when first drawn, so a run that never draws only ever reads their size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Math.h"
#include "runtime/io/Resources.h"

namespace Runtime {

// RGBA bytes with straight alpha, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int width, int height);

    Color At(int x, int y) const;
    Bitmap Crop(int x, int y, int cropWidth, int cropHeight) const;  // Clamped to the picture.
    std::string EncodePng() const;                                   // Without alpha when all of it is opaque.
};

// The margins of a picture that keep their size when it is stretched, in its pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Texture : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
    static std::shared_ptr<Texture> Decode(const AssetFile& file);

    explicit Texture(Bitmap pixels);
    // From the bytes of a PNG or JPEG file; null when they are neither.
    static std::shared_ptr<Texture> FromEncoded(std::string bytes);

    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }
    Vec2 Size() const { return Vec2(Width(), Height()); }
    const Bitmap& Pixels() const;
    std::uint32_t Id() const { return id_; }  // Never reused.

private:
    mutable Bitmap pixels_;
    mutable std::string encoded_;
    std::uint32_t id_;
};

// A picture placed in the world. Its file also loads as a template whose root shows it.
class Sprite : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
    static std::shared_ptr<Sprite> Decode(const AssetFile& file);
    static constexpr float kPixelsPerUnit = 100;

    explicit Sprite(std::shared_ptr<Texture> picture) : texture(std::move(picture)) {}

    Vec2 PixelSize() const { return texture->Size(); }
    Vec2 Size() const { return PixelSize() / kPixelsPerUnit; }

    std::shared_ptr<Texture> texture;
};

}  // namespace Runtime
