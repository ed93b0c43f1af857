/*
 * Bends a time from 0 to 1 along a curve, or finds the curve by name; both count the values after
 * Linear in threes, one family after another, so the tables and the enumeration must keep the same
 * order.
 */
#include "runtime/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Runtime {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InBounce(float t) {
    // Four arcs of equal curvature, of which the highest wins. At t = 1 the first gives 1; at t =
    // 0 the last gives 0 and the others lie below.
    const auto arc = [u = 1 - t](float centre, float height) { return height - 7.5625f * (u - centre) * (u - centre); };
    return std::fmax(std::fmax(arc(0, 1), arc(1.5f / 2.75f, 0.25f)),
                     std::fmax(arc(2.25f / 2.75f, 0.0625f), arc(2.625f / 2.75f, 0.015625f)));
}

// Each family's "In" curve, in the order of the enumeration; "Out" and "InOut" mirror it.
constexpr struct {
    std::string_view name;
    float (*in)(float);
} kFamilies[] = {
    {"Sine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * t - 10); }},
    {"Back", [](float t) { return t * t * (2.70158f * t - 1.70158f); }},
    {"Elastic", [](float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * kPi / 3); }},
    {"Bounce", InBounce},
};
constexpr std::string_view kDirections[] = {"In", "Out", "InOut"};

}  // namespace

float Eased(Ease ease, float t) {
    // Makes the ends exact, which the curves alone do not: Expo at 0 would give about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Value 5 gives index 4: family 1, Quad, and direction 1, Out. At t = 0.25 that is 1 - 0.75 *
    // 0.75 = 0.4375.
    const int index = static_cast<int>(ease) - 1;
    const auto in = kFamilies[index / 3].in;
    if (index % 3 == 0) return in(t);
    if (index % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

std::optional<Ease> ParseEase(std::string_view name) {
    if (name == "Linear") return Ease::Linear;
    for (size_t index = 0; index < 3 * std::size(kFamilies); ++index) {
        if (name == std::string(kDirections[index % 3]).append(kFamilies[index / 3].name)) {
            // Adds back the place Linear takes: "OutQuad" matches at index 4 and gives 5.
            return static_cast<Ease>(index + 1);
        }
    }
    return std::nullopt;
}

}  // namespace Runtime
