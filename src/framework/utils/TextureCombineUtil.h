// Combines two square block-compressed textures into one of 512 x 512, without unpacking them: three copies of the
// first, then four of the second. A copy that does not fit throws std::out_of_range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Corvel {

enum class TextureFormat {
    RGBA32,
    DXT1,
    DXT5,
    ETC_RGB4,
    ETC2_RGB,
    ETC2_RGBA8,
    ASTC_RGB_4x4,
    ASTC_RGBA_4x4,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
};

struct CompressedTexture {
    TextureFormat format;
    size_t width;
    std::string blocks;
};

// For the formats whose blocks lie row by row. Positions and widths are in pixels.
namespace TextureCombineUtil {
std::optional<CompressedTexture> Combine(const CompressedTexture& first, const CompressedTexture& second);
void CombineBlocks(std::string_view source, std::string& target, size_t x, size_t y, size_t width, size_t blockSize,
                   size_t bytesPerBlock, size_t targetWidth);
}  // namespace TextureCombineUtil

// For the formats whose blocks lie quadrant by quadrant.
namespace TextureCombineiOSUtil {
std::optional<CompressedTexture> Combine(const CompressedTexture& first, const CompressedTexture& second);
void CombineBlocks(std::string_view source, std::string& target, size_t width, size_t blockSize, size_t bytesPerBlock,
                   size_t offset);
// The bytes of a square texture.
inline size_t BlcokOffset(size_t width, size_t bytesPerBlock) {
    return width * (width / (16 / bytesPerBlock));
}
}  // namespace TextureCombineiOSUtil

}  // namespace Corvel
