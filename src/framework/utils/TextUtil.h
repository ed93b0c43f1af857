// Formatting into reused buffers, for text that changes every frame, and a check for plain names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/Corvel.h"
#include "runtime/base/Format.h"

namespace Corvel {

namespace StringBuilderExtensions {

inline constexpr std::string_view ms_digits = "0123456789ABCDEF";
inline constexpr unsigned ms_default_decimal_places = 5;
inline constexpr char ms_default_pad_char = '0';

// Texts, floats and 32-bit integers can be written. Any other number fills its place with nothing.
struct Argument {
    std::variant<std::monostate, std::string_view, std::int32_t, std::uint32_t, float> value;

    template <class T>
    Argument(const T& argument) {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, float>) {
            value = argument;
        } else if constexpr (!std::is_arithmetic_v<T>) {
            value = std::string_view(argument);
        }
    }
};

std::string& Concat(std::string& builder, std::uint32_t number, unsigned padAmount = 0,
                    char padChar = ms_default_pad_char, unsigned base = 10);
std::string& Concat(std::string& builder, std::int32_t number, unsigned padAmount = 0,
                    char padChar = ms_default_pad_char, unsigned base = 10);
std::string& Concat(std::string& builder, float number, unsigned decimalPlaces = ms_default_decimal_places,
                    unsigned padAmount = 0, char padChar = ms_default_pad_char);

// Places are {0} to {3}, with a style of "000" (width), "X4" (hexadecimal) or ".00" (decimals).
// A place that is not closed, or has no argument, throws std::invalid_argument.
std::string& ConcatFormatList(std::string& builder, std::string_view format, std::initializer_list<Argument> args);
template <class... Args>
requires(sizeof...(Args) <= 4) std::string& ConcatFormat(std::string& builder, std::string_view format,
                                                         const Args&... args) {
    return ConcatFormatList(builder, format, {Argument(args)...});
}

// The storage stays.
inline void Empty(std::string& builder) {
    builder.clear();
}
inline void GarbageFreeClear(std::string& builder) {
    builder.assign(builder.capacity(), ' ').clear();
}
inline const std::string& GetGarbageFreeString(const std::string& builder) {
    return builder;
}

}  // namespace StringBuilderExtensions

// Formats short texts in one shared buffer. Main thread only.
namespace StrExt {

// A result of more than 50 characters throws std::length_error.
std::string FormatList(std::string_view format, std::initializer_list<StringBuilderExtensions::Argument> args);
template <class... Args>
requires(sizeof...(Args) <= 4) std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, {StringBuilderExtensions::Argument(args)...});
}

}  // namespace StrExt

// Hands out one and the same text, which the next call overwrites. Main thread only.
namespace StringGCUtil {

std::string& Builder();
inline const std::string& GetString() {
    return Builder();
}
inline void Clear() {
    Builder().clear();
}
inline void GarbageFreeClear() {
    StringBuilderExtensions::GarbageFreeClear(Builder());
}
using StringBuilderExtensions::GetGarbageFreeString;

template <class... Args>
const std::string& Format(std::string_view format, const Args&... args) {
    const std::string text = Runtime::Format(format, args...);  // First, since an argument may be the shared text.
    GarbageFreeClear();
    return Builder().append(text);
}

}  // namespace StringGCUtil

namespace TextUtil {
bool IsIllegalText(std::string_view text);  // Whether it holds anything but digits and Latin letters.
}

}  // namespace Corvel
