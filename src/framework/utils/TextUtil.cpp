/*
 * Writes numbers and formatted texts at the end of a caller's string, without making temporary
 * strings for the digits. A format is walked once: plain characters are copied, and each place has
 * its style read and its argument passed to the matching number writer, all of which end in one
 * digit routine. The short formatter runs this on a static buffer and returns a copy, while the
 * shared builder is handed out by reference. Both buffers live from their first use to the end of
 * the program and have no lock.
 */
#include "framework/utils/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/base/Math.h"

namespace Corvel {
namespace {

using namespace StringBuilderExtensions;

// Serves both as the bytes reserved at first and as the limit in characters; a text with
// multi-byte characters may grow the buffer beyond it.
constexpr std::size_t kShortTextCapacity = 50;
constexpr std::size_t kSharedTextCapacity = 2048;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

std::string Reserved(std::size_t capacity) {
    std::string builder;
    builder.reserve(capacity);
    return builder;
}

// Appends the padding for the full width first, then overwrites it with digits from the right. 255
// with width 4 in base 16 has two digits: "0000" becomes "00FF". A number wider than the padding
// is never cut.
std::string& AppendDigits(std::string& builder, std::uint64_t number, unsigned padAmount, char padChar, unsigned base) {
    if (base < 2 || base > ms_digits.size()) throw std::invalid_argument("A number base is from 2 to 16");

    // Counting starts at 1 so that zero still gets a digit.
    unsigned count = 1;
    for (std::uint64_t rest = number / base; rest > 0; rest /= base) ++count;
    builder.append(std::max(count, padAmount), padChar);
    for (auto digit = builder.rbegin(); count-- > 0; ++digit, number /= base) *digit = ms_digits[number % base];
    return builder;
}

struct Style {
    unsigned padAmount = 0;
    unsigned base = 10;
    unsigned decimalPlaces = ms_default_decimal_places;
};

// Reads what follows the index in a place: ":000" gives width 3, ":X4" width 4 in base 16, and
// ":.00" two decimals. Only one digit is read after the X. Without a colon the defaults hold.
Style ReadStyle(std::string_view text) {
    const auto countZeros = [](std::string_view run) -> unsigned {
        return std::min(run.find_first_not_of('0'), run.size());
    };
    if (!text.starts_with(':')) return {};
    text.remove_prefix(1);
    if (text.starts_with('X'))
        return {.padAmount = text.size() > 1 && IsDigit(text[1]) ? text[1] - '0' + 0u : 0u, .base = 16};
    if (text.starts_with('.')) return {.decimalPlaces = countZeros(text.substr(1))};
    return {.padAmount = countZeros(text)};
}

void AppendArgument(std::string& builder, const Argument& argument, const Style& style) {
    if (const auto* text = std::get_if<std::string_view>(&argument.value)) {
        builder += *text;
    } else if (const auto* real = std::get_if<float>(&argument.value)) {
        Concat(builder, *real, style.decimalPlaces, style.padAmount);
    } else if (const auto* whole = std::get_if<std::int32_t>(&argument.value)) {
        Concat(builder, *whole, style.padAmount, ms_default_pad_char, style.base);
    } else if (const auto* natural = std::get_if<std::uint32_t>(&argument.value)) {
        Concat(builder, *natural, style.padAmount, ms_default_pad_char, style.base);
    }
}

}  // namespace

std::string& StringBuilderExtensions::Concat(std::string& builder, std::uint32_t number, unsigned padAmount,
                                             char padChar, unsigned base) {
    return AppendDigits(builder, number, padAmount, padChar, base);
}

std::string& StringBuilderExtensions::Concat(std::string& builder, std::int32_t number, unsigned padAmount,
                                             char padChar, unsigned base) {
    // The sign goes before the padding and is not counted in the width: -5 with width 3 gives
    // "-005".
    if (number < 0) builder += '-';
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    return AppendDigits(builder, std::abs(std::int64_t{number}), padAmount, padChar, base);
}

std::string& StringBuilderExtensions::Concat(std::string& builder, float number, unsigned decimalPlaces,
                                             unsigned padAmount, char padChar) {
    if (decimalPlaces == 0) return Concat(builder, SaturateCast<std::int32_t>(std::round(number)), padAmount, padChar);

    const double factor = std::pow(10.0, decimalPlaces);
    // Rounding comes before the split so that it can carry into the whole part: 2.996 with two
    // decimals becomes 300 units, hence "3.00".
    const double units = std::round(std::abs(number) * factor);
    // The sign is taken from the number itself, since the whole part of -0.5 is 0 and would lose
    // it.
    if (number < 0) builder += '-';
    AppendDigits(builder, SaturateCast<std::uint64_t>(units / factor), padAmount, padChar, 10) += '.';
    // Padded with zeros on the left, or the 5 units left of 1.05 would read as ".5".
    return AppendDigits(builder, SaturateCast<std::uint64_t>(std::fmod(units, factor)), decimalPlaces, '0', 10);
}

std::string& StringBuilderExtensions::ConcatFormatList(std::string& builder, std::string_view format,
                                                       std::initializer_list<Argument> args) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A doubled opening brace writes a single one, and the step below skips its twin.
        if (format[i] != '{' || format.substr(i).starts_with("{{")) {
            builder += format[i];
            i += format[i] == '{';
            continue;
        }

        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("A place in the format is not closed");
        const std::string_view place = format.substr(i + 1, close - i - 1);
        i = close;
        // A place that does not begin with 0 to 3, such as "{}" or "{x}", leaves nothing in the
        // text.
        if (place.empty() || place[0] < '0' || place[0] > '3') continue;

        const std::size_t index = place[0] - '0';
        if (index >= args.size()) throw std::invalid_argument("A place in the format has no argument");
        AppendArgument(builder, args.begin()[index], ReadStyle(place.substr(1)));
    }
    return builder;
}

std::string StrExt::FormatList(std::string_view format, std::initializer_list<Argument> args) {
    static std::string s_StringBuilder = Reserved(kShortTextCapacity);
    Empty(s_StringBuilder);
    ConcatFormatList(s_StringBuilder, format, args);
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so leaving them
    // out counts characters.
    const auto startsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    if (std::ranges::count_if(s_StringBuilder, startsCharacter) > std::ptrdiff_t{kShortTextCapacity}) {
        throw std::length_error("The formatted text is too long");
    }
    return s_StringBuilder;
}

std::string& StringGCUtil::Builder() {
    static std::string builder = Reserved(kSharedTextCapacity);
    return builder;
}

// An empty text gives false; a blank, an underscore or an accented letter gives true.
bool TextUtil::IsIllegalText(std::string_view text) {
    return !std::ranges::all_of(text,
                                [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace Corvel
