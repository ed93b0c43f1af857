// Locale-free text formatting with numbered places: Format("{0} of {1:00}, {2:f2}", ...).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Runtime {

// Anything that can fill a place. Truth values read "True" and "False", enumerators as their number.
class FormatArg {
public:
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}
    FormatArg(const char* text) : value_(std::string_view(text ? text : "")) {}
    FormatArg(float number) : value_(number) {}
    FormatArg(double number) : value_(number) {}
    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) FormatArg(T number) {
        if constexpr (std::is_same_v<T, bool>) {
            value_ = std::string_view(number ? "True" : "False");
        } else if constexpr (std::is_unsigned_v<T>) {
            value_ = static_cast<std::uint64_t>(number);
        } else {
            value_ = static_cast<std::int64_t>(number);
        }
    }

    std::string Text(std::string_view style) const;

private:
    std::variant<std::string_view, std::int64_t, std::uint64_t, float, double> value_;
};

// Styles: none (7 significant digits of a float, 15 of a double), "f2", "n0" (with thousands commas), "d2", "x2",
// and patterns such as "00", "0.00" and "0.##". Halves round away from zero.
inline std::string ToText(const FormatArg& value, std::string_view style = {}) {
    return value.Text(style);
}

// "{{" and "}}" stand for braces. A place without an argument stays as it is written.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

}  // namespace Runtime
