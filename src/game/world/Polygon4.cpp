/*
 * Plane geometry for keeping a point inside four corners: it projects a point onto their plane,
 * tests whether it lies inside, and finds where a segment crosses the border.
 */
#include "game/world/Polygon4.h"

namespace GamePlay {

Vec3 LinePlaneIntersection(Vec3 point, Vec3 direct, Vec3 planePoint, Vec3 planeNormal) {
    const Vec3 along = Normalized(direct);
    // The quotient is the distance to travel along the unit direction; a direction parallel to the
    // plane would make the divisor zero.
    return point + along * (glm::dot(planePoint - point, planeNormal) / glm::dot(along, planeNormal));
}

bool Polygon4::Side::IsContain(Vec3 pos) const {
    // With a side 10 long and an offset of 1, a point 2 away from its middle still counts: 10.77
    // against 11.
    return glm::distance(pos, origin) + glm::distance(pos, final) <= glm::distance(origin, final) + offset;
}

Polygon4::Polygon4(const std::array<Vec3, 4>& corners)
    : normal_(Normalized(glm::cross(corners[1] - corners[0], corners[2] - corners[0]))) {
    for (int i = 0; i < 4; ++i) SideList[i] = {corners[i], corners[(i + 1) % 4]};
}

Vec3 Polygon4::GetPointByVerticalPoint(Vec3 pos, Vec3 forward) const {
    return LinePlaneIntersection(pos, forward, SideList[0].origin, normal_);
}

bool Polygon4::IsInPolygon(Vec3 P) const {
    for (int i = 0; i < 4; ++i) {
        const Side& side = SideList[i];
        // `(i + 3) % 4` is the side before this one, reversed so that both directions leave the
        // same corner. The point has to lie between them at all four corners.
        if (!IsCrossLessZero(side.Direct(), P - side.origin, -SideList[(i + 3) % 4].Direct())) return false;
    }
    return true;
}

std::optional<Vec3> Polygon4::GetSidePos(Vec3 p1, Vec3 p2) const {
    const Side segment{p1, p2};
    for (const Side& side : SideList) {
        const auto point = LineLineIntersection(p1, segment.Direct(), side.origin, side.Direct());
        if (point && side.IsContain(*point) && segment.IsContain(*point)) return point;
    }
    return std::nullopt;
}

std::optional<Vec3> Polygon4::LineLineIntersection(Vec3 p1, Vec3 d1, Vec3 p2, Vec3 d2) {
    // In units between the lines, so that the rounding of a long line does not count as a miss.
    constexpr float kMaxGap = 0.001f;
    const Vec3 between = p2 - p1, across = glm::cross(d1, d2);
    const float area = glm::length(across);
    // The dot product divided by `area` is the gap between the lines; multiplying the limit
    // instead avoids dividing by zero.
    if (area == 0 || std::abs(glm::dot(between, across)) > kMaxGap * area) return std::nullopt;
    return p1 + d1 * (glm::dot(glm::cross(between, d2), across) / (area * area));
}

bool Polygon4::IsCrossLessZero(Vec3 A, Vec3 B, Vec3 C) {
    // B lies between A and C when the two cross products point opposite ways; zero means that it
    // lies along one of them.
    return glm::dot(glm::cross(A, B), glm::cross(C, B)) <= 0;
}

}  // namespace GamePlay
