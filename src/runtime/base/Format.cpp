/*
 * Fills numbered places in a pattern with text and numbers. FormatList finds each place and hands
 * its style to the argument, which turns a number into decimal digits; ParseStyle reads the style
 * into a Layout, and Write rounds the digits and sets them out. Hexadecimal styles, and integers
 * without a known style, skip those last steps.
 */
#include "runtime/base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Runtime {
namespace {

// A number as decimal digits, 0.DIGITS x 10^point, so that it rounds as it reads.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    // Places past either end read as 0, so padding needs no stored digits.
    char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    // Rounds on the digits and carries through nines: 9.96 to one decimal holds 996 with point 1,
    // keeps 99, drops both nines, and becomes 1 with point 2, which is 10.0.
    void Round(int decimals) {
        const int kept = point + decimals;
        if (kept >= std::ssize(digits)) return;
        const bool up = At(kept) >= '5';
        digits.resize(std::max(kept, 0));
        if (!up) return;
        while (digits.ends_with('9')) digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }
};

struct Layout {
    int wholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

// Takes 0 to 99 with nothing before or after it; an empty text gives no count, so that callers
// fall back on their default.
std::optional<int> ParseCount(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 0 || count > 99) return std::nullopt;
    return count;
}

std::optional<Layout> ParseStyle(std::string_view style) {
    if (style.empty()) return std::nullopt;
    const std::optional<int> count = ParseCount(style.substr(1));
    switch (style[0] | 0x20) {
        case 'f': return Layout{1, count.value_or(2), count.value_or(2)};
        case 'n': return Layout{1, count.value_or(2), count.value_or(2), true};
        case 'd': return Layout{std::max(count.value_or(1), 1)};
    }
    if (style.find_first_not_of("0#.,") != std::string_view::npos) return std::nullopt;
    const std::string_view whole = style.substr(0, style.find('.'));
    // Without a point in the style, the position after it would lie past the end, where substr
    // throws.
    const std::string_view fraction = style.substr(std::min(whole.size() + 1, style.size()));
    // For example #,##0.0# gives one whole digit, one to two decimals, and commas.
    return Layout{static_cast<int>(std::ranges::count(whole, '0')), static_cast<int>(std::ranges::count(fraction, '0')),
                  static_cast<int>(fraction.size()), whole.find(',') != std::string_view::npos};
}

std::string Write(Decimal number, const Layout& layout) {
    // Rounding comes first, since a carry can add a whole digit and a small number can become
    // zero, which then loses its minus sign.
    number.Round(layout.maxDecimals);
    const bool isZero = number.digits.find_first_not_of('0') == std::string::npos;
    std::string text = number.negative && !isZero ? "-" : "";
    for (int place = std::max(isZero ? 0 : number.point, layout.wholeDigits); place > 0; --place) {
        text += number.At(number.point - place);
        // 1234567 gets a comma after the digits at places 7 and 4, giving 1,234,567.
        if (layout.grouped && place > 1 && place % 3 == 1) text += ',';
    }
    int decimals = layout.maxDecimals;
    while (decimals > layout.minDecimals && number.At(number.point + decimals - 1) == '0') --decimals;
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.At(number.point + i);
    return text;
}

std::string RealText(double value, int precision, std::string_view style) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), precision - 1);
    // With a precision of 7, 12.5 is 1.250000e+01: the exponent starts at index 9, and the digits
    // 1250000 with point 2 read as 0.125 x 10^2.
    const int exponent = std::stoi(scientific.substr(precision + 2));
    Decimal number{value < 0, scientific[0] + scientific.substr(2, precision - 1), exponent + 1};
    if (const auto layout = ParseStyle(style)) return Write(number, *layout);
    // The extra 4 decimals leave room for the leading zeros down to an exponent of -4, so that no
    // digit is rounded away.
    if (exponent >= -4 && exponent < precision) return Write(number, {1, 0, precision + 4});
    number.point = 1;
    return Write(number, {1, 0, precision}) + fmt::format("E{:+03}", exponent);
}

template <class Int>
std::string IntegerText(Int value, std::string_view style) {
    if (style.starts_with('x')) return fmt::format("{:0{}x}", value, ParseCount(style.substr(1)).value_or(1));
    if (style.starts_with('X')) return fmt::format("{:0{}X}", value, ParseCount(style.substr(1)).value_or(1));
    std::string text = std::to_string(value);
    const auto layout = ParseStyle(style);
    if (!layout) return text;
    const bool negative = text.starts_with('-');
    // The sign comes off the text and not the number, because the lowest 64-bit integer has no
    // positive counterpart.
    if (negative) text.erase(0, 1);
    return Write({negative, text, static_cast<int>(text.size())}, *layout);
}

}  // namespace

std::string FormatArg::Text(std::string_view style) const {
    if (const auto* text = std::get_if<std::string_view>(&value_)) return std::string(*text);
    if (const auto* number = std::get_if<float>(&value_)) return RealText(*number, 7, style);
    if (const auto* number = std::get_if<double>(&value_)) return RealText(*number, 15, style);
    if (const auto* number = std::get_if<std::int64_t>(&value_)) return IntegerText(*number, style);
    return IntegerText(std::get<std::uint64_t>(value_), style);
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            // Skips one brace, and the append at the loop's end writes the other: {{0}} comes out
            // as {0}.
            ++i;
        } else if (const size_t close = rest[0] == '{' ? rest.find('}') : rest.npos; close != rest.npos) {
            const std::string_view place = rest.substr(1, close - 1);
            const size_t colon = std::min(place.find(':'), place.size());
            const std::optional<int> index = ParseCount(place.substr(0, colon));
            if (index && *index < std::ssize(args)) {
                text += args.begin()[*index].Text(place.substr(std::min(colon + 1, place.size())));
                i += close;
                continue;
            }
        }
        text += rest[0];
    }
    return text;
}

}  // namespace Runtime
