// Triangles with a colour at each corner, shared by every instance of a model.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/render/Geometry.h"

namespace Runtime {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // Zero for a corner that takes no light.
    std::array<std::uint8_t, 4> color;
};

class Mesh {
public:
    // A run of neighbouring triangles, so that a mesh wider than the view can be drawn in part.
    struct Cluster {
        Bounds bounds;
        std::size_t first = 0, count = 0;
    };
    struct Part {
        std::vector<std::uint32_t> indices;
        std::vector<Cluster> clusters;  // None for a small part.
    };

    // Seen from the front, a triangle's corners run anticlockwise.
    Mesh(std::vector<MeshVertex> corners, std::vector<std::uint32_t> solidIndices,
         std::vector<std::uint32_t> seeThroughIndices);

    const std::uint32_t id;  // Never reused.
    const std::vector<MeshVertex> vertices;
    const Bounds bounds;  // Of the solid part when there is one: a shadow must not widen a collider.
    const Bounds drawnBounds;
    const Part solid;
    const Part seeThrough;
};

}  // namespace Runtime
