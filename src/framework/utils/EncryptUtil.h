// Ciphers, digests and printable encodings. Bytes and UTF-8 texts are both std::string; bad input throws CodecError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/io/Codec.h"

namespace Corvel {

// The application's key and vector, written at start-up. Until then the project's own stand in.
namespace EncryptConst {
inline std::string AES_Key;
inline std::string AES_IVector;
}  // namespace EncryptConst

// A byte-order mark is never added or removed here, so the two UTF-8 forms convert alike.
enum class EncodeConst { UTF8, UTF8_NoBOM };

// AES-CBC with zero padding. Nothing authenticates the result: a wrong key gives another text, not an error.
namespace AESEncryptUtil {
inline constexpr std::size_t byteMatrixSize = Aes::kBlockSize;
std::string Encrypt(std::string_view text);
std::string Encrypt(std::string_view text, const std::string& key, const std::string& iVector);
std::string Decrypt(std::string_view bytes);
std::string Decrypt(std::string_view bytes, const std::string& key, const std::string& iVector);
}  // namespace AESEncryptUtil

namespace Base64EncodeUtil {
inline std::string Base64EncodeString(std::string_view bytes) {
    return Base64::Encode(bytes);
}
inline std::string Base64DecodeBytes(std::string_view text) {
    return Base64::Decode(text);
}
inline std::string Base64Encode(std::string_view text) {
    return Base64::Encode(text);
}
inline std::string Base64Decode(std::string_view text) {
    return Utf8::Repair(Base64::Decode(text));
}
inline std::string Base64Encode(EncodeConst, std::string_view text) {
    return Base64Encode(text);
}
inline std::string Base64Decode(EncodeConst, std::string_view text) {
    return Base64Decode(text);
}
inline std::string Base64EncodeUTF8NoBOM(std::string_view text) {
    return Base64Encode(text);
}
inline std::string Base64DecodeUTF8NoBOM(std::string_view text) {
    return Base64Decode(text);
}
}  // namespace Base64EncodeUtil

namespace BytesUtil {
inline constexpr EncodeConst TextEncode = EncodeConst::UTF8;
std::string Combine(std::string_view first, std::string_view second);
std::string Combine(std::string_view first, std::string_view second, std::size_t secondLength);
inline std::string String2Bytes(std::string_view text) {
    return std::string(text);
}
inline std::string Bytes2String(std::string_view bytes) {
    return Utf8::Repair(bytes);
}
std::string GetHexDesc(std::string_view bytes);   // "0A FF"
std::string GetByteDesc(std::string_view bytes);  // "10 255"
std::string GetBytesByHexDesc(std::string_view text);
std::string GetBytesByByteDesc(std::string_view text);
}  // namespace BytesUtil

namespace MD5EncryptUtil {
std::optional<std::string> GetStringMD5(std::string_view text);  // Upper case; nothing for an empty text.
std::string GetFileMD5(const std::string& path);                 // Lower case.
}  // namespace MD5EncryptUtil

namespace DESEncryptUtil {
std::string Encrypt(std::string_view data, const std::string& key, const std::string& vector);
std::string Decrypt(std::string_view data, const std::string& key, const std::string& vector);
}  // namespace DESEncryptUtil

// Keys are XML texts: <RSAKeyValue><Modulus>...</Modulus>...</RSAKeyValue>.
namespace RSAEncryptUtil {
void GenerateKey(std::string& privateKey, std::string& publicKey);
std::string Encrypt(std::string_view data, std::string_view publicKey);
std::string Decrypt(std::string_view data, std::string_view privateKey);
}  // namespace RSAEncryptUtil

// Scrambles the caller's bytes in place. It hides them from a glance and protects nothing.
namespace XorEncryptUtil {
std::string& Encrypt(std::string& bytes);
inline std::string& Decrypt(std::string& bytes) {
    return Encrypt(bytes);
}
inline std::string EncryptString(std::string& bytes) {
    return Utf8::Repair(Encrypt(bytes));
}
inline std::string DecryptString(std::string& bytes) {
    return Utf8::Repair(Decrypt(bytes));
}
}  // namespace XorEncryptUtil

}  // namespace Corvel
