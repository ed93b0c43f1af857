// Small things that several features share: input checks, colours and plain records.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Json.h"
#include "runtime/base/Math.h"

namespace ProjectApp {

template <class T, class U, class V = void>
struct TmpValues : TmpValues<T, U> {
    V value3{};
};
template <class T, class U>
struct TmpValues<T, U, void> {
    T value1{};
    U value2{};
};

namespace CommonExtention {
template <class List, class T>
bool Contasins(const List& list, const T& target) {
    return std::ranges::find(list, target) != std::ranges::end(list);
}
}  // namespace CommonExtention

namespace MapperUtil {
// Fields of the same name carry over; the rest keep their defaults.
template <class R, class T>
R MappingObject(const T& model) {
    return JsonValue::From(model).template As<R>();
}
}  // namespace MapperUtil

namespace CheckMgr {
// Words joined by "-", "+" or ".", then "@", then words joined by "-" or "." with at least one ".".
bool IsEmail(std::string_view text);
bool CheckPhone(std::string_view text);
}  // namespace CheckMgr

namespace ColorConst {
inline constexpr Color AllWhite = Color::FromRgb(0xffffff);
inline constexpr Color HalfWhite = Color::FromRgb(0xffffff, 0x80 / 255.f);
inline constexpr Color AllBlack = Color::FromRgb(0x000000);
inline constexpr Color Red = Color::FromRgb(0xff4348);
inline constexpr Color Green = Color::FromRgb(0x7dfc46);
inline constexpr Color Blue = Color::FromRgb(0x27bbe5);
inline constexpr char AllWhiteStr[] = "#FFFFFFFF", HalfWhiteStr[] = "#FFFFFF80", AllBlackStr[] = "#000000FF",
                      RedStr[] = "#ff4348", GreenStr[] = "#7dfc46", BlueStr[] = "#27bbe5FF";
}  // namespace ColorConst

namespace ColorUtils {
// White for a text that does not start with six hexadecimal digits.
inline Color HexToColorNoAlpha(std::string_view hex) {
    return Color::Parse(hex.substr(0, 6)).value_or(Color());
}
inline std::string GetUiColoredDesc(bool isAchieved, const std::string& desc) {
    return (isAchieved ? "[color=#53ff3b]" : "[color=#ff2e2e]") + desc + "[/color]";
}
}  // namespace ColorUtils

// The request for the congratulation popup.
struct CommonCongratulateData {
    std::string rewardUrl;
    int rewardNumber = 0;
    std::string rewardContent;
    Action callback;
};

}  // namespace ProjectApp
