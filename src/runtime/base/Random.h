// Seedable random numbers that are the same on every machine. Not for secrets.
#pragma once

#include <cstdint>

#include "runtime/base/Math.h"

namespace Runtime {

class RandomSource {
public:
    // Seeded by the system.
    RandomSource();
    explicit RandomSource(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // In [0, 1).
    double NextDouble();
    float Value();
    // In [min, max); min when the two are equal, and (max, min] when they are swapped.
    int Range(int min, int max);
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    std::uint64_t state_;
};

// The source that the game's rules draw from. Whatever is only for the eye keeps a source of its own, so that drawing a
// frame cannot change the game. Main thread only.
class Random {
public:
    static RandomSource& Source();
    static void Seed(std::uint64_t seed) { Source() = RandomSource(seed); }

    static float Value() { return Source().Value(); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
};

}  // namespace Runtime
