// Shows large amounts briefly: 1234 as "1.23K", 1.2e16 as "12.00aa".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/Corvel.h"

namespace Corvel {

// Negative amounts are never scaled. Those that are not finite read "Infinity", "-Infinity" or "NaN".
namespace UnitConvertUtil {

// Index i stands for 1000 to the power i.
std::span<const std::string> UnitSuffixs();
// How often the value can be divided by 10 before it is 1 or less: 3 for 1000, 4 for 1001.
int GetDigitNumber(double value);

// Scaled once above 1000, to at most three whole digits or exactly 1000.
std::string ConvertIntUnitStr(double value);                    // "12K"
std::string ConvertFloatUnitStr(double value, int decimalNum);  // "12.35K"; no decimals while unscaled.
inline std::string ConvertIntUnit(double value) {
    return ConvertIntUnitStr(value);
}

// Scaled only once past a million or so, with grouped digits.
std::string ConvertUnit(std::int64_t value);                              // "12,346K", rounded up.
std::string ConvertFloatUnit(double value);                               // "12.50" below 1000, else as ConvertUnit.
std::string ConvertNoDecimalUnit(double value, std::string_view symbol);  // `symbol` goes between the groups.

}  // namespace UnitConvertUtil

// For amounts held as decimal digits. Digits are dropped, not rounded.
namespace UnitStringConvertUtil {
std::string ConvertUnit(std::string_view value);
std::string ConvertIntUnit(std::string_view value);
std::string ConvertFloatUnit(std::string_view value);
}  // namespace UnitStringConvertUtil

}  // namespace Corvel
