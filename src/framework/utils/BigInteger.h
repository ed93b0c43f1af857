// A signed integer of any size.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Corvel.h"

namespace Corvel {

class BigInteger {
public:
    BigInteger() = default;
    BigInteger(std::int64_t value);
    BigInteger(int value) : BigInteger(std::int64_t{value}) {}
    // Throws std::out_of_range for a character that is no digit of the radix, std::invalid_argument for a null text.
    BigInteger(std::string_view digits, int radix);
    BigInteger(const std::string& digits) : BigInteger(digits, 10) {}
    BigInteger(const char* digits);
    // Big-endian two's complement.
    static BigInteger FromBytes(std::string_view bytes);

    bool IsNegative() const { return !m_digits.empty() && m_digits.back() >> 31; }
    bool IsZero() const { return m_digits.empty(); }
    std::string ToString(int radix = 10) const;
    operator std::string() const { return ToString(); }

    BigInteger Abs() const { return IsNegative() ? -*this : *this; }
    BigInteger Pow(std::uint64_t exponent) const;

    BigInteger operator-() const { return ~*this + 1; }
    BigInteger operator~() const { return *this ^ -1; }
    BigInteger operator+(const BigInteger& other) const;
    BigInteger operator-(const BigInteger& other) const { return *this + -other; }
    BigInteger operator*(const BigInteger& other) const;
    // As for int, the quotient is cut toward zero. Dividing by zero throws std::domain_error.
    BigInteger operator/(const BigInteger& other) const { return DivideWithRemainder(other).first; }
    BigInteger operator%(const BigInteger& other) const { return DivideWithRemainder(other).second; }
    BigInteger operator&(const BigInteger& other) const;
    BigInteger operator|(const BigInteger& other) const;
    BigInteger operator^(const BigInteger& other) const;
    BigInteger operator<<(unsigned bits) const;
    BigInteger operator>>(unsigned bits) const;

    bool operator==(const BigInteger&) const = default;
    std::strong_ordering operator<=>(const BigInteger& other) const;

private:
    // Builds a number from `digitAt(i)`, called for i = 0 to count - 1 in that order.
    template <class DigitAt>
    static BigInteger Generate(std::size_t count, DigitAt digitAt);
    template <class Operation>
    BigInteger Combine(const BigInteger& other, Operation operation) const;

    std::uint32_t Digit(std::size_t index) const;   // Past the end, the sign's extension.
    std::uint32_t DivideBy(std::uint32_t divisor);  // In place, when not negative; returns the remainder.
    std::pair<BigInteger, BigInteger> DivideWithRemainder(const BigInteger& divisor) const;
    void Trim();

    // Base 2^32 in two's complement, lowest first, with no digit that merely repeats the sign. Zero has none.
    std::vector<std::uint32_t> m_digits;
};

}  // namespace Corvel
