/*
 * Builds a 512-pixel texture by copying compressed blocks, with the format and block size of the
 * first texture used for both sources. A zeroed result is made from a table of block sizes, which
 * also decides the formats that are accepted. The row-by-row version then places each copy at a
 * pixel position, one row of blocks at a time; the quadrant version appends whole textures one
 * behind another. Every copy goes through one bounds check.
 */
#include "framework/utils/TextureCombineUtil.h"

#include <map>
#include <stdexcept>

#include "framework/core/LogUtil.h"

namespace Corvel {
namespace {

using enum TextureFormat;

constexpr size_t kResultWidth = 512;
constexpr size_t kBlockSize = 4;
// 128 blocks each way, 16384 in all; at 8 bytes a block the result takes 131072 bytes.
constexpr size_t kResultBlocks = (kResultWidth / kBlockSize) * (kResultWidth / kBlockSize);

// Nothing, with a log line, for a format that the table lacks.
std::optional<CompressedTexture> BlankResult(TextureFormat format, const std::map<TextureFormat, size_t>& blockBytes) {
    if (!blockBytes.contains(format)) {
        LogUtil::Log("Not supported.");
        return std::nullopt;
    }
    return CompressedTexture{format, kResultWidth, std::string(kResultBlocks * blockBytes.at(format), '\0')};
}

void CopyBytes(std::string_view source, size_t from, std::string& target, size_t to, size_t count) {
    // Checked before copying, as the copy writes through a bare pointer that does not know where
    // the target ends.
    if (from + count > source.size() || to + count > target.size()) throw std::out_of_range("The blocks do not fit");
    source.copy(target.data() + to, count, from);
}

}  // namespace

std::optional<CompressedTexture> TextureCombineUtil::Combine(const CompressedTexture& first,
                                                             const CompressedTexture& second) {
    auto result = BlankResult(first.format, {{DXT1, 8},
                                             {ETC_RGB4, 8},
                                             {ETC2_RGB, 8},
                                             {DXT5, 16},
                                             {ETC2_RGBA8, 16},
                                             {ASTC_RGB_4x4, 16},
                                             {ASTC_RGBA_4x4, 16}});
    if (!result) return result;

    const auto place = [&](const CompressedTexture& texture, size_t x, size_t y) {
        CombineBlocks(texture.blocks, result->blocks, x, y, texture.width, kBlockSize,
                      result->blocks.size() / kResultBlocks, kResultWidth);
    };
    // The first texture's width is where the second's copies begin. With widths 256 and 128, the
    // first fills three quadrants and the second's four copies, at 256 and 384 both ways, fill the
    // last.
    const size_t corner = first.width;
    place(first, 0, 0);
    place(first, 0, corner);
    place(first, corner, 0);
    for (const size_t x : {corner, corner + second.width}) {
        for (const size_t y : {corner, corner + second.width}) place(second, x, y);
    }
    return result;
}

void TextureCombineUtil::CombineBlocks(std::string_view source, std::string& target, size_t x, size_t y, size_t width,
                                       size_t blockSize, size_t bytesPerBlock, size_t targetWidth) {
    const size_t rows = width / blockSize, rowBytes = rows * bytesPerBlock;
    for (size_t row = 0; row < rows; ++row) {
        // Turns the pixel position into a block index, counted along the target's rows. At x =
        // 256, y = 0 in a 512-pixel target, row 1 starts at block 128 + 64 = 192, which is byte
        // 1536 for blocks of 8 bytes.
        const size_t block = (y / blockSize + row) * (targetWidth / blockSize) + x / blockSize;
        CopyBytes(source, row * rowBytes, target, block * bytesPerBlock, rowBytes);
    }
}

std::optional<CompressedTexture> TextureCombineiOSUtil::Combine(const CompressedTexture& first,
                                                                const CompressedTexture& second) {
    auto result = BlankResult(first.format, {{PVRTC_RGB2, 4}, {PVRTC_RGBA2, 4}, {PVRTC_RGB4, 8}, {PVRTC_RGBA4, 8}});
    if (!result) return result;

    // Recovers the table's entry from the result's size.
    const size_t bytesPerBlock = result->blocks.size() / kResultBlocks;
    size_t offset = 0;
    // The order matters, as each copy starts where the one before ended. With 8 bytes a block,
    // three textures of width 256 take 98304 bytes and four of width 128 the remaining 32768.
    for (const CompressedTexture* texture : {&first, &first, &first, &second, &second, &second, &second}) {
        CombineBlocks(texture->blocks, result->blocks, texture->width, kBlockSize, bytesPerBlock, offset);
        offset += BlcokOffset(texture->width, bytesPerBlock);
    }
    return result;
}

void TextureCombineiOSUtil::CombineBlocks(std::string_view source, std::string& target, size_t width, size_t blockSize,
                                          size_t bytesPerBlock, size_t offset) {
    CopyBytes(source, 0, target, offset, (width / blockSize) * (width / blockSize) * bytesPerBlock);
}

}  // namespace Corvel
