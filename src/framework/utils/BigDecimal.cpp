#include "framework/utils/BigDecimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "framework/utils/StringExtend.h"

namespace Corvel {
namespace {

constexpr std::size_t kMaxSmallOperandDigits = 18;

BigInteger PowerOfTen(std::size_t exponent) {
    return BigInteger(10).Pow(exponent);
}

// The number units / 10^scale.
struct Decimal {
    BigInteger units;
    std::size_t scale = 0;

    // The units at another scale; digits that do not fit are cut off.
    BigInteger UnitsAt(std::size_t newScale) const {
        return newScale >= scale ? units * PowerOfTen(newScale - scale) : units / PowerOfTen(scale - newScale);
    }

    std::string FixedText() const {
        std::string digits = units.Abs().ToString();
        if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), BigDecimal::zeroStr);
        if (scale > 0) digits.insert(digits.size() - scale, 1, BigDecimal::dotStr);
        return units.IsNegative() ? BigDecimal::loseStr + digits : digits;
    }

    std::string ShortestText() const {
        std::string text = FixedText();
        if (scale == 0) return text;
        text.erase(text.find_last_not_of(BigDecimal::zeroStr) + 1);
        if (text.ends_with(BigDecimal::dotStr)) text.pop_back();
        return text;
    }
};

std::optional<Decimal> Parse(std::string_view text) {
    if (text.empty()) return Decimal{};

    const bool negative = text.starts_with(BigDecimal::loseStr);
    std::string digits(text.substr(negative || text.starts_with('+')));
    const std::size_t point = digits.find(BigDecimal::dotStr);
    if (point != std::string::npos) digits.erase(point, 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;

    const BigInteger units(digits);
    return Decimal{negative ? -units : units, point == std::string::npos ? 0 : digits.size() - point};
}

std::size_t Resolve(int scale) {
    return scale == BigDecimal::kDefaultScale ? BigDecimal::getscale() : std::max(scale, 0);
}

// The integer part of a divisor or an exponent, when it is small enough to be one.
std::optional<BigInteger> ParseSmallInteger(std::string_view text) {
    const std::optional<Decimal> number = Parse(text);
    if (!number || number->UnitsAt(0).Abs() >= PowerOfTen(kMaxSmallOperandDigits)) return std::nullopt;
    return number->UnitsAt(0);
}

template <class Operation>
std::string Calculate(std::string_view left, std::string_view right, int scale, Operation operation) {
    const std::optional<Decimal> a = Parse(left);
    const std::optional<Decimal> b = Parse(right);
    return a && b ? operation(*a, *b).ShortestText() : Decimal{0, Resolve(scale)}.FixedText();
}

Decimal Sum(const Decimal& a, const Decimal& b) {
    const std::size_t scale = std::max(a.scale, b.scale);
    return {a.UnitsAt(scale) + b.UnitsAt(scale), scale};
}

void RequireDivisor(std::string_view text) {
    if (text.empty()) throw std::domain_error("Divide By ZERO");
}

template <class Number>
Number Read(const std::string& text) {
    if (const std::optional<Number> number = StringExtend::TryParse<Number>(text)) return *number;
    throw std::invalid_argument("Not a number of the requested type: " + text);
}

}  // namespace

BigDecimal::BigDecimal(float number) : value(fmt::format("{:.7G}", number)) {}
BigDecimal::BigDecimal(double number) : value(fmt::format("{:.15G}", number)) {}

std::int32_t BigDecimal::toInt() const {
    return Read<std::int32_t>(value);
}
std::uint32_t BigDecimal::toUInt() const {
    return Read<std::uint32_t>(value);
}
std::int64_t BigDecimal::toLong() const {
    return Read<std::int64_t>(value);
}
std::uint64_t BigDecimal::toULong() const {
    return Read<std::uint64_t>(value);
}
double BigDecimal::toDouble() const {
    return Read<double>(value);
}
float BigDecimal::toFloat() const {
    return Read<float>(value);
}

void BigDecimal::round(int scale) {
    if (scale > 0) value = round(value, scale);
}

std::string BigDecimal::getDecPart() const {
    const std::size_t point = value.find(dotStr);
    return point == std::string::npos || point + 1 == value.size() ? ZERO : value.substr(point + 1);
}

std::string BigDecimal::getLeftOfDot(std::string_view text) {
    const std::size_t point = text.find(dotStr);
    std::string left(text.substr(0, point));
    if (point != std::string_view::npos && (left.empty() || left == "-")) left += zeroStr;
    return left;
}

std::string BigDecimal::Add(std::string_view left, std::string_view right, int scale) {
    return Calculate(left, right, scale, Sum);
}

std::string BigDecimal::Subtract(std::string_view left, std::string_view right, int scale) {
    return Calculate(left, right, scale, [](const Decimal& a, const Decimal& b) {
        return Sum(a, {-b.units, b.scale});
    });
}

std::string BigDecimal::Multiply(std::string_view left, std::string_view right, int scale) {
    return Calculate(left, right, scale, [](const Decimal& a, const Decimal& b) {
        return Decimal{a.units * b.units, a.scale + b.scale};
    });
}

std::string BigDecimal::Divide(std::string_view left, std::string_view right, int scale) {
    RequireDivisor(right);
    return Calculate(left, right, 0, [kept = Resolve(scale)](const Decimal& a, const Decimal& b) {
        if (b.units.IsZero()) throw std::domain_error("Division By ZERO");
        return Decimal{a.UnitsAt(b.scale + kept) / b.units, kept};
    });
}

std::string BigDecimal::Modulus(std::string_view left, std::string_view right, int /*scale*/) {
    RequireDivisor(right);
    const std::optional<Decimal> dividend = Parse(left);
    const std::optional<BigInteger> divisor = ParseSmallInteger(right);
    if (!dividend || !divisor || divisor->IsZero()) return ZERO;

    // The dividend's sign stays even on a remainder of zero; "-0" reads back as zero.
    const std::string rest = (dividend->UnitsAt(0) % *divisor).Abs().ToString();
    return dividend->units.IsNegative() ? loseStr + rest : rest;
}

std::string BigDecimal::Pow(std::string_view left, std::string_view right, int /*scale*/) {
    const std::optional<Decimal> base = Parse(left);
    const std::optional<BigInteger> exponent = ParseSmallInteger(right);
    if (!base || !exponent || exponent->IsNegative()) return ZERO;

    const std::uint64_t times = StringExtend::ToULong(exponent->ToString());
    return Decimal{base->units.Pow(times), base->scale * times}.ShortestText();
}

int BigDecimal::CompareTo(std::string_view left, std::string_view right, int scale) {
    const std::optional<Decimal> a = Parse(left);
    const std::optional<Decimal> b = Parse(right);
    if (!a || !b) return 0;
    if (a->units.IsNegative() != b->units.IsNegative()) return a->units.IsNegative() ? -1 : 1;

    const std::size_t compared = std::min(Resolve(scale), std::max(a->scale, b->scale));
    const std::strong_ordering order = a->UnitsAt(compared) <=> b->UnitsAt(compared);
    return order < 0 ? -1 : order > 0;
}

std::string BigDecimal::round(std::string_view text, int scale) {
    const std::size_t kept = Resolve(scale);
    const Decimal number = Parse(text).value_or(Decimal{});
    const Decimal cut{number.UnitsAt(kept), kept};
    if ((number.UnitsAt(kept + 1) % 10).Abs() < 5) return cut.FixedText();

    // The zeros that a carry leaves behind are not written.
    return Decimal{cut.units + (number.units.IsNegative() ? -1 : 1), kept}.ShortestText();
}

}  // namespace Corvel
