/*
 * Shortens amounts by dividing out thousands and adding the suffix for the number of divisions.
 * One family scales numbers and the other cuts digits off decimal texts, so the latter can take
 * amounts too long for a number type. Both use the same suffix table and the same grouping of
 * digits.
 */
#include "framework/utils/UnitConvertUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/base/Format.h"
#include "runtime/base/Math.h"

namespace Corvel {
namespace {

struct Scaled {
    double value;
    int unit = 0;
};

// Divides by 1000 until at most maxDigits digits remain: 12345 with a limit of 3 has five, so it
// becomes 12.345 with unit 1. A finite double has at most 309 digits, hence at most 102 divisions,
// which stays within the 107 suffixes.
Scaled ScaleDown(double value, int maxDigits) {
    Scaled scaled{value};
    for (int digits = UnitConvertUtil::GetDigitNumber(value); digits > maxDigits; digits -= 3) {
        scaled.value /= 1000;
        ++scaled.unit;
    }
    return scaled;
}

// The unit that leaves four to six of the digits.
int GroupedUnit(std::ptrdiff_t digits) {
    // Seven to nine digits give unit 1 and ten give 2. The clamp raises the -1 of short amounts to
    // 0 and holds very long texts at the last suffix.
    return std::clamp<std::ptrdiff_t>((digits - 1) / 3 - 1, 0, std::ssize(UnitConvertUtil::UnitSuffixs()) - 1);
}

std::string Grouped(std::string number, std::string_view symbol) {
    const std::ptrdiff_t firstDigit = number.starts_with('-');
    // Working from the right keeps the remaining positions valid. Stopping at the first digit
    // keeps "-123" from becoming "-,123".
    for (std::ptrdiff_t at = std::ssize(number) - 3; at > firstDigit; at -= 3) number.insert(at, symbol);
    return number;
}

std::string_view WholePart(std::string_view value) {
    return value.substr(0, value.find('.'));
}

}  // namespace

std::span<const std::string> UnitConvertUtil::UnitSuffixs() {
    // Players know amounts by these names, so the blank after "aj" and the lack of "cz" and "dz" stay.
    static const std::vector<std::string> suffixes = [] {
        std::vector<std::string> list = {"", "K", "M", "B", "T"};
        for (char first = 'a'; first <= 'd'; ++first) {
            for (char second = 'a'; second <= (first <= 'b' ? 'z' : 'y'); ++second) list.push_back({first, second});
        }
        *std::ranges::find(list, "aj") += ' ';
        return list;
    }();
    return suffixes;
}

int UnitConvertUtil::GetDigitNumber(double value) {
    int digits = 0;
    // Infinity divided by 10 stays infinite, so without the second test the loop would not end.
    for (; value > 1 && std::isfinite(value); value /= 10) ++digits;
    return digits;
}

std::string UnitConvertUtil::ConvertIntUnitStr(double value) {
    if (!std::isfinite(value)) return ToText(value);
    const Scaled scaled = ScaleDown(value, 3);
    return ToText(SaturateCast<int>(scaled.value)) + UnitSuffixs()[scaled.unit];
}

std::string UnitConvertUtil::ConvertFloatUnitStr(double value, int decimalNum) {
    const Scaled scaled = ScaleDown(value, 3);
    return ToText(scaled.value, "f" + std::to_string(scaled.unit > 0 ? decimalNum : 0)) + UnitSuffixs()[scaled.unit];
}

std::string UnitConvertUtil::ConvertUnit(std::int64_t value) {
    const int unit = GroupedUnit(GetDigitNumber(static_cast<double>(value)));
    // 12345678 has eight digits, so it is divided by 1000 to 12345.678 and shown as "12,346K".
    const float shown = std::ceil(static_cast<float>(value) / static_cast<float>(std::pow(10.0, 3 * unit)));
    return Grouped(ToText(SaturateCast<std::int64_t>(shown)), ",") + UnitSuffixs()[unit];
}

std::string UnitConvertUtil::ConvertFloatUnit(double value) {
    return value >= 1000 && std::isfinite(value) ? ConvertUnit(SaturateCast<int>(value)) : ToText(value, "0.00");
}

std::string UnitConvertUtil::ConvertNoDecimalUnit(double value, std::string_view symbol) {
    // Returned early, or the grouping would put its symbol inside the word "Infinity".
    if (!std::isfinite(value)) return ToText(value);
    const Scaled scaled = ScaleDown(value, 7);
    return Grouped(ToText(scaled.value, "f0"), symbol) + UnitSuffixs()[scaled.unit];
}

std::string UnitStringConvertUtil::ConvertUnit(std::string_view value) {
    const std::string_view whole = WholePart(value);
    const int unit = whole.starts_with('-') ? 0 : GroupedUnit(std::ssize(whole));
    // The unit leaves at least one digit, so the length cannot fall below zero. "12345678.9" loses
    // its fraction and three digits, giving "12,345K".
    return Grouped(std::string(whole.substr(0, whole.size() - 3 * unit)), ",") + UnitConvertUtil::UnitSuffixs()[unit];
}

std::string UnitStringConvertUtil::ConvertIntUnit(std::string_view value) {
    return ConvertUnit(value);  // Which leaves up to three digits as they are.
}

std::string UnitStringConvertUtil::ConvertFloatUnit(std::string_view value) {
    // The decimals are fixed, not read from the text: "12.5" gives "12.00".
    return ConvertUnit(value) + (WholePart(value).size() < 4 ? ".00" : "");
}

}  // namespace Corvel
