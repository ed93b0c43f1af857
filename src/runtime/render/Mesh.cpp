/*
 * Builds a mesh that never changes, and sorts the triangles of a large part into square cells on
 * the x-z plane so that it can be drawn piece by piece. Small or narrow parts keep their index
 * order and have no clusters. In a split part the indices are reordered, and each cluster is one
 * unbroken run of them with bounds of its own.
 */
#include "runtime/render/Mesh.h"

#include <algorithm>
#include <map>

namespace Runtime {
namespace {

constexpr float kClusterSize = 6;
constexpr std::size_t kMinClusteredIndices = 3 * 400;

std::uint32_t NextMeshId() {
    static std::uint32_t last = 0;
    return ++last;
}

Bounds BoundsOf(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices, Bounds from = {}) {
    for (const std::uint32_t index : indices) from.Include(vertices[index].position);
    return from;
}

Mesh::Part Clustered(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t> indices) {
    const Vec3 size = BoundsOf(vertices, indices).Size();
    if (indices.size() < kMinClusteredIndices || std::max(size.x, size.z) < 2 * kClusterSize) {
        return {std::move(indices), {}};
    }

    std::map<std::pair<float, float>, std::vector<std::uint32_t>> cells;
    for (auto corner = indices.begin(); corner != indices.end(); corner += 3) {
        const Vec3 sum = vertices[corner[0]].position + vertices[corner[1]].position + vertices[corner[2]].position;
        // The sum of the corners is three times the centre, hence the 3: corners at x 5, 6 and 10
        // give 21 / 18, which is column 1.
        const Vec3 place = glm::floor(sum / (3 * kClusterSize));
        auto& cell = cells[{place.z, place.x}];
        cell.insert(cell.end(), corner, corner + 3);
    }
    Mesh::Part part;
    for (const auto& [place, cell] : cells) {
        part.clusters.push_back({BoundsOf(vertices, cell), part.indices.size(), cell.size()});
        part.indices.insert(part.indices.end(), cell.begin(), cell.end());
    }
    return part;
}

}  // namespace

// Members are set in the order the class declares them, so the bounds are measured before the
// index lists are moved into the parts.
Mesh::Mesh(std::vector<MeshVertex> corners, std::vector<std::uint32_t> solidIndices,
           std::vector<std::uint32_t> seeThroughIndices)
    : id(NextMeshId()),
      vertices(std::move(corners)),
      bounds(BoundsOf(vertices, solidIndices.empty() ? seeThroughIndices : solidIndices)),
      drawnBounds(BoundsOf(vertices, seeThroughIndices, bounds)),
      solid(Clustered(vertices, std::move(solidIndices))),
      seeThrough(Clustered(vertices, std::move(seeThroughIndices))) {}

}  // namespace Runtime
