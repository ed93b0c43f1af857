// A decimal number of any size and precision, held as its text.
#pragma once

#include <climits>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/utils/BigInteger.h"

namespace Corvel {

// The text is not checked when it is set. A text that is no number makes arithmetic give zero and compares equal to
// anything; an empty one counts as 0.
class BigDecimal {
public:
    static constexpr const char* ONE = "1";
    static constexpr const char* ZERO = "0";
    static constexpr const char* TEN = "10";
    static constexpr char zeroStr = '0';
    static constexpr char dotStr = '.';
    static constexpr char loseStr = '-';
    static constexpr int kDefaultScale = INT_MIN;  // As a scale: use getscale().

    std::string value;

    BigDecimal() = default;
    BigDecimal(std::string text) : value(std::move(text)) {}
    BigDecimal(const char* text) : value(text) {}
    BigDecimal(char digit) : value(1, digit) {}
    BigDecimal(std::integral auto number) : value(std::to_string(number)) {}
    BigDecimal(float number);  // A very large or small one takes an exponent form, which is no valid operand.
    BigDecimal(double number);
    BigDecimal(const BigInteger& number) : value(number.ToString()) {}

    const std::string& ToString() const { return value; }
    operator std::string() const { return value; }
    // These throw std::invalid_argument when the text is no number of that type.
    std::int32_t toInt() const;
    std::uint32_t toUInt() const;
    std::int64_t toLong() const;
    std::uint64_t toULong() const;
    double toDouble() const;
    float toFloat() const;

    BigDecimal operator+(const BigDecimal& other) const { return Add(value, other.value); }
    BigDecimal operator-(const BigDecimal& other) const { return Subtract(value, other.value); }
    BigDecimal operator*(const BigDecimal& other) const { return Multiply(value, other.value); }
    BigDecimal operator/(const BigDecimal& other) const { return Divide(value, other.value); }
    BigDecimal operator%(const BigDecimal& other) const { return Modulus(value, other.value); }
    BigDecimal operator^(const BigDecimal& other) const { return Pow(value, other.value); }
    bool operator==(const BigDecimal& other) const { return CompareTo(value, other.value) == 0; }
    std::weak_ordering operator<=>(const BigDecimal& other) const { return CompareTo(value, other.value) <=> 0; }
    bool Equals(const BigDecimal& other) const { return value == other.value; }  // The texts, not the numbers.
    int GetHashCode() const { return 0; }

    void round(int scale);
    std::string getIntPart() const { return getLeftOfDot(value); }
    std::string getDecPart() const;
    static BigDecimal getIntPart(const BigDecimal& number) { return number.getIntPart(); }
    static BigDecimal getDecPart(const BigDecimal& number) { return number.getDecPart(); }
    static std::string getLeftOfDot(std::string_view text);

    // How many fraction digits a division keeps and a comparison looks at.
    static void setscale(int scale) { _scale = scale < 0 ? 0 : scale; }
    static int getscale() { return _scale; }

    static std::string Add(std::string_view left, std::string_view right, int scale = kDefaultScale);
    static std::string Subtract(std::string_view left, std::string_view right, int scale = kDefaultScale);
    static std::string Multiply(std::string_view left, std::string_view right, int scale = kDefaultScale);
    // Cut, not rounded. Dividing by zero throws std::domain_error.
    static std::string Divide(std::string_view left, std::string_view right, int scale = kDefaultScale);
    // Of the integer parts; "0" when the divisor's is zero or has more than 18 digits.
    static std::string Modulus(std::string_view left, std::string_view right, int scale = kDefaultScale);
    // To the integer part of `right`; "0" when that is negative or has more than 18 digits.
    static std::string Pow(std::string_view left, std::string_view right, int scale = kDefaultScale);
    static int CompareTo(std::string_view left, std::string_view right, int scale = kDefaultScale);
    static std::string round(std::string_view text, int scale);  // Halves go away from zero.

private:
    static inline int _scale = 100;
};

}  // namespace Corvel
