#include "framework/utils/EncryptUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>

#include "framework/core/app/AppConst.h"
#include "framework/utils/StringExtend.h"
#include "runtime/io/LegacyCiphers.h"

namespace Corvel {
namespace {

constexpr std::size_t kPublicRsaElements = 2;
constexpr std::pair<std::string_view, std::string Rsa::Key::*> kRsaElements[] = {
    {"Modulus", &Rsa::Key::modulus},
    {"Exponent", &Rsa::Key::exponent},
    {"P", &Rsa::Key::p},
    {"Q", &Rsa::Key::q},
    {"DP", &Rsa::Key::dp},
    {"DQ", &Rsa::Key::dq},
    {"InverseQ", &Rsa::Key::inverseQ},
    {"D", &Rsa::Key::d},
};

CipherKey ApplicationKey() {
    if (EncryptConst::AES_Key.empty()) return {AppProjectInfo_Frame::AESKey, AppProjectInfo_Frame::AESIVector};
    return {EncryptConst::AES_Key, EncryptConst::AES_IVector};
}

std::string WriteRsaKey(const Rsa::Key& key, std::size_t elementCount) {
    std::string xml;
    for (const auto& [name, field] : std::span(kRsaElements, elementCount)) {
        xml += fmt::format("<{0}>{1}</{0}>", name, Base64::Encode(key.*field));
    }
    return "<RSAKeyValue>" + xml + "</RSAKeyValue>";
}

std::string_view ElementText(std::string_view xml, std::string_view name) {
    const std::string open = fmt::format("<{}>", name);
    const std::size_t start = xml.find(open);
    const std::size_t end = xml.find(fmt::format("</{}>", name), start);
    if (end == std::string_view::npos) throw CodecError("The RSA key has no element " + open);
    return xml.substr(start + open.size(), end - start - open.size());
}

Rsa::Key ReadRsaKey(std::string_view xml, std::size_t elementCount) {
    Rsa::Key key;
    for (const auto& [name, field] : std::span(kRsaElements, elementCount)) {
        key.*field = Base64::Decode(ElementText(ElementText(xml, "RSAKeyValue"), name));
    }
    return key;
}

std::span<const unsigned char> Unsigned(std::string_view bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

std::string ReadByteList(std::string_view text, int base) {
    std::string bytes;
    for (const std::string& item : SplitUtil::Split(text, ' ')) {
        std::int64_t number = 0;
        const char* end = item.data() + item.size();
        const auto [stop, error] = std::from_chars(item.data(), end, number, base);
        if (error != std::errc() || stop != end) throw CodecError("Not a byte: \"" + item + "\"");
        bytes += static_cast<char>(number);
    }
    return bytes;
}

}  // namespace

std::string AESEncryptUtil::Encrypt(std::string_view text) {
    return Aes::Encrypt(text, ApplicationKey());
}

std::string AESEncryptUtil::Encrypt(std::string_view text, const std::string& key, const std::string& iVector) {
    return Aes::Encrypt(text, {key, iVector});
}

std::string AESEncryptUtil::Decrypt(std::string_view bytes) {
    return Aes::Decrypt(bytes, ApplicationKey());
}

std::string AESEncryptUtil::Decrypt(std::string_view bytes, const std::string& key, const std::string& iVector) {
    return Aes::Decrypt(bytes, {key, iVector});
}

std::string BytesUtil::Combine(std::string_view first, std::string_view second) {
    return std::string(first).append(second);
}

std::string BytesUtil::Combine(std::string_view first, std::string_view second, std::size_t secondLength) {
    if (secondLength > second.size()) throw CodecError("The second array is shorter than the requested length");
    return Combine(first, second.substr(0, secondLength));
}

std::string BytesUtil::GetHexDesc(std::string_view bytes) {
    return fmt::format("{:02X}", fmt::join(Unsigned(bytes), " "));
}

std::string BytesUtil::GetByteDesc(std::string_view bytes) {
    return fmt::format("{:d}", fmt::join(Unsigned(bytes), " "));
}

std::string BytesUtil::GetBytesByHexDesc(std::string_view text) {
    return ReadByteList(text, 16);
}

std::string BytesUtil::GetBytesByByteDesc(std::string_view text) {
    return ReadByteList(text, 10);
}

std::optional<std::string> MD5EncryptUtil::GetStringMD5(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string digest = Digest::Md5Hex(text);
    for (char& digit : digest) digit = static_cast<char>(std::toupper(digit));
    return digest;
}

std::string MD5EncryptUtil::GetFileMD5(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) throw CodecError(fmt::format("GetFileMD5 fail error: {}: {}", path, std::strerror(errno)));
    try {
        return Digest::Md5Hex(std::string(std::istreambuf_iterator<char>(file), {}));
    } catch (const std::exception& error) {
        throw CodecError(fmt::format("GetFileMD5 fail error: {}", error.what()));
    }
}

std::string DESEncryptUtil::Encrypt(std::string_view data, const std::string& key, const std::string& vector) {
    return Des::Encrypt(data, {key, vector});
}

std::string DESEncryptUtil::Decrypt(std::string_view data, const std::string& key, const std::string& vector) {
    return Des::Decrypt(data, {key, vector});
}

void RSAEncryptUtil::GenerateKey(std::string& privateKey, std::string& publicKey) {
    const Rsa::Key key = Rsa::Generate();
    privateKey = WriteRsaKey(key, std::size(kRsaElements));
    publicKey = WriteRsaKey(key, kPublicRsaElements);
}

std::string RSAEncryptUtil::Encrypt(std::string_view data, std::string_view publicKey) {
    return Rsa::Encrypt(data, ReadRsaKey(publicKey, kPublicRsaElements));
}

std::string RSAEncryptUtil::Decrypt(std::string_view data, std::string_view privateKey) {
    return Rsa::Decrypt(data, ReadRsaKey(privateKey, std::size(kRsaElements)));
}

std::string& XorEncryptUtil::Encrypt(std::string& bytes) {
    constexpr std::array<char, 12> key = {0x17, 0x6b, 0x32, 0x4d, 0x09, 0x7e, 0x25, 0x58, 0x41, 0x1c, 0x63, 0x3a};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
    return bytes;
}

}  // namespace Corvel
