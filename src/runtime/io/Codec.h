// Encodings, ciphers, digests and compression over byte strings. Safe on any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/io/CipherKey.h"

namespace Runtime {

// What everything here throws for input that it cannot take.
struct CodecError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Hex {
std::string Encode(std::string_view bytes);  // Lower case.
}

namespace Base64 {
std::string Encode(std::string_view bytes);
std::string Decode(std::string_view text);  // Skips white space; the padding is required.
}  // namespace Base64

namespace Utf8 {
// The bytes as well-formed text: each malformed sequence becomes U+FFFD.
std::string Repair(std::string_view bytes);
}  // namespace Utf8

// CBC mode with a key of 16, 24 or 32 bytes. The last block is filled with zero bytes, so it suits text only.
namespace Aes {
inline constexpr std::size_t kBlockSize = 16;
std::string Encrypt(std::string_view text, const CipherKey& key);
// The text ends before its first NUL, unless that is its very first character.
std::string Decrypt(std::string_view bytes, const CipherKey& key);
}  // namespace Aes

namespace Digest {
std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
}  // namespace Digest

// Bare blocks: no header, size or checksum.
namespace Lz4 {
std::optional<std::string> Compress(std::string_view bytes, int level = 3);
// Nothing unless the block gives exactly `rawSize` bytes. The caller bounds `rawSize`, which is allocated at once.
std::optional<std::string> Decompress(std::string_view block, std::size_t rawSize);
}  // namespace Lz4

namespace Zlib {
inline constexpr std::size_t kMaxInflatedSize = 256u << 20;
std::string Compress(std::string_view bytes, int level = 6);
// The limit keeps a small hostile stream from taking all memory.
std::string Decompress(std::string_view stream, std::size_t maxSize = kMaxInflatedSize);
}  // namespace Zlib

// The system's random source, for secrets. Game rules draw from Random, which can be seeded.
namespace SecureRandom {
std::string Bytes(std::size_t count);
std::string Text(std::size_t length, std::string_view alphabet);
}  // namespace SecureRandom

}  // namespace Runtime
