// Rays and boxes, for culling and picking.
#pragma once

#include <limits>
#include <optional>

#include "runtime/base/Math.h"

namespace Runtime {

inline bool IsInMask(int layer, int mask) {
    return (static_cast<unsigned>(mask) >> (layer & 31) & 1) != 0;
}

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box. It starts empty, and an empty one has its centre at 0 and no size.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds Around(Vec3 center, Vec3 size);

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return IsEmpty() ? Vec3(0) : (min + max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }

    void Include(Vec3 point);
    void Include(const Bounds& other);
    Bounds Transformed(const Mat4& matrix) const;
    // Where the ray enters, in lengths of its direction. A ray that starts inside does not enter.
    std::optional<float> Entry(const Ray& ray) const;
    // The same for a box that `toWorld` places in the ray's space.
    std::optional<float> Entry(const Ray& ray, Mat4 toWorld) const;
    // False when the box surely lies outside the view that `toClip` projects.
    bool Touches(const Mat4& toClip) const;
};

}  // namespace Runtime
