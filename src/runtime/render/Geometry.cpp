/*
 * Grows, transforms and tests boxes; the Entry with a matrix moves the ray into the box's space
 * and leaves the rest to the plain one, and an empty box is not hit and touches no view.
 */
#include "runtime/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Runtime {

Bounds Bounds::Around(Vec3 center, Vec3 size) {
    const Vec3 half = glm::abs(size) * 0.5f;
    return {center - half, center + half};
}

void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) return {};
    const Vec3 size = Size();
    Vec3 reach(0);
    // Absolute values give the full reach: a 2 x 2 box turned 45 degrees about z becomes 2.83 wide
    // and high.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * size[axis];
    return Around(Vec3(matrix * Vec4(Center(), 1)), reach);
}

std::optional<float> Bounds::Entry(const Ray& ray) const {
    if (IsEmpty()) return std::nullopt;
    float enter = std::numeric_limits<float>::lowest(), leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float start = ray.origin[axis], step = ray.direction[axis];
        if (step == 0) {
            if (start < min[axis] || start > max[axis]) return std::nullopt;
            continue;
        }
        const float a = (min[axis] - start) / step, b = (max[axis] - start) / step;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    // The ray is inside the box between the last entry and the first exit; a negative entry lies
    // behind its start.
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<float> Bounds::Entry(const Ray& ray, Mat4 toWorld) const {
    // Flat things are often given no depth at all, and must still be hit.
    if (toWorld[2] == Vec4(0)) toWorld[2] = Vec4(1e-3f * Normalized(glm::cross(Vec3(toWorld[0]), Vec3(toWorld[1]))), 0);
    if (glm::determinant(toWorld) == 0) return std::nullopt;
    const Mat4 toBox = glm::inverse(toWorld);
    // The direction is not normalised again, so the result still counts in lengths of the original
    // one.
    return Entry({toBox * Vec4(ray.origin, 1), toBox * Vec4(ray.direction, 0)});
}

bool Bounds::Touches(const Mat4& toClip) const {
    if (IsEmpty()) return false;
    const Vec3 half = Extents();
    const Vec4 center = toClip * Vec4(Center(), 1);
    const Vec4 x = toClip[0] * half.x, y = toClip[1] * half.y, z = toClip[2] * half.z;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const auto inside = [&](const Vec4& v) { return v.w + side * v[axis]; };
            // This sum is the largest value at any corner; below 0, the whole box lies beyond that
            // plane.
            if (inside(center) + std::abs(inside(x)) + std::abs(inside(y)) + std::abs(inside(z)) < 0) return false;
        }
    }
    return true;
}

}  // namespace Runtime
