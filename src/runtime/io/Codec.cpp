/*
 * Turns byte strings into other byte strings through OpenSSL, zlib and LZ4, with Base64 decoding,
 * hex and UTF-8 checks written out here. Nothing carries over from one call to the next. Both AES
 * directions share one in-place routine that leaves filling and trimming to its callers, and
 * decrypted text goes through the UTF-8 repair before it is returned. LZ4 reports failure by
 * returning nothing, while the Base64, AES and zlib calls throw.
 */
#include "runtime/io/Codec.h"

#define ZLIB_CONST
#include <lz4.h>
#include <lz4hc.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <memory>

#include "runtime/io/OpenSsl.h"

namespace Runtime {
namespace {

using namespace OpenSsl;

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const EVP_CIPHER* AesFor(const CipherKey& key) {
    // OpenSSL gets a bare pointer and reads 16 bytes from it, so a shorter vector would be read
    // past its end.
    if (key.vector.size() != Aes::kBlockSize) throw CodecError("An AES vector has 16 bytes");
    switch (key.key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw CodecError("An AES key has 16, 24 or 32 bytes");
    }
}

// Works in place: with padding off, CBC gives back as many bytes as it takes. The input must
// therefore be whole blocks, and the update call leaves nothing for a final one to write.
std::string RunAes(std::string blocks, const CipherKey& key, bool encrypt) {
    const auto context = Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    Require(EVP_CipherInit_ex(context.get(), AesFor(key), nullptr, In(key.key), In(key.vector), encrypt) &&
                EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
                EVP_CipherUpdate(context.get(), Out(blocks), &written, In(blocks), SizeOf(blocks)),
            "AES failed");
    return blocks;
}

std::string DigestHex(std::string_view bytes, const EVP_MD* kind) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr)) throw CodecError("Digest failed");
    return Hex::Encode(digest);
}

// The length of the character at the start of `bytes`, or minus the length of the malformed run there.
int Utf8SequenceLength(std::string_view bytes) {
    // The caller must pass at least one byte.
    const unsigned char lead = bytes[0];
    if (lead < 0x80) return 1;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 lie past U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return -1;

    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range rules out overlong forms, surrogates and anything past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // In E2 82 41 the lead asks for three bytes, 82 fits and 41 does not, so the result is -2:
    // Repair replaces two bytes with one U+FFFD and keeps the 41.
    for (int i = 1; i < length; ++i) {
        if (i >= std::ssize(bytes) || In(bytes)[i] < low || In(bytes)[i] > high) return -i;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

}  // namespace

std::string Hex::Encode(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string Base64::Encode(std::string_view bytes) {
    // EVP_EncodeBlock also writes a NUL, hence the extra byte. Four input bytes get room for 9 and
    // are then cut to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), SizeOf(bytes)));
    return text;
}

// By hand, because OpenSSL's decoder accepts misplaced padding.
std::string Base64::Decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t pending = 0;
    int pendingBits = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (const char character : text) {
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n') continue;
        if (character == '=') {
            ++padding;
            continue;
        }
        const std::size_t digit = kBase64Alphabet.find(character);
        if (digit == std::string_view::npos || padding > 0) throw CodecError("Not Base64: a character is out of place");

        ++digits;
        // Bits already used stay above pendingBits and fall away in the cast to char. For "TWE="
        // the digits 19 and 22 make 1238, which shifted by 4 gives 77, "M"; adding 4 makes 79236,
        // which shifted by 2 ends in the byte 97, "a".
        pending = pending << 6 | static_cast<std::uint32_t>(digit);
        pendingBits += 6;
        if (pendingBits < 8) continue;
        pendingBits -= 8;
        bytes += static_cast<char>(pending >> pendingBits);
    }
    // The first test catches "Q===", whose four characters would pass the second.
    if (padding > 2 || (digits + padding) % 4 != 0) throw CodecError("Not Base64: the last group is incomplete");
    return bytes;
}

std::string Utf8::Repair(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const int length = Utf8SequenceLength(bytes);
        text += length > 0 ? bytes.substr(0, length) : "\uFFFD";
        // The length is never 0, so each round consumes at least one byte and the loop ends.
        bytes.remove_prefix(std::abs(length));
    }
    return text;
}

std::string Aes::Encrypt(std::string_view text, const CipherKey& key) {
    std::string blocks(text);
    // Rounds up to whole blocks: 17 bytes become 32, while 16 stay 16 and an empty text stays
    // empty.
    blocks.resize((text.size() + kBlockSize - 1) / kBlockSize * kBlockSize);
    return RunAes(std::move(blocks), key, true);
}

std::string Aes::Decrypt(std::string_view bytes, const CipherKey& key) {
    if (bytes.size() % kBlockSize != 0) throw CodecError("AES data is a whole number of 16-byte blocks");

    std::string text = RunAes(std::string(bytes), key, false);
    const std::size_t end = text.find('\0');
    if (end != std::string::npos && end > 0) text.resize(end);
    return Utf8::Repair(text);
}

std::string Digest::Md5Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_md5());
}

std::string Digest::Sha256Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha256());
}

std::optional<std::string> Lz4::Compress(std::string_view bytes, int level) {
    // This is the worst case for the input size, so the compressor cannot run out of room on data
    // that is merely hard to compress.
    std::string block(LZ4_compressBound(SizeOf(bytes)), '\0');
    const int size = LZ4_compress_HC(bytes.data(), block.data(), SizeOf(bytes), SizeOf(block), level);
    if (size <= 0) return std::nullopt;
    block.resize(size);
    return block;
}

std::optional<std::string> Lz4::Decompress(std::string_view block, std::size_t rawSize) {
    std::string bytes(rawSize, '\0');
    // A negative result means a malformed block or one that needs more room; a smaller count than
    // asked for is refused too.
    if (LZ4_decompress_safe(block.data(), bytes.data(), SizeOf(block), SizeOf(bytes)) != SizeOf(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::string Zlib::Compress(std::string_view bytes, int level) {
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    // `size` goes in as the room available and comes out as the length written.
    const int status = compress2(Out(stream), &size, In(bytes), bytes.size(), level);
    if (status != Z_OK) throw CodecError(std::string("Cannot deflate: ") + zError(status));
    stream.resize(size);
    return stream;
}

std::string Zlib::Decompress(std::string_view stream, std::size_t maxSize) {
    z_stream state{};
    state.next_in = In(stream);
    state.avail_in = SizeOf(stream);
    if (inflateInit(&state) != Z_OK) throw CodecError("Cannot inflate: out of memory");
    // Frees the inflate state on the throws below as well as on return.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&state, inflateEnd);

    std::string bytes;
    std::array<unsigned char, 16384> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        state.next_out = chunk.data();
        state.avail_out = chunk.size();
        status = inflate(&state, Z_NO_FLUSH);
        // Once a cut stream has no input left, inflate makes no progress and returns Z_BUF_ERROR,
        // so the loop stops here instead of spinning.
        if (status != Z_OK && status != Z_STREAM_END) throw CodecError("Cannot inflate: the stream is damaged or cut");
        bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - state.avail_out);
        // Tested after each chunk, so the buffer passes the limit by at most one chunk before the
        // throw.
        if (bytes.size() > maxSize) {
            throw CodecError("Cannot inflate: the result is over " + std::to_string(maxSize) + " bytes");
        }
    }
    return bytes;
}

std::string SecureRandom::Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), SizeOf(bytes)) != 1) throw CodecError("The system's random source failed");
    return bytes;
}

// The alphabet must hold 1 to 256 characters: none would divide by zero, and more would make the
// limit 0 and the loop endless.
std::string SecureRandom::Text(std::size_t length, std::string_view alphabet) {
    // Bytes past the last whole multiple of the alphabet would favour its first letters.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    // With 52 letters the limit is 208, so bytes from 208 to 255 are dropped, and the next round
    // draws only as many as are still missing.
    while (text.size() < length) {
        for (const unsigned char byte : Bytes(length - text.size())) {
            if (byte < limit) text += alphabet[byte % alphabet.size()];
        }
    }
    return text;
}

}  // namespace Runtime
