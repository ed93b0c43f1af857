/*
 * Shuffles, rounds, compares floats, and works out angles, steps and points for movement. The
 * functions of MathUtil keep no state of their own. ConstantLerper does: both of its methods add
 * the frame's share to total, so one call a frame to one of them sets the pace, and total must go
 * back to 0 before a new journey.
 */
#include "framework/utils/MathUtil.h"

#include <limits>

#include "runtime/base/Format.h"
#include "runtime/scene/Clock.h"

namespace Corvel {

std::vector<int>& MathUtil::RandomSortArray(std::vector<int>& array) {
    // The range leaves out its end, so the index stays inside the array; an empty array draws
    // nothing.
    for (int& element : array) std::swap(element, array[RandomRange(0, static_cast<int>(array.size()))]);
    return array;
}

// Shifts the wanted digit to the units, rounds and shifts back: 2.25 to 1 digit is 22.5, then 23,
// then 2.3. Negative halves also go up, so -2.5 to 0 digits gives -2.
float MathUtil::RoundChina(float value, int digit) {
    const float factor = std::pow(10.0f, static_cast<float>(digit));
    return std::floor(value * factor + 0.5f) / factor;
}

bool MathUtil::Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the inputs. The tiny lower bound lets two zeros pass the strict
    // comparison.
    return std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

std::string MathUtil::FloatToF1String(float value) {
    return ToText(value, "f1");
}

float MathUtil::GetAngle(Vec3 form, Vec3 to) {
    // The quotient drops the direction: from the origin, (1, 1) and (-1, -1) both give 45.
    return std::atan((to.y - form.y) / (to.x - form.x)) * 180 * ONE_DIV_PI;
}

float MathUtil::GetAngleByDot(Vec3 v1, Vec3 v2) {
    // Rounding can take the cosine of parallel directions just past 1.
    const float cosine = std::clamp(glm::dot(v1, v2) / (glm::length(Vec2(v1)) * glm::length(Vec2(v2))), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    return v2.x > v1.x ? -angle : angle;
}

Vec3 MathUtil::ApproximateDir(Vec3 dir) {
    if (std::abs(dir.x) > std::abs(dir.z)) return dir.x > 0 ? AxisX : -AxisX;
    return dir.z > 0 ? AxisZ : -AxisZ;
}

float MathUtil::Normalize(Vec3& vec) {
    const float length = glm::length(vec);
    if (length > 0) vec /= length;
    return length;
}

Vec3 MathUtil::TryToMoveToPosWithSpeed(Vec3 dest, Vec3 cur, float speed, float time) {
    return MoveTowards(cur, dest, speed * time);
}

Vec3 MathUtil::OffsetToMoveToPosWithSpeed(Vec3 dest, Vec3 cur, float speed, float time) {
    // The same step taken from the origin, so the result is to be added to cur.
    return MoveTowards(Vec3(0), dest - cur, speed * time);
}

Vec3 MathUtil::GetBetweenPercentPoint(Vec3 start, Vec3 end, float percent) {
    return Lerp(start, end, percent);
}

Vec3 MathUtil::GetBetweenDistancePoint(Vec3 start, Vec3 end, float distance) {
    // The distance is not limited, so one longer than the gap lands beyond end.
    return start + Normalized(end - start) * distance;
}

// Turns from x towards y: (2, 1) about (1, 1) by 90 gives (1, 2).
Vec2 MathUtil::GetRotatePosition(Vec2 centerPosition, Vec2 targetPosition, float angele) {
    const Vec2 arm = targetPosition - centerPosition;
    const float cosine = std::cos(AngleToRadian(angele));
    const float sine = std::sin(AngleToRadian(angele));
    return centerPosition + Vec2(arm.x * cosine - arm.y * sine, arm.x * sine + arm.y * cosine);
}

Vec3 MathUtil::GetRotatePosition(Vec3 centerPosition, Vec3 targetPosition, float angele) {
    return {GetRotatePosition(Vec2(centerPosition), Vec2(targetPosition), angele), 0};
}

Vec3 ConstantLerper::Lerp(Vec3 start, Vec3 end, float time) {
    // This call advances total, so it must come before the tests below.
    const Vec3 position = LerpOverflow(start, end, time);
    return total >= 1 ? end : total <= 0 ? start : position;
}

Vec3 ConstantLerper::LerpOverflow(Vec3 start, Vec3 end, float time) {
    // With time 2 and a frame of 0.5 seconds, total grows by 0.25 and reaches 1 after four frames.
    total += 1 / time * Clock::DeltaTime();
    return Runtime::Lerp(start, end, total);
}

}  // namespace Corvel
