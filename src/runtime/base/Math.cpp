/*
 * Parses and blends colours, and converts between directions, Euler angles and quaternions. Input
 * without a usable answer gets a fixed one: bad colour text gives nullopt, and a vector too short
 * gives zero, which LookRotation turns into no rotation. ToEuler undoes the multiplication order
 * of FromEuler, so change them together.
 */
#include "runtime/base/Math.h"

#include <algorithm>
#include <charconv>

namespace Runtime {

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // Refuses empty text, stray characters and numbers over 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    switch (text.size()) {
        // "F80" gives 15/15, 8/15 and 0/15.
        case 3: return Color{(bits >> 8) / 15.f, (bits >> 4 & 15) / 15.f, (bits & 15) / 15.f};
        case 6: return FromRgb(bits);
        case 8: return FromRgb(bits >> 8, (bits & 255) / 255.f);
        default: return std::nullopt;
    }
}

Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const float distance = glm::distance(from, to);
    // The zero test keeps a negative maxDistance from dividing by zero.
    if (distance == 0 || distance <= maxDistance) return to;
    return from + (to - from) * (maxDistance / distance);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine past 1, where asin gives NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.f, 1.f);
    Vec3 angles(std::asin(sinPitch), 0, 0);
    if (std::abs(sinPitch) < 0.99999f) {
        angles.y = std::atan2(m[2][0], m[2][2]);
        angles.z = std::atan2(m[0][1], m[1][1]);
    } else {
        angles.y = std::atan2(-m[0][2], m[0][0]);  // Looking straight up or down, yaw and roll are one.
    }
    // Wraps negatives: -90 becomes 270.
    return glm::mod(glm::degrees(angles) + 360.f, 360.f);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return kNoRotation;
    Vec3 x = Normalized(glm::cross(up, z));
    // When up is parallel to forward their cross product is zero, so another axis stands in:
    // looking along kUp, z.z is 0 and kForward serves.
    if (x == Vec3(0)) x = Normalized(glm::cross(std::abs(z.z) < 0.9f ? kForward : kUp, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace Runtime
