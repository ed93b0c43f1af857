#include "net/NetUtil.h"

#include <ifaddrs.h>
#include <netpacket/packet.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "framework/core/app/DeviceConst.h"

namespace Corvel {

std::vector<std::string> NetUtil::GetMacList() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::vector<std::string> addresses;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        std::string text;
        for (const uint8_t byte : std::span(link.sll_addr, std::min<size_t>(link.sll_halen, sizeof link.sll_addr))) {
            text += {kHexDigits[byte / 16], kHexDigits[byte % 16]};
        }
        if (text.find_first_not_of('0') != std::string::npos) addresses.push_back(text);
    }
    return addresses;
}

std::string NetUtil::GetToServerdMac() {
    const auto addresses = GetMacList();
    return addresses.empty() ? DeviceConst::DeviceIdentifier() : addresses.front();
}

std::string BinaryMemoryStream::ReadUTF8String() {
    std::string text(ReadUShort(), '\0');
    position_ += bytes_.copy(text.data(), text.size(), position_);
    return text;
}

void BinaryMemoryStream::WriteUTF8String(std::string_view text) {
    if (text.size() > std::numeric_limits<uint16_t>::max()) throw std::length_error("String out of range");
    WriteUShort(static_cast<uint16_t>(text.size()));
    WriteByteArray(text);
}

void BinaryMemoryStream::WriteByteArray(std::string_view bytes) {
    bytes_.replace(position_, bytes.size(), bytes);
    position_ += bytes.size();
}

void BinaryMemoryStream::CombineByteArray(std::string_view first, std::string_view second) {
    WriteByteArray(first);
    WriteByteArray(second);
}

}  // namespace Corvel
