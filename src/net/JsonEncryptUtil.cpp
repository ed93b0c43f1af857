/*
 * Packs JSON messages into frames, unpacks them, and encrypts text for local files. The first byte
 * of a frame selects the path in DecodeFrame: one flag for plain text, one for an LZ4 block
 * preceded by its raw length, and any other value is the filler length of an AES frame. Writer and
 * reader must therefore change together.
 */
#include "net/JsonEncryptUtil.h"

#include <cmath>

#include "framework/core/LogUtil.h"
#include "framework/core/app/AppConst.h"
#include "framework/utils/EncryptUtil.h"
#include "framework/utils/MathUtil.h"
#include "platform/Channel.h"
#include "runtime/io/Files.h"

namespace Corvel::JsonEncryptUtil {
namespace {

std::string PlainFrame(std::string_view json) {
    return LZ4_UnCompressionFlag + std::string(json);
}

std::optional<std::string> Decompress(std::string_view frame) {
    constexpr size_t kBlockStart = LZ4_CompressionFlagOffset + LZ4_LengthFlagOffset;
    if (frame.size() <= kBlockStart) return std::nullopt;

    size_t rawSize = 0;
    // The length is stored low byte first: hex 10, 27 and then zeros give hex 2710, which is
    // 10000.
    for (size_t i = 0; i < LZ4_LengthFlagOffset; ++i) {
        rawSize |= size_t{static_cast<uint8_t>(frame[LZ4_CompressionFlagOffset + i])} << 8 * i;
    }
    // A length out of range is refused before it is used as the output size.
    if (rawSize == 0 || rawSize > LZ4Helper::kMaxSize) return std::nullopt;
    return Lz4::Decompress(frame.substr(kBlockStart), rawSize);
}

std::optional<std::string> Decrypt(std::string_view frame) {
    // The first byte says how much filler to skip; what follows must be whole AES blocks.
    // DecodeFrame has already ruled out an empty frame.
    const size_t start = MsgFirstLength + static_cast<uint8_t>(frame.front());
    if (frame.size() <= start || (frame.size() - start) % Aes::kBlockSize != 0) return std::nullopt;
    return AESEncryptUtil::Decrypt(frame.substr(start));
}

// The server reads no more, and no frame holds a larger length.
void RequireReadableSize(std::string_view json) {
    if (json.size() > LZ4Helper::kMaxSize) throw std::length_error("the message is too large");
}

}  // namespace

// Short messages go out plain, as does one that fails to compress, so the caller gets a usable
// frame in both cases. An oversized message throws instead.
std::string NoEncryptLZ4JsonProto(std::string_view json) {
    if (json.size() <= LZ4_SKIP_SIZE) return PlainFrame(json);
    RequireReadableSize(json);

    const auto block = Lz4::Compress(json, LZ4Helper::ProtoLevel);
    if (!block) {
        LogUtil::LogError("[JsonEncryptUtil]NoEncryptLZ4JsonProto Fail!");
        return PlainFrame(json);
    }
    // Data that does not compress can grow, so the block is checked as well as the text.
    if (block->size() > LZ4Helper::kMaxSize) throw std::length_error("the message is too large");

    std::string frame(1, LZ4_BeenCompressedFlag);
    for (size_t i = 0; i < LZ4_LengthFlagOffset; ++i) frame += static_cast<char>(json.size() >> 8 * i);
    return frame + *block;
}

std::string Encrypt(std::string_view json, size_t messageNameLength) {
    RequireReadableSize(json);
    const auto fillerSize = static_cast<uint8_t>(messageNameLength + AppConst::PackageName.size());
    // The same number is written as the first byte and used as the filler's length, which lets
    // Decrypt find the start of the cipher text.
    return static_cast<char>(fillerSize) + GetRandomChars(fillerSize) + AESEncryptUtil::Encrypt(json);
}

std::string GetRandomChars(int count) {
    std::string chars;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(std::ceil(MathUtil::RandomZeroOne() * RandomKeys.size()));
        // Rounding up can reach the size itself: with 10 keys, 0.95 gives 10, which is brought
        // back to the last index, 9.
        chars += RandomKeys[std::min(index, RandomKeys.size() - 1)];
    }
    return chars;
}

std::optional<std::string> DecodeFrame(std::string_view frame) {
    // A frame with nothing after its first byte is refused too, whatever its kind.
    if (frame.size() <= MsgFirstLength) {
        LogUtil::LogError("[JsonEncryptUtil]Empty Frame!");
        return std::nullopt;
    }
    if (frame.front() == LZ4_UnCompressionFlag) return std::string(frame.substr(MsgFirstLength));

    const bool isCompressed = frame.front() == LZ4_BeenCompressedFlag;
    auto json = isCompressed ? Decompress(frame) : Decrypt(frame);
    if (!json) {
        LogUtil::LogError(isCompressed ? "[JsonEncryptUtil]DecompressLZ4JsonProto Fail!"
                                       : "[JsonEncryptUtil]DecryptJsonProto Fail!");
    }
    return json;
}

std::string EncryptString(const std::string&, const std::string& raw, const std::string&) {
    return Base64::Encode(AESEncryptUtil::Encrypt(raw));
}

// Undoes EncryptString in reverse order: Base64 first, then AES.
std::string DecryptString(const std::string&, const std::string& text, const std::string&) {
    return AESEncryptUtil::Decrypt(Base64::Decode(text));
}

bool WriteInLocalFile(const std::string& path, const std::string& text, const std::string& key) {
    return Files::Replace(path, Channel::Current().encryptedString(path, text, key));
}

// An empty result counts as failure, so an encrypted empty text also comes back as nullopt.
std::optional<std::string> OpenText(const std::string& path, const std::string& text, const std::string& key) {
    std::string plain = Channel::Current().decryptedString(path, text, key);
    if (!plain.empty()) return plain;
    LogUtil::LogError("[JsonEncryptUtil]decryptedString Fail: " + path);
    return std::nullopt;
}

// Fails in two ways that callers must tell apart: an unreadable file throws, while text that
// cannot be decrypted yields nullopt.
std::optional<std::string> OpenLocalFile(const std::string& path, const std::string& key) {
    const auto text = Files::Read(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    return OpenText(path, *text, key);
}

}  // namespace Corvel::JsonEncryptUtil
