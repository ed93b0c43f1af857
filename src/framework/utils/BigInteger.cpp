#include "framework/utils/BigInteger.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "framework/utils/StringExtend.h"

namespace Corvel {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

void CheckRadix(int radix) {
    if (radix < 2 || radix > std::ssize(kDigits)) throw std::out_of_range("radix");
}

}  // namespace

template <class DigitAt>
BigInteger BigInteger::Generate(std::size_t count, DigitAt digitAt) {
    BigInteger result;
    result.m_digits.reserve(count);
    for (std::size_t i = 0; i < count; ++i) result.m_digits.push_back(static_cast<std::uint32_t>(digitAt(i)));
    result.Trim();
    return result;
}

template <class Operation>
BigInteger BigInteger::Combine(const BigInteger& other, Operation operation) const {
    return Generate(std::max(m_digits.size(), other.m_digits.size()) + 1,
                    [&](std::size_t i) { return operation(Digit(i), other.Digit(i)); });
}

BigInteger::BigInteger(std::int64_t value)
    : m_digits{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {
    Trim();
}

BigInteger::BigInteger(const char* digits)
    : BigInteger(digits ? std::string_view(digits) : throw std::invalid_argument("digits"), 10) {}

BigInteger::BigInteger(std::string_view digits, int radix) {
    CheckRadix(radix);
    digits = StringExtend::Trim(digits);
    const bool negative = digits.starts_with('-');
    for (const unsigned char character : digits.substr(negative)) {
        const std::size_t digit = kDigits.substr(0, radix).find(static_cast<char>(std::toupper(character)));
        if (digit == std::string_view::npos) throw std::out_of_range("digits");
        *this = *this * radix + static_cast<int>(digit);
    }
    if (negative) *this = -*this;
}

BigInteger BigInteger::FromBytes(std::string_view bytes) {
    BigInteger result = !bytes.empty() && (bytes[0] & 0x80) ? -1 : 0;
    for (const unsigned char byte : bytes) result = result << 8 | byte;
    return result;
}

std::string BigInteger::ToString(int radix) const {
    CheckRadix(radix);
    std::string text;
    BigInteger rest = Abs();
    do {
        text += kDigits[rest.DivideBy(radix)];
    } while (!rest.IsZero());
    if (IsNegative()) text += '-';
    std::ranges::reverse(text);
    return text;
}

BigInteger BigInteger::Pow(std::uint64_t exponent) const {
    BigInteger result = 1;
    for (BigInteger square = *this; exponent != 0; exponent /= 2) {
        if (exponent % 2 == 1) result = result * square;
        if (exponent > 1) square = square * square;
    }
    return result;
}

BigInteger BigInteger::operator+(const BigInteger& other) const {
    std::uint64_t sum = 0;
    return Combine(other, [&](std::uint64_t a, std::uint64_t b) { return sum = (sum >> 32) + a + b; });
}

BigInteger BigInteger::operator*(const BigInteger& other) const {
    const std::vector<std::uint32_t> left = Abs().m_digits;
    const std::vector<std::uint32_t> right = other.Abs().m_digits;
    BigInteger product;
    product.m_digits.resize(left.size() + right.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < right.size(); ++j) {
            carry += std::uint64_t{left[i]} * right[j] + product.m_digits[i + j];
            product.m_digits[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        product.m_digits[i + right.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return IsNegative() != other.IsNegative() ? -product : product;
}

BigInteger BigInteger::operator&(const BigInteger& other) const {
    return Combine(other, std::bit_and());
}

BigInteger BigInteger::operator|(const BigInteger& other) const {
    return Combine(other, std::bit_or());
}

BigInteger BigInteger::operator^(const BigInteger& other) const {
    return Combine(other, std::bit_xor());
}

BigInteger BigInteger::operator<<(unsigned bits) const {
    const std::size_t whole = bits / 32;
    std::uint64_t window = 0;
    return Generate(m_digits.size() + whole + 1, [&](std::size_t i) {
        window = window >> 32 | std::uint64_t{i < whole ? 0 : Digit(i - whole)} << 32;
        return window >> (32 - bits % 32);
    });
}

BigInteger BigInteger::operator>>(unsigned bits) const {
    const std::size_t whole = bits / 32;
    return Generate(m_digits.size(), [&](std::size_t i) {
        return (std::uint64_t{Digit(i + whole + 1)} << 32 | Digit(i + whole)) >> bits % 32;
    });
}

std::strong_ordering BigInteger::operator<=>(const BigInteger& other) const {
    if (IsNegative() != other.IsNegative()) return other.IsNegative() <=> IsNegative();
    for (std::size_t i = std::max(m_digits.size(), other.m_digits.size()); i-- > 0;) {
        if (Digit(i) != other.Digit(i)) return Digit(i) <=> other.Digit(i);
    }
    return std::strong_ordering::equal;
}

std::uint32_t BigInteger::Digit(std::size_t index) const {
    if (index < m_digits.size()) return m_digits[index];
    return IsNegative() ? ~0u : 0u;
}

std::uint32_t BigInteger::DivideBy(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = m_digits.size(); i-- > 0;) {
        rest = rest << 32 | m_digits[i];
        m_digits[i] = static_cast<std::uint32_t>(rest / divisor);
        rest %= divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
}

std::pair<BigInteger, BigInteger> BigInteger::DivideWithRemainder(const BigInteger& divisor) const {
    if (divisor.IsZero()) throw std::domain_error("Division by zero");

    const BigInteger dividend = Abs();
    const BigInteger step = divisor.Abs();
    BigInteger quotient;
    BigInteger rest;
    quotient.m_digits.resize(dividend.m_digits.size());
    for (std::size_t bit = dividend.m_digits.size() * 32; bit-- > 0;) {
        rest = rest << 1 | static_cast<int>(dividend.Digit(bit / 32) >> bit % 32 & 1);
        if (rest < step) continue;
        rest = rest - step;
        quotient.m_digits[bit / 32] |= 1u << bit % 32;
    }
    quotient.Trim();
    return {IsNegative() != divisor.IsNegative() ? -quotient : quotient, IsNegative() ? -rest : rest};
}

void BigInteger::Trim() {
    while (!m_digits.empty()) {
        const std::uint32_t top = m_digits.back();
        m_digits.pop_back();
        if (top == Digit(m_digits.size())) continue;
        m_digits.push_back(top);
        return;
    }
}

}  // namespace Corvel
