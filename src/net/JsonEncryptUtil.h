// The frames that carry messages over the socket, and the protected text in which documents are kept on the device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/base/Json.h"

namespace Corvel {

// A frame's first byte tells its form:
//
//     0   the JSON text
//     1   the text's length as 4 little-endian bytes, then one LZ4 block
//     n   n bytes of filler, then the AES cipher text
//
// Secure connections send the first two and the others the third. Any of them may arrive on either.
namespace JsonEncryptUtil {

inline constexpr size_t MsgFirstLength = 1;
inline constexpr size_t LZ4_SKIP_SIZE = 128;
inline constexpr size_t LZ4_CompressionFlagOffset = 1;
inline constexpr size_t LZ4_LengthFlagOffset = 4;
inline constexpr char LZ4_UnCompressionFlag = 0;
inline constexpr char LZ4_BeenCompressedFlag = 1;
inline constexpr std::string_view RandomKeys = "0123456789abcdefghijklmnopqrstuvwxyz";

// Both throw for JSON of more than LZ4Helper::kMaxSize bytes, which the server does not read.
std::string NoEncryptLZ4JsonProto(std::string_view json);
std::string Encrypt(std::string_view json, size_t messageNameLength);
std::string GetRandomChars(int count);

// The JSON text of a frame of any form. A short or corrupt frame gives an error line and nothing.
std::optional<std::string> DecodeFrame(std::string_view frame);

// Base64 of AES: the protection of a channel that has none of its own. It uses neither the name nor the associated
// data.
std::string EncryptString(const std::string& name, const std::string& raw, const std::string& associatedData);
std::string DecryptString(const std::string& name, const std::string& text, const std::string& associatedData);

// `key` is the associated data that the channel binds to the text. False, with an error line, when the disk refuses.
bool WriteInLocalFile(const std::string& path, const std::string& text, const std::string& key = {});

template <class T>
bool WriteObjectInLocalFile(const std::string& path, const T& object, const std::string& key = {}) {
    return WriteInLocalFile(path, ToJsonText(object), key);
}

// The plain text of a protected one; nothing, with an error line, when that is empty. `path` only names the document.
std::optional<std::string> OpenText(const std::string& path, const std::string& text, const std::string& key);
// Throws when the file is missing.
std::optional<std::string> OpenLocalFile(const std::string& path, const std::string& key);

// These two also throw when the text is damaged.
template <class T>
std::optional<T> ReadFormText(const std::string& path, const std::string& text, const std::string& key) {
    const auto json = OpenText(path, text, key);
    return json ? FromJsonText<std::optional<T>>(*json) : std::nullopt;
}

template <class T>
std::optional<T> ReadFormLocalFile(const std::string& path, const std::string& key = {}) {
    const auto json = OpenLocalFile(path, key);
    return json ? FromJsonText<std::optional<T>>(*json) : std::nullopt;
}

}  // namespace JsonEncryptUtil

// The limits that both ends of the socket put on LZ4 blocks.
struct LZ4Helper {
    static constexpr int ProtoLevel = 3;
    static constexpr size_t kMaxSize = 1 << 20;
};

}  // namespace Corvel
