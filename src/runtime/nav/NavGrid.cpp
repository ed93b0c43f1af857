/*
 * Turns box colliders into a grid of numbered regions and answers path queries on it. The
 * constructor marks the nodes over ground, blocks those near obstacles, then numbers the connected
 * areas. Snap uses the numbers to pick two connected ends, Search runs A* between them, and Smooth
 * thins a list of points with IsClear, which tests the obstacles' boxes and not the nodes. After
 * construction the members are only read, and a search writes to scratch memory of its own thread.
 */
#include "runtime/nav/NavGrid.h"

#include <algorithm>
#include <array>
#include <limits>

#include "runtime/render/Physics.h"

namespace Runtime {
namespace {

// With its border the largest grid has 2050 * 2050 = 4,202,500 nodes, so an index fits an int with
// ease.
constexpr int kMaxSide = 2048;
// A diagonal step is about 1.414 straight ones. Whole numbers keep the sums exact, so Search can
// spot an outdated heap entry by comparing costs.
constexpr int kStraightCost = 1000;
constexpr int kDiagonalCost = 1414;

// What a search writes on. Each thread keeps its own, and a stamp saves clearing it between searches.
struct Scratch {
    // Counts only when its stamp is that of the running search; with any other stamp the node has
    // not been reached yet.
    struct Visit {
        std::uint32_t stamp = 0;
        int cost = 0;
        int from = 0;
    };
    struct Open {
        int estimate;
        int cost;
        int node;

        // The heap's top has the lowest estimate and, among those, has come furthest.
        bool operator<(const Open& other) const {
            return estimate != other.estimate ? estimate > other.estimate : cost < other.cost;
        }
    };

    std::vector<Visit> visits;
    std::vector<Open> open;
    std::uint32_t stamp = 0;
};

// Narrows [enter, leave] to the part of `from + t * step` that lies between min and max.
bool ClipToSlab(float from, float step, float min, float max, float& enter, float& leave) {
    // A line parallel to the slab is inside it for its whole length or not at all, and must not be
    // divided by.
    if (step == 0) return from > min && from < max;
    const float a = (min - from) / step, b = (max - from) / step;
    // With a negative step `a` belongs to the far side, hence the min and max. From 0 with step
    // 10, a slab from 2 to 4 gives enter 0.2 and leave 0.4.
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
    return enter < leave;
}

}  // namespace

NavGrid::NavGrid(const NavGridSettings& settings) : settings_(settings) {
    settings_.width = std::clamp(settings.width, 1, kMaxSide);
    settings_.depth = std::clamp(settings.depth, 1, kMaxSide);
    // The grid's lowest x and z. Ten nodes of size 1 around 0 start at -5, with centres from -4.5
    // to 4.5.
    corner_ = Vec2(settings.center.x, settings.center.z) - Vec2(Width(), Depth()) * settings.nodeSize / 2.f;
    stride_ = Width() + 2;
    // All nodes start blocked, so those without ground stay so, as does the border, which Fill
    // never reaches.
    regions_.assign(stride_ * (Depth() + 2), kBlocked);

    const auto footprint = [](const Bounds& b) { return Box{b.min.x, b.min.z, b.max.x, b.max.z}; };
    for (const BoxCollider* ground : Physics::Colliders(settings.groundMask)) {
        Fill(footprint(ground->WorldBounds()), 0, kAnyRegion);
    }
    // Obstacles come after the ground because the last Fill to cover a node decides it.
    for (const BoxCollider* obstacle : Physics::Colliders(settings.obstacleMask)) {
        const Bounds bounds = obstacle->WorldBounds();
        // With the centre at height 0 and a walker of 2, a box whose underside is at 2.5 is left
        // out here, and so from IsClear as well.
        if (bounds.min.y > settings.center.y + settings.walkerHeight) continue;
        // The box is kept without the radius, which IsClear adds by itself.
        Fill(obstacles_.emplace_back(footprint(bounds)), settings.walkerRadius, kBlocked);
    }
    NumberRegions();
}

// Sets the nodes whose centre lies in the box grown by margin. NodeAt clamps to the grid, so a box
// wholly outside still yields edge nodes; the test of each centre rejects those.
void NavGrid::Fill(const Box& box, float margin, Region region) {
    const int first = NodeAt({box.minX - margin, box.minZ - margin});
    const int last = NodeAt({box.maxX + margin, box.maxZ + margin});
    for (int row = first / stride_; row <= last / stride_; ++row) {
        for (int column = first % stride_; column <= last % stride_; ++column) {
            const int node = row * stride_ + column;
            const Vec2 center = CenterOf(node);
            if (center.x >= box.minX - margin && center.x <= box.maxX + margin && center.y >= box.minZ - margin &&
                center.y <= box.maxZ + margin) {
                regions_[node] = region;
            }
        }
    }
}

// No corner is cut, so nodes are connected exactly when they are connected by straight steps.
void NavGrid::NumberRegions() {
    // Flood fill: each node still marked kAnyRegion seeds a new number, counting from 1, and
    // passes it on to its straight neighbours. The blocked border stops the spread, so `next`
    // needs no bounds check.
    Region region = kBlocked;
    std::vector<int> edge;
    for (int seed = 0; seed < std::ssize(regions_); ++seed) {
        if (regions_[seed] != kAnyRegion) continue;
        regions_[seed] = ++region;
        edge.push_back(seed);
        while (!edge.empty()) {
            const int node = edge.back();
            edge.pop_back();
            for (const int next : {node - 1, node + 1, node - stride_, node + stride_}) {
                if (regions_[next] != kAnyRegion) continue;
                // Numbered before it is pushed, so no node enters the list twice.
                regions_[next] = region;
                edge.push_back(next);
            }
        }
    }
}

// For a point outside the grid, the nearest node.
int NavGrid::NodeAt(Vec2 point) const {
    const int column = std::clamp(SaturateCast<int>((point.x - corner_.x) / settings_.nodeSize), 0, Width() - 1);
    const int row = std::clamp(SaturateCast<int>((point.y - corner_.y) / settings_.nodeSize), 0, Depth() - 1);
    // The added ones step over the border. With a width of 10 the stride is 12, and the first real
    // node is 13.
    return (row + 1) * stride_ + column + 1;
}

Vec2 NavGrid::CenterOf(int node) const {
    // Column 1 is the first inside the border, so its centre lies half a node from the corner.
    const int column = node % stride_, row = node / stride_;
    return {corner_.x + (column - 0.5f) * settings_.nodeSize, corner_.y + (row - 0.5f) * settings_.nodeSize};
}

Vec2 NavGrid::ClosestOnNode(int node, Vec2 point) const {
    const Vec2 center = CenterOf(node);
    const float half = settings_.nodeSize / 2;
    return {std::clamp(point.x, center.x - half, center.x + half),
            std::clamp(point.y, center.y - half, center.y + half)};
}

bool NavGrid::IsWalkable(Vec2 point) const {
    const int node = NodeAt(point);
    // NodeAt gives an edge node for a point outside the grid; the distance tells such a point
    // apart, with a little room for rounding.
    return regions_[node] != kBlocked && glm::distance(ClosestOnNode(node, point), point) < 1e-4f;
}

std::optional<int> NavGrid::NearestNode(Vec2 point, Region region) const {
    const auto fits = [&](int node) {
        return region == kAnyRegion ? regions_[node] != kBlocked : regions_[node] == region;
    };
    const int home = NodeAt(point);
    if (fits(home)) return home;

    const int homeColumn = home % stride_, homeRow = home / stride_;
    std::optional<int> best;
    // A node in a ring is at least (ring - 1) node sizes away. With size 1 and a best of 1.2, ring
    // 2 is still searched, as it may hold something at 1, but ring 3 is not.
    float bestDistance = std::numeric_limits<float>::infinity();
    // Ring by ring, until a ring can hold nothing nearer.
    for (int ring = 1; ring < std::max(Width(), Depth()) && (ring - 1) * settings_.nodeSize < bestDistance; ++ring) {
        for (int row = std::max(homeRow - ring, 1); row <= std::min(homeRow + ring, Depth()); ++row) {
            // The ring's first and last rows are walked in full, the rows between only at their
            // two ends.
            const int step = std::abs(row - homeRow) == ring ? 1 : 2 * ring;
            for (int column = homeColumn - ring; column <= homeColumn + ring; column += step) {
                const int node = row * stride_ + column;
                if (column < 1 || column > Width() || !fits(node)) continue;
                const float distance = glm::distance(ClosestOnNode(node, point), point);
                if (distance >= bestDistance) continue;
                bestDistance = distance;
                best = node;
            }
        }
    }
    return best;
}

std::optional<NavGrid::Query> NavGrid::Snap(Vec2 start, Vec2 goal) const {
    const auto startNode = NearestNode(start, kAnyRegion);
    if (!startNode) return std::nullopt;
    // The goal is sought in the start's region, which holds at least the start node itself. This
    // is what lets Search count on a way between the two.
    const auto goalNode = NearestNode(goal, regions_[*startNode]);
    if (!goalNode) return std::nullopt;
    return Query{*startNode, *goalNode, ClosestOnNode(*goalNode, goal)};
}

std::vector<Vec2> NavGrid::Search(const Query& query) const {
    thread_local Scratch scratch;
    // Starts afresh when this thread meets a larger grid, or before the stamp would wrap round and
    // match old visits. New visits carry 0, which no search uses, since the stamp is raised first.
    if (scratch.visits.size() < regions_.size() || scratch.stamp == std::numeric_limits<std::uint32_t>::max()) {
        scratch = {};
        scratch.visits.resize(regions_.size());
    }
    const std::uint32_t stamp = ++scratch.stamp;
    Scratch::Visit* visits = scratch.visits.data();
    const Region* regions = regions_.data();
    auto& open = scratch.open;
    open.clear();

    const int goalColumn = query.goalNode % stride_, goalRow = query.goalNode / stride_;
    // Records a cheaper way to a node and queues it. `rest` is the cost on an empty grid: 5 across
    // and 2 along make 3 * 1000 + 2 * 1414 = 5828. It never exceeds the true cost, so the way is a
    // shortest one when the goal tops the heap.
    const auto reach = [&](int node, int cost, int from) {
        if (visits[node].stamp == stamp && visits[node].cost <= cost) return;
        visits[node] = {stamp, cost, from};
        const int across = std::abs(node % stride_ - goalColumn), along = std::abs(node / stride_ - goalRow);
        const int rest = kStraightCost * std::abs(across - along) + kDiagonalCost * std::min(across, along);
        open.push_back({cost + rest, cost, node});
        std::push_heap(open.begin(), open.end());
    };

    // The four sides in turning order, the first repeated, so that entries side and side + 1 are
    // neighbours and their sum is the diagonal between them.
    const std::array<int, 5> around{1, stride_, -1, -stride_, 1};
    reach(query.startNode, 0, query.startNode);
    while (!open.empty() && open.front().node != query.goalNode) {
        std::pop_heap(open.begin(), open.end());
        const int node = open.back().node, cost = open.back().cost;
        open.pop_back();
        if (cost != visits[node].cost) continue;  // It was reached more cheaply since.

        for (int side = 0; side < 4; ++side) {
            const int ahead = node + around[side], beside = node + around[side + 1];
            if (regions[ahead] == kBlocked) continue;
            reach(ahead, cost + kStraightCost, node);
            const int diagonal = ahead + around[side + 1];
            // A diagonal needs both sides next to it open as well, or the walker would clip a
            // blocked corner.
            if (regions[beside] != kBlocked && regions[diagonal] != kBlocked)
                reach(diagonal, cost + kDiagonalCost, node);
        }
    }
    if (open.empty()) return {};

    std::vector<Vec2> way{CenterOf(query.goalNode)};
    // Follows the links back from the goal; when both ends are one node, the way is that single
    // centre.
    for (int node = query.goalNode; node != query.startNode;) way.push_back(CenterOf(node = visits[node].from));
    std::ranges::reverse(way);
    return way;
}

bool NavGrid::IsClear(Vec2 from, Vec2 to) const {
    constexpr float kSlack = 0.001f;
    const float radius = settings_.walkerRadius;
    const Box swept{std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius, std::max(from.x, to.x) + radius,
                    std::max(from.y, to.y) + radius};
    for (const Box& box : obstacles_) {
        if (box.minX > swept.maxX || box.maxX < swept.minX || box.minZ > swept.maxZ || box.maxZ < swept.minZ) continue;

        // How far a point is outside the box along the axis where it is farthest out; negative
        // inside.
        const auto gap = [&](Vec2 p) {
            return std::max(std::max(box.minX - p.x, p.x - box.maxX), std::max(box.minZ - p.y, p.y - box.maxZ));
        };
        // Keeps the two ends outside the grown box, or a walker standing close to an obstacle
        // could never leave. With a radius of 0.35 and a start 0.2 away, the box grows by 0.199.
        const float margin = std::min(radius, std::min(gap(from), gap(to))) - kSlack;
        float enter = 0, leave = 1;
        if (ClipToSlab(from.x, to.x - from.x, box.minX - margin, box.maxX + margin, enter, leave) &&
            ClipToSlab(from.y, to.y - from.y, box.minZ - margin, box.maxZ + margin, enter, leave)) {
            return false;
        }
    }
    return true;
}

// Works in place: `kept` stays behind `i`, so no point is overwritten before it is read. Both ends
// remain.
void NavGrid::Smooth(std::vector<Vec2>& points) const {
    if (points.size() < 3) return;
    size_t kept = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // Of A, B, C, D, B goes if A to C is clear; if A to D is then blocked, C stays and becomes
        // the next point to look from.
        if (!IsClear(points[kept], points[i + 1])) points[++kept] = points[i];
    }
    points[++kept] = points.back();
    points.resize(kept + 1);
}

}  // namespace Runtime
