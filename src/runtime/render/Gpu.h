// The renderer's back end: the drawing programs, and the batching of flat triangles. It needs a current GL context.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "runtime/render/Atlas.h"
#include "runtime/render/Display.h"
#include "runtime/render/Mesh.h"

namespace Runtime {

struct FlatVertex {
    Vec4 position;  // In clip space.
    Vec2 uv;
    std::array<std::uint8_t, 4> color;  // Premultiplied; with no alpha it adds light.
};

struct MeshInstance {
    std::array<Vec4, 3> rows;  // Object to world.
    Vec4 tint;                 // Multiplies the lit colour,
    Vec4 glow;                 // and this is then added.
};

struct Sun {
    Vec3 direction;
    Vec3 color;
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    bool seeThrough = false;  // Which part of the mesh.
    bool blended = false;
    bool mirrored = false;
    Sun sun;
    std::span<const MeshInstance> instances;
    std::span<const std::uint32_t> indices;  // When not empty, drawn in place of the whole part.
};

class Gpu {
public:
    // Pages for triangles without a picture, whose uv must be Atlas::kWhite. Small ones join whatever batch is open;
    // large ones are worth a draw call that samples nothing.
    static constexpr unsigned kAnyPage = ~0u;
    static constexpr unsigned kNoPage = 0;

    Gpu();  // What it makes is freed with the context.

    // Onto the bound framebuffer, which has this size in pixels.
    void BeginFrame(int width, int height);
    FrameStats EndFrame();
    Vec2 TargetSize() const { return targetSize_; }

    void ClearColor(Color color);
    void ClearDepth();
    void SetClip(const std::optional<Rect>& canvasArea);
    void SetFlatDepthTest(bool enabled);

    void DrawFlat(unsigned page, std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices);
    void DrawMeshes(const MeshBatch& batch, const Mat4& worldToClip);

    Atlas atlas;

private:
    struct MeshBuffers {
        unsigned vertices = 0, indices = 0;
        int lastFrame = 0;
    };

    void Flush();
    void Count(std::size_t indices);
    const MeshBuffers& BuffersOf(const Mesh& mesh);

    unsigned meshProgram_, pictureProgram_, plainProgram_;
    int toClipUniform_, sunDirectionUniform_, sunColorUniform_;
    unsigned flatLayout_ = 0, meshLayout_ = 0, vertexStream_ = 0, indexStream_ = 0;
    std::unordered_map<std::uint32_t, MeshBuffers> meshes_;

    std::vector<FlatVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    unsigned page_ = kAnyPage;
    bool flatDepthTest_ = false;

    Vec2 targetSize_{1, 1};
    int frame_ = 0;
    FrameStats stats_;
};

}  // namespace Runtime
