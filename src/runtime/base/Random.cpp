/*
 * Steps one 64-bit state per call to Next and shapes the scrambled bits into floats, integers and
 * points. Every other draw goes through Next, so a seed fixes the sequence only while the calls
 * keep their order.
 */
#include "runtime/base/Random.h"

#include <random>

#include "runtime/base/Static.h"

namespace Runtime {
namespace {

// Draws from the enclosing square or cube until a point lands in the ball, which keeps the spread
// even but uses a varying number of draws.
template <class Vector>
Vector InsideUnitBall(RandomSource& source) {
    Vector point;
    do {
        for (int axis = 0; axis < Vector::length(); ++axis) point[axis] = source.Range(-1.f, 1.f);
    } while (glm::dot(point, point) > 1);
    return point;
}

}  // namespace

RandomSource::RandomSource() {
    std::random_device device;
    state_ = static_cast<std::uint64_t>(device()) << 32 | device();
}

// SplitMix64.
std::uint64_t RandomSource::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

double RandomSource::NextDouble() {
    // A double holds 53 bits exactly, so the largest result is 1 - 2^-53 and rounding cannot give
    // 1.
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

float RandomSource::Value() {
    return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

int RandomSource::Range(int min, int max) {
    // Taken in double because max - min can overflow an int. The cast truncates towards zero, so
    // Range(5, 2) gives 5, 4 or 3.
    const double span = static_cast<double>(max) - min;
    return static_cast<int>(min + static_cast<std::int64_t>(NextDouble() * span));
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec2 RandomSource::InsideUnitCircle() {
    return InsideUnitBall<Vec2>(*this);
}

Vec3 RandomSource::InsideUnitSphere() {
    return InsideUnitBall<Vec3>(*this);
}

RandomSource& Random::Source() {
    return Static<RandomSource>();
}

}  // namespace Runtime
