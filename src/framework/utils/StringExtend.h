// Reads numbers, flags, lists and pairs out of texts, the same way in every locale.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/OrderedMap.h"
#include "runtime/base/Payload.h"

namespace Corvel {

namespace SplitConst {
inline constexpr char DefaultText = '=';
inline constexpr char VerticalBar = '|';
inline constexpr char Semicolon = ';';
}  // namespace SplitConst

// An empty text for the two-level forms, a pair without a value and a repeated key throw std::invalid_argument.
namespace SplitUtil {
std::vector<std::string> Split(std::string_view text, char separator);                 // Keeps empty items.
std::vector<std::string> SplitOneArray(std::string_view text);                         // [a, b] or a, b
std::vector<std::vector<std::string>> SplitTwoArray(std::string_view text);            // [a,b][c,d]
std::vector<std::vector<std::string>> SplitDictionaryTwoArray(std::string_view text);  // {k1,v1}{k2,v2}
OrderedMap<std::string, std::string> SplitDictionary(std::string_view text);
}  // namespace SplitUtil

namespace StringExtend {

inline constexpr std::string_view BoolTrueStr1 = "true";
inline constexpr std::string_view BoolTrueStr2 = "TRUE";

std::string_view Trim(std::string_view text);

// The number in the text, which may have blanks around it and a sign; a float also "," between its whole digits.
template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    std::string digits(Trim(text));
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
    if constexpr (std::is_floating_point_v<Number>) {
        const auto whole = digits.begin() + std::min(digits.find_first_of(".eE"), digits.size());
        const auto firstDigit =
            std::ranges::find_if(digits.begin(), whole, [](char c) { return c >= '0' && c <= '9'; });
        digits.erase(std::remove(firstDigit, whole, ','), whole);
    }

    Number number{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

// A text that is no number of the type reads as 0.
inline std::uint8_t ToByte(std::string_view text) {
    return TryParse<std::uint8_t>(text).value_or(0);
}
inline std::int8_t ToSByte(std::string_view text) {
    return TryParse<std::int8_t>(text).value_or(0);
}
inline std::int16_t ToShort(std::string_view text) {
    return TryParse<std::int16_t>(text).value_or(0);
}
inline std::uint16_t ToUShort(std::string_view text) {
    return TryParse<std::uint16_t>(text).value_or(0);
}
inline std::int32_t ToInt(std::string_view text) {
    return TryParse<std::int32_t>(text).value_or(0);
}
inline std::uint32_t ToUInt(std::string_view text) {
    return TryParse<std::uint32_t>(text).value_or(0);
}
inline std::int64_t ToLong(std::string_view text) {
    return TryParse<std::int64_t>(text).value_or(0);
}
inline std::uint64_t ToULong(std::string_view text) {
    return TryParse<std::uint64_t>(text).value_or(0);
}
inline float ToFloat(std::string_view text) {
    return TryParse<float>(text).value_or(0);
}
inline double ToDouble(std::string_view text) {
    return TryParse<double>(text).value_or(0);
}
inline bool ToBool(std::string_view text) {
    return text == BoolTrueStr1 || text == BoolTrueStr2;
}

inline constexpr auto& ToSplitOneArray = SplitUtil::SplitOneArray;
inline constexpr auto& ToSplitTwoArray = SplitUtil::SplitTwoArray;
inline constexpr auto& ToDictionary = SplitUtil::SplitDictionary;

// Reads by a type name such as "int" or "string"; empty for any other name.
Payload ToValueByType(std::string_view text, std::string_view typeName);

}  // namespace StringExtend
}  // namespace Corvel
