// Byte order, hardware addresses and a typed byte stream, for binary protocols and device reports.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/NetConst.h"

namespace Corvel {

struct NetEndianUtil {
    static void HostToNetworkOrder(std::span<char> bytes) {
        if (NetConst::IsLittleEndian) std::ranges::reverse(bytes);
    }
    static void NetworkToHostOrder(std::span<char> bytes) { HostToNetworkOrder(bytes); }

    template <std::integral T>
    static T HostToNetworkOrder(T value) {
        HostToNetworkOrder(std::span(reinterpret_cast<char*>(&value), sizeof value));
        return value;
    }
    template <std::integral T>
    static T NetworkToHostOrder(T value) {
        return HostToNetworkOrder(value);
    }
};

struct NetUtil {
    static std::vector<std::string> GetMacList();
    // The first hardware address, or the device identifier when there is none.
    static std::string GetToServerdMac();
    static int GetVerificationCode() { return 0; }
};

// Reads and writes in host byte order. A read past the end gets zero bytes in place of the missing ones.
class BinaryMemoryStream {
public:
    BinaryMemoryStream() = default;
    explicit BinaryMemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& Bytes() const { return bytes_; }
    size_t Position() const { return position_; }
    void SetPosition(size_t position) { position_ = std::min(position, bytes_.size()); }

    int16_t ReadShort() { return Read<int16_t>(); }
    uint16_t ReadUShort() { return Read<uint16_t>(); }
    int32_t ReadInt() { return Read<int32_t>(); }
    uint32_t ReadUInt() { return Read<uint32_t>(); }
    int64_t ReadLong() { return Read<int64_t>(); }
    uint64_t ReadULong() { return Read<uint64_t>(); }
    float ReadFloat() { return Read<float>(); }
    double ReadDouble() { return Read<double>(); }
    bool ReadBool() { return Read<uint8_t>() == 1; }
    std::string ReadUTF8String();

    void WriteShort(int16_t value) { Write(value); }
    void WriteUShort(uint16_t value) { Write(value); }
    void WriteInt(int32_t value) { Write(value); }
    void WriteUInt(uint32_t value) { Write(value); }
    void WriteLong(int64_t value) { Write(value); }
    void WriteULong(uint64_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }
    void WriteDouble(double value) { Write(value); }
    void WriteBool(bool value) { Write<uint8_t>(value); }
    // Throws, and writes nothing, when the text is longer than 65535 bytes.
    void WriteUTF8String(std::string_view text);
    void WriteByteArray(std::string_view bytes);
    void CombineByteArray(std::string_view first, std::string_view second);

private:
    template <class T>
    T Read() {
        T value{};
        position_ += bytes_.copy(reinterpret_cast<char*>(&value), sizeof value, position_);
        return value;
    }

    template <class T>
    void Write(T value) {
        WriteByteArray({reinterpret_cast<const char*>(&value), sizeof value});
    }

    std::string bytes_;
    size_t position_ = 0;
};

}  // namespace Corvel
