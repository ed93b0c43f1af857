/*
 * Turns message text into frames and back. The key decides the form in both directions: with one,
 * a frame is encrypted behind filler bytes; without one, it is plain or LZ4-compressed. Decoding
 * gives nothing for a frame that does not fit the expected form, which Service::Receive then
 * reports as unreadable.
 */
#include "server/Frames.h"

#include <cstdint>

#include "runtime/io/Codec.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr char kPlainFlag = 0;
constexpr char kLz4Flag = 1;
constexpr std::size_t kLengthSize = 4;  // Little-endian.
constexpr std::size_t kMaxUncompressedSize = 128;
constexpr std::string_view kFiller = "pexa";  // Its length is the flag, so it has at least two bytes.

}  // namespace

std::string EncodeFrame(std::string_view json, const std::optional<CipherKey>& key) {
    if (key) return static_cast<char>(kFiller.size()) + std::string(kFiller) + Aes::Encrypt(json, *key);

    // A client refuses to inflate more than the limit, but takes a plain frame of any size.
    const bool compress = json.size() > kMaxUncompressedSize && json.size() <= kMaxMessageSize;
    const std::optional<std::string> block = compress ? Lz4::Compress(json) : std::nullopt;
    if (!block) return kPlainFlag + std::string(json);

    std::string frame(1, kLz4Flag);
    // A size of 300 (0x012C) goes out as 2C 01 00 00.
    for (std::size_t i = 0; i < kLengthSize; ++i) frame += static_cast<char>(json.size() >> 8 * i);
    return frame + *block;
}

std::optional<std::string> DecodeFrame(std::string_view frame, const std::optional<CipherKey>& key) {
    if (frame.empty()) return std::nullopt;
    const std::uint8_t flag = frame[0];
    const std::string_view body = frame.substr(1);

    if (key) {
        // With a key set, the plain and LZ4 flags are refused. The filler may have another length
        // than ours; flag 4 with a body of 20 bytes leaves one block of 16.
        if (flag <= kLz4Flag || body.size() < flag || (body.size() - flag) % Aes::kBlockSize != 0) return std::nullopt;
        return Aes::Decrypt(body.substr(flag), *key);
    }
    if (flag == kPlainFlag) return std::string(body);
    if (flag != kLz4Flag || body.size() < kLengthSize) return std::nullopt;

    std::size_t size = 0;
    for (std::size_t i = kLengthSize; i-- > 0;) size = size << 8 | static_cast<std::uint8_t>(body[i]);
    // Checked before decompressing, since four bytes can claim almost 4 GiB.
    return size <= kMaxMessageSize ? Lz4::Decompress(body.substr(kLengthSize), size) : std::nullopt;
}

}  // namespace Server
