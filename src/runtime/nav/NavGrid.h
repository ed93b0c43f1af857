// The walkable floor as a grid of square nodes, with the searches over it. A grid never changes after its scan, so any
// thread may read it. Points are (x, z).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/base/Math.h"
#include "runtime/scene/Layers.h"

namespace Runtime {

struct NavGridSettings {
    Vec3 center{0, 0, 0};
    int width = 0;  // Nodes along x.
    int depth = 0;  // Nodes along z.
    float nodeSize = 1;
    float walkerRadius = 0.35f;
    float walkerHeight = 2;  // From the centre's height; whatever hangs higher is walked under.
    int groundMask = 1 << Layers::kGround;
    int obstacleMask = 1 << Layers::kObstacles;
};

class NavGrid {
public:
    // A way to look for, with both ends on walkable nodes that are connected.
    struct Query {
        int startNode = 0;
        int goalNode = 0;
        Vec2 goal{};
    };

    // Scans the colliders of the scene. Main thread only. A node is walkable when its centre is over ground and a
    // walker's radius clear of every obstacle; a collider counts by its world bounds.
    explicit NavGrid(const NavGridSettings& settings);

    int Width() const { return settings_.width; }
    int Depth() const { return settings_.depth; }
    bool IsWalkable(Vec2 point) const;

    // A goal that is blocked, or cut off from the start, becomes the nearest point that can be reached. Nothing when
    // no node is walkable.
    std::optional<Query> Snap(Vec2 start, Vec2 goal) const;
    // The centres of the nodes of a shortest way, over eight neighbours and cutting no corner.
    std::vector<Vec2> Search(const Query& query) const;

    // Whether a walker can go straight. One that starts or ends close to an obstacle may pass it that closely.
    bool IsClear(Vec2 from, Vec2 to) const;
    // Drops the points that a walker can go straight past.
    void Smooth(std::vector<Vec2>& points) const;

private:
    struct Box {
        float minX, minZ, maxX, maxZ;
    };
    using Region = std::int32_t;
    static constexpr Region kBlocked = 0;
    static constexpr Region kAnyRegion = -1;

    void Fill(const Box& box, float margin, Region region);
    void NumberRegions();
    int NodeAt(Vec2 point) const;
    Vec2 CenterOf(int node) const;
    Vec2 ClosestOnNode(int node, Vec2 point) const;
    std::optional<int> NearestNode(Vec2 point, Region region) const;

    NavGridSettings settings_;
    Vec2 corner_;
    // Row by row, inside a border of blocked nodes that saves the searches their bounds checks.
    int stride_;
    std::vector<Region> regions_;  // Nodes of one region are connected.
    std::vector<Box> obstacles_;
};

}  // namespace Runtime
