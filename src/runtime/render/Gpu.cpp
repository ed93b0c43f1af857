/*
 * Draws flat triangles and instanced meshes with OpenGL ES. DrawFlat only collects triangles, and
 * Flush sends them in one call; clearing, clipping and drawing meshes flush first, so things
 * appear in the order they were asked for. A frame runs from BeginFrame, which empties the batch
 * and sets the viewport, to EndFrame, which draws the rest and frees mesh buffers long out of use.
 * Blending expects colours that are already multiplied by their alpha.
 */
#include "runtime/render/Gpu.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "runtime/render/Screen.h"

namespace Runtime {
namespace {

// All lighting is per vertex: the fragment shaders must stay this small for a software rasteriser to keep up.
constexpr const char* kMeshVertexShader = R"(
    layout(location = 0) in vec3 position;
    layout(location = 1) in vec3 normal;
    layout(location = 2) in vec4 paint;
    layout(location = 3) in mat3x4 toWorld;
    layout(location = 6) in vec4 tint;
    layout(location = 7) in vec4 glow;
    uniform mat4 toClip;
    uniform vec3 sunDirection;
    uniform vec3 sunColor;
    out vec4 color;

    const vec3 kSky = vec3(0.85, 0.86, 0.89);
    const vec3 kGround = vec3(0.76, 0.72, 0.75);

    void main() {
        gl_Position = toClip * vec4(vec4(position, 1.0) * toWorld, 1.0);
        vec3 x = toWorld[0].xyz, y = toWorld[1].xyz, z = toWorld[2].xyz;
        vec3 facing = normal * mat3(cross(y, z), cross(z, x), cross(x, y)) * sign(dot(x, cross(y, z)));
        facing *= inversesqrt(dot(facing, facing) + 1e-20);
        vec3 light = mix(kGround, kSky, facing.y * 0.5 + 0.5) + sunColor * max(-dot(facing, sunDirection), 0.0);
        light = mix(vec3(1.0), light, dot(normal, normal));
        color = vec4(paint.rgb * light * tint.rgb + glow.rgb, 1.0) * (paint.a * tint.a);
    })";

// Positions arrive in clip space, so triangles from different views can share one batch.
constexpr const char* kFlatVertexShader = R"(
    layout(location = 0) in vec4 position;
    layout(location = 1) in vec2 place;
    layout(location = 2) in vec4 paint;
    out vec2 uv;
    out vec4 color;
    void main() {
        gl_Position = position;
        uv = place;
        color = paint;
    })";

constexpr const char* kPlainFragmentShader = R"(
    in vec4 color;
    out vec4 pixel;
    void main() { pixel = color; })";

constexpr const char* kPictureFragmentShader = R"(
    in vec2 uv;
    in vec4 color;
    uniform sampler2D page;
    out vec4 pixel;
    void main() { pixel = texture(page, uv) * color; })";

constexpr GLuint kFirstInstanceAttribute = 3;
// Each Vec4 of MeshInstance feeds one attribute from location 3 on, so its fields must keep the
// order of the shader's inputs: three rows of toWorld, then tint, then glow.
constexpr GLuint kInstanceAttributes = sizeof(MeshInstance) / sizeof(Vec4);
constexpr int kFramesToKeepMesh = 600;

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, body] : {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
        const char* source[] = {"#version 300 es\nprecision highp float;\n", body};
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 2, source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Only marks the shader for deletion; it lives on as long as the program it is attached
        // to.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    // A shader that did not compile makes the link fail too, so this one check covers all three
    // steps.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;

    char reason[1024] = "";
    glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
    throw std::runtime_error(std::string("The graphics driver refused a shader: ") + reason);
}

void SetAttribute(GLuint location, GLint count, GLenum type, GLsizei stride, std::size_t offset) {
    // Whole-number types are normalised, so a colour byte of 255 reads as 1.0. The pointer refers
    // to whichever buffer is bound to GL_ARRAY_BUFFER at this moment.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
}

template <typename T>
void Upload(GLenum target, GLuint buffer, std::span<const T> data, GLenum usage = GL_STREAM_DRAW) {
    // An element buffer is recorded in the bound vertex array, so callers must bind the right
    // layout first.
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), usage);
}

void Switch(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}

}  // namespace

Gpu::Gpu()
    : meshProgram_(BuildProgram(kMeshVertexShader, kPlainFragmentShader)),
      pictureProgram_(BuildProgram(kFlatVertexShader, kPictureFragmentShader)),
      plainProgram_(BuildProgram(kFlatVertexShader, kPlainFragmentShader)),
      toClipUniform_(glGetUniformLocation(meshProgram_, "toClip")),
      sunDirectionUniform_(glGetUniformLocation(meshProgram_, "sunDirection")),
      sunColorUniform_(glGetUniformLocation(meshProgram_, "sunColor")) {
    glGenBuffers(1, &vertexStream_);
    glGenBuffers(1, &indexStream_);
    // Both layouts record this buffer for the attributes set below, so it has to be bound before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, vertexStream_);

    glGenVertexArrays(1, &flatLayout_);
    glBindVertexArray(flatLayout_);
    for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
    SetAttribute(0, 4, GL_FLOAT, sizeof(FlatVertex), offsetof(FlatVertex, position));
    SetAttribute(1, 2, GL_FLOAT, sizeof(FlatVertex), offsetof(FlatVertex, uv));
    SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(FlatVertex), offsetof(FlatVertex, color));

    glGenVertexArrays(1, &meshLayout_);
    glBindVertexArray(meshLayout_);
    for (GLuint location = 0; location < kFirstInstanceAttribute + kInstanceAttributes; ++location) {
        glEnableVertexAttribArray(location);
        if (location < kFirstInstanceAttribute) continue;
        SetAttribute(location, 4, GL_FLOAT, sizeof(MeshInstance), (location - kFirstInstanceAttribute) * sizeof(Vec4));
        // Advances once per instance and not per vertex.
        glVertexAttribDivisor(location, 1);
    }

    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Gpu::BeginFrame(int width, int height) {
    ++frame_;
    stats_ = {};
    targetSize_ = Vec2(width, height);
    vertices_.clear();
    indices_.clear();
    page_ = kAnyPage;
    atlas.Trim();
    glViewport(0, 0, width, height);
    SetClip(std::nullopt);
}

FrameStats Gpu::EndFrame() {
    // Flushes the last triangles before the clip is lifted, so they are still cut by it.
    SetClip(std::nullopt);
    std::erase_if(meshes_, [this](const auto& entry) {
        // A mesh last drawn in frame 100 loses its buffers at the end of frame 700; if drawn again
        // later, BuffersOf uploads it anew.
        if (frame_ - entry.second.lastFrame < kFramesToKeepMesh) return false;
        glDeleteBuffers(1, &entry.second.vertices);
        glDeleteBuffers(1, &entry.second.indices);
        return true;
    });
    return stats_;
}

void Gpu::ClearColor(Color color) {
    Flush();
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::ClearDepth() {
    Flush();
    // A depth clear obeys the depth mask, which Flush and see-through meshes leave off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Gpu::SetClip(const std::optional<Rect>& canvasArea) {
    Flush();
    Switch(GL_SCISSOR_TEST, canvasArea.has_value());
    if (!canvasArea) return;
    const Vec2 zoom = targetSize_ / Vec2(Screen::kWidth, Screen::kHeight);
    const Vec2 low = Screen::FlipY({canvasArea->x, canvasArea->y + canvasArea->height});
    const glm::ivec2 from(glm::round(low * zoom));
    // Rounds both corners and not the size, so that neighbours meet without a gap: at zoom 0.75 an
    // edge at 101 lands on 76 for the areas on both sides.
    const glm::ivec2 to(glm::round((low + Vec2(canvasArea->width, canvasArea->height)) * zoom));
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
}

void Gpu::SetFlatDepthTest(bool enabled) {
    // Waiting triangles must still be drawn with the old setting.
    if (enabled != flatDepthTest_) Flush();
    flatDepthTest_ = enabled;
}

void Gpu::DrawFlat(unsigned page, std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices) {
    if (page != kAnyPage && page != page_) {
        // A batch that has no page yet adopts this one without a flush. Triangles for kAnyPage
        // join whatever batch is open.
        if (page_ != kAnyPage) Flush();
        page_ = page;
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Indices count from the start of the caller's own vertices: with 4 already waiting, index 0
    // becomes 4.
    for (const std::uint32_t index : indices) indices_.push_back(base + index);
}

void Gpu::Flush() {
    // With nothing to draw, the GL state stays untouched, so callers cannot rely on Flush to set
    // it.
    if (indices_.empty()) return;
    const bool hasPicture = page_ != kAnyPage && page_ != kNoPage;
    glUseProgram(hasPicture ? pictureProgram_ : plainProgram_);
    if (hasPicture) glBindTexture(GL_TEXTURE_2D, page_);
    Switch(GL_DEPTH_TEST, flatDepthTest_);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Flat triangles may be tested against the depth but do not write it.
    glDepthMask(GL_FALSE);

    glBindVertexArray(flatLayout_);
    Upload<FlatVertex>(GL_ARRAY_BUFFER, vertexStream_, vertices_);
    Upload<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, indexStream_, indices_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    Count(indices_.size());
    vertices_.clear();
    indices_.clear();
    page_ = kAnyPage;
}

void Gpu::DrawMeshes(const MeshBatch& batch, const Mat4& worldToClip) {
    Flush();
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(toClipUniform_, 1, GL_FALSE, &worldToClip[0][0]);
    glUniform3fv(sunDirectionUniform_, 1, &batch.sun.direction.x);
    glUniform3fv(sunColorUniform_, 1, &batch.sun.color.x);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Mirroring reverses the winding, and without this swap the front faces would be culled.
    glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
    Switch(GL_BLEND, batch.blended);
    // What is see-through must not hide what is drawn behind it later, so it leaves no depth.
    glDepthMask(!batch.seeThrough);

    glBindVertexArray(meshLayout_);
    const MeshBuffers& buffers = BuffersOf(*batch.mesh);
    // The vertex attributes are pointed at this mesh's buffer for each batch, while the instance
    // attributes stay on vertexStream_ from the constructor.
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    SetAttribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    SetAttribute(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
    Upload(GL_ARRAY_BUFFER, vertexStream_, batch.instances);

    std::size_t first = 0, count = batch.indices.size();
    if (batch.indices.empty()) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
        // The see-through indices follow the solid ones in the buffer: after 300 solid indices
        // they start at byte 1200.
        first = batch.seeThrough ? batch.mesh->solid.indices.size() : 0;
        count = (batch.seeThrough ? batch.mesh->seeThrough : batch.mesh->solid).indices.size();
    } else {
        Upload(GL_ELEMENT_ARRAY_BUFFER, indexStream_, batch.indices);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(batch.instances.size()));
    // 36 indices in 10 instances count as 120 triangles.
    Count(count * batch.instances.size());
}

void Gpu::Count(std::size_t indices) {
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices / 3);
}

const Gpu::MeshBuffers& Gpu::BuffersOf(const Mesh& mesh) {
    MeshBuffers& buffers = meshes_[mesh.id];
    buffers.lastFrame = frame_;
    // Meshes are known by id alone, so a change to one that is already uploaded does not reach the
    // GPU under the same id.
    if (buffers.vertices != 0) return buffers;

    std::vector<std::uint32_t> indices = mesh.solid.indices;
    indices.insert(indices.end(), mesh.seeThrough.indices.begin(), mesh.seeThrough.indices.end());
    glGenBuffers(1, &buffers.vertices);
    glGenBuffers(1, &buffers.indices);
    Upload<MeshVertex>(GL_ARRAY_BUFFER, buffers.vertices, mesh.vertices, GL_STATIC_DRAW);
    // Binds the index buffer into the current vertex array, which is why DrawMeshes binds
    // meshLayout_ before it calls this.
    Upload<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, buffers.indices, indices, GL_STATIC_DRAW);
    return buffers;
}

}  // namespace Runtime
