// The flat quadrilateral that bounds what the world camera may look at.
#pragma once

#include <array>
#include <optional>

#include "framework/Corvel.h"
#include "runtime/base/Math.h"

namespace GamePlay {

// Where the line through `point` along `direct` meets a plane.
Vec3 LinePlaneIntersection(Vec3 point, Vec3 direct, Vec3 planePoint, Vec3 planeNormal);

class Polygon4 {
public:
    struct Side {
        Vec3 origin, final;
        float offset = 1;

        Vec3 Direct() const { return final - origin; }
        // By way of `pos`, the side is at most `offset` longer.
        bool IsContain(Vec3 pos) const;
    };

    // In order around it.
    explicit Polygon4(const std::array<Vec3, 4>& corners);

    // Where the line through `pos` along `forward` meets its plane.
    Vec3 GetPointByVerticalPoint(Vec3 pos, Vec3 forward) const;
    // Its border included.
    bool IsInPolygon(Vec3 P) const;
    // Where the segment crosses a side: the first of them that it does cross.
    std::optional<Vec3> GetSidePos(Vec3 p1, Vec3 p2) const;

    // Of the lines p1 + s * d1 and p2 + t * d2; nothing when they are parallel or lie in no one plane.
    static std::optional<Vec3> LineLineIntersection(Vec3 p1, Vec3 d1, Vec3 p2, Vec3 d2);
    // Whether B lies between the directions A and C.
    static bool IsCrossLessZero(Vec3 A, Vec3 B, Vec3 C);

private:
    std::array<Side, 4> SideList;
    Vec3 normal_;
};

}  // namespace GamePlay
