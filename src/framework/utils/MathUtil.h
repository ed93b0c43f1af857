// Random draws, weighted picks, rounding, and small geometry. Angles are in degrees unless named radians.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Math.h"
#include "runtime/base/Random.h"

namespace Corvel {

namespace MathConst {
inline constexpr int OneKBSize = 1024;
inline constexpr int OneMBSize = 1024 * 1024;
}  // namespace MathConst

namespace VectorConst {
inline const Vec2 HalfV2{0.5f, 0.5f};
inline const Vec3 XMirrorV3{-1, 1, 1};
}  // namespace VectorConst

namespace VectorUtil {
inline Vec3 GetSameXY1(float value) {
    return {value, value, 1};
}
inline Vec3 GetSameXYCustomZ(float value, float z) {
    return {value, value, z};
}
inline Vec2 GetSameXY(float value) {
    return {value, value};
}
}  // namespace VectorUtil

namespace MathUtil {

inline const Vec3 AxisX{1, 0, 0}, AxisY{0, 1, 0}, AxisZ{0, 0, 1}, XYZ1{1, 1, 1};
inline const Vec2 AxisX2D{1, 0}, AxisY2D{0, 1};
inline constexpr float PI = 3.1415927f;
inline constexpr float ONE_DIV_PI = 0.31830987f;
inline constexpr float COS_15 = 0.9659258f, COS_20 = 0.9396926f, COS_30 = 0.8660254f, COS_35 = 0.81915206f;
inline constexpr float COS_45 = 0.70710677f, COS_60 = 0.49999997f, COS_75 = 0.25881907f;
inline constexpr float EPSILON = 0.001f;

// Draws, from the game's seedable source. Drawing from an empty list throws std::out_of_range.

// An int range leaves out its end, a float range does not. "IncludeEnd" raises the end by 1, or by 0.1 for floats.
inline int RandomRange(int begin, int end) {
    return Random::Range(begin, end);
}
inline float RandomRange(float begin, float end) {
    return Random::Range(begin, end);
}
inline int RandomRangeIncludeEnd(int begin, int end) {
    return RandomRange(begin, SaturateCast<int>(end + 1.0));
}
inline float RandomRangeIncludeEnd(float begin, float end) {
    return RandomRange(begin, end + 0.1f);
}
// A list that is not a pair gives its first element.
template <class Number>
Number RandomRange(const std::vector<Number>& range) {
    return range.size() == 2 ? RandomRange(range[0], range[1]) : range.at(0);
}
template <class Number>
Number RandomRangeIncludeEnd(const std::vector<Number>& range) {
    return range.size() == 2 ? RandomRangeIncludeEnd(range[0], range[1]) : range.at(0);
}

inline float RandomZeroOne() {
    return Random::Value();
}
inline bool RandomBool() {
    return RandomZeroOne() > 0.5f;
}
inline bool RandomPercent(float probability) {
    return probability >= RandomZeroOne();
}
inline bool RandomPercent(int probability) {
    return probability >= RandomRange(0, 100);
}  // Even 0 wins 1 in 100.
inline Vec2 RandomVector2() {
    return Random::InsideUnitCircle();
}
inline Vec3 RandomVector3() {
    return Random::InsideUnitSphere();
}
inline int RandomIndex(int length) {
    return length <= 1 ? length - 1 : RandomRange(0, length);
}

template <class T>
T RandomList(const std::vector<T>& list) {
    return list.at(RandomIndex(static_cast<int>(list.size())));
}
template <class T>
T RandomArray(const std::vector<T>& array) {
    return RandomList(array);
}

std::vector<int>& RandomSortArray(std::vector<int>& array);
// Draws from a source of its own, so it leaves the game's sequence alone and suits any thread.
template <class T>
std::vector<T> RandomSortList(const std::vector<T>& list) {
    RandomSource source;
    std::vector<T> shuffled;
    for (const T& item : list) {
        shuffled.insert(shuffled.begin() + source.Range(0, static_cast<int>(shuffled.size()) + 1), item);
    }
    return shuffled;
}

// An index, drawn in proportion to its weight; -1 when no entry wins.
template <class Weight>
requires std::is_arithmetic_v<Weight>
int RandomWeight(const std::vector<Weight>& weights) {
    Weight total = 0;
    for (const Weight weight : weights) total += weight;
    const Weight draw = RandomRange(Weight{0}, total);

    Weight running = 0;
    for (int index = 0; index < std::ssize(weights); ++index) {
        if ((running += weights[index]) > draw) return index;
    }
    return -1;
}
// A key, drawn in proportion to the weight beside it; Key() when no entry wins.
template <class Key, class Weight>
Key RandomWeight(const std::vector<std::pair<Key, Weight>>& entries) {
    std::vector<Weight> weights;
    for (const auto& entry : entries) weights.push_back(entry.second);
    const int index = RandomWeight(weights);
    return index < 0 ? Key() : entries[index].first;
}

// Numbers.

float RoundChina(float value, int digit);  // A half goes up.
inline int RoundChinaToInt(float value) {
    return SaturateCast<int>(RoundChina(value, 0));
}
inline int RoundToInt(float value) {
    return SaturateCast<int>(std::nearbyint(value));
}  // A half goes to even.
inline int CeilToInt(float value) {
    return SaturateCast<int>(std::ceil(value));
}
inline int FloorToInt(float value) {
    return SaturateCast<int>(std::floor(value));
}
inline int ClampMinMax(int value, int min, int max) {
    return value < min ? min : std::min(value, max);
}
bool Approximately(float a, float b);
inline bool IsEqualFloat(float a, float b) {
    return std::abs(a - b) < EPSILON;
}
inline bool IsEqualFloatRaw(float a, float b) {
    return std::abs(a - b) < 0.05f;
}
std::string FloatToF1String(float value);
inline bool IsOddNumber(int num) {
    return num & 1;
}
inline bool IsEvenNumber(int num) {
    return !IsOddNumber(num);
}

// Geometry.

inline float AngleToRadian(float angle) {
    return PI * angle / 180;
}
inline float RadianToAngle(float radian) {
    return radian * 180 / PI;
}
inline float Distance(Vec2 v1, Vec2 v2) {
    return glm::distance(v1, v2);
}
inline float DistancePow(Vec2 a, Vec2 b) {
    return glm::dot(a - b, a - b);
}
inline float DistancePow(Vec3 a, Vec3 b) {
    return glm::dot(a - b, a - b);
}
// In the x-y plane: the slope of the line between two points, from -90 to 90, and the signed angle between directions.
float GetAngle(Vec3 form, Vec3 to);
float GetAngleByDot(Vec3 v1, Vec3 v2);
// The nearest of the four directions along x and z; a tie goes to z.
Vec3 ApproximateDir(Vec3 dir);
// Scales it to length 1, unless it is zero, and gives the length it had.
float Normalize(Vec3& vec);
Vec3 TryToMoveToPosWithSpeed(Vec3 dest, Vec3 cur, float speed, float time);
Vec3 OffsetToMoveToPosWithSpeed(Vec3 dest, Vec3 cur, float speed, float time);
Vec3 GetBetweenPercentPoint(Vec3 start, Vec3 end, float percent);
Vec3 GetBetweenDistancePoint(Vec3 start, Vec3 end, float distance);
// Turns the target about the centre in the x-y plane; z comes back as 0.
Vec2 GetRotatePosition(Vec2 centerPosition, Vec2 targetPosition, float angele);
Vec3 GetRotatePosition(Vec3 centerPosition, Vec3 targetPosition, float angele);
inline float GetTime(float distance, float speed) {
    return distance / speed;
}
inline float GetTime(float length1, float length2, float speed) {
    return std::abs(length1 - length2) / speed;
}
inline float GetTime(Vec3 startPos, Vec3 endPos, float speed) {
    return glm::distance(startPos, endPos) / speed;
}

}  // namespace MathUtil

// Called once a frame, covers the way in `time` seconds at constant speed.
struct ConstantLerper {
    float total = 0;

    Vec3 Lerp(Vec3 start, Vec3 end, float time);
    Vec3 LerpOverflow(Vec3 start, Vec3 end, float time);  // Runs on past the end.
};

}  // namespace Corvel
