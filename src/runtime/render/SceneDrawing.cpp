/*
 * Draws the scene for each enabled camera, or one object's subtree onto a canvas. Either way a
 * Pass is built for one View, filled through Add, which culls each renderer and works out its sort
 * key, and then drawn once. Draw puts down the solid mesh parts, then the see-through ones, then
 * the flat renderers from back to front within their orders. A camera's overlay comes after its
 * pass.
 */
#include "runtime/render/SceneDrawing.h"

#include <algorithm>
#include <tuple>

#include "runtime/base/Log.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

// Used where no light reaches a layer and for canvases. Its colour also scales every Light, so a
// white one of intensity 1 is as bright as this.
const Sun kDaylight{Normalized({0.1f, -0.76f, 0.64f}), {0.2f, 0.19f, 0.15f}};

struct View {
    Mat4 worldToClip;
    Quat rotation = kNoRotation;
    CanvasPlacement placement;
    bool isCanvas = false;
};

// What one view shows of some renderers.
class Pass {
public:
    Pass(Gpu& gpu, const View& view) : gpu_(gpu), view_(view), forward_(view.rotation * kForward) {}

    void Add(Renderer& renderer) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer)) {
            AddMesh(*mesh);
        } else if (auto* flat = dynamic_cast<FlatRenderer*>(&renderer)) {
            AddFlat(*flat);
        }
    }

    void Draw() {
        // Depth left by earlier drawing would otherwise hide the canvas's meshes.
        if (view_.isCanvas && !meshes_.empty()) gpu_.ClearDepth();
        // Also brings equal keys together, which DrawMeshes needs to find its runs.
        std::ranges::stable_sort(meshes_, {}, &MeshItem::Key);
        DrawMeshes(false);
        DrawMeshes(true);

        std::ranges::stable_sort(flats_, {}, &FlatItem::key);
        const bool canBeHidden =
            std::ranges::any_of(flats_, [](const FlatItem& item) { return !item.renderer->onTop; });
        // The test is needed only when a mesh could hide something. Items with `onTop` are still
        // put in front by the depth that Painter::Vertex gives them.
        gpu_.SetFlatDepthTest(canBeHidden && !meshes_.empty());
        for (const FlatItem& item : flats_) DrawFlat(item);
        gpu_.SetFlatDepthTest(false);
    }

private:
    struct MeshItem {
        const MeshRenderer* renderer;
        MeshInstance instance;
        int light;  // Its place among the running lights, or -1 for daylight.
        bool mirrored;

        // Items with one key share a draw call.
        std::tuple<int, bool, std::uint32_t, int, bool> Key() const {
            // Faded meshes follow the opaque ones of their sorting order. The alpha already
            // includes the canvas's, so a fading canvas moves its meshes there too.
            return {renderer->sortingOrder, instance.tint.a < 1, renderer->mesh->id, light, mirrored};
        }
    };

    struct FlatItem {
        FlatRenderer* renderer;
        Mat4 toWorld;
        std::tuple<int, int, float, int, float> key;
    };

    void AddMesh(const MeshRenderer& renderer) {
        static const int kFillColor = Shader::PropertyId("_FillColor"), kFillPhase = Shader::PropertyId("_FillPhase");
        const Mat4& toWorld = renderer.Object().WorldMatrix();
        if (!renderer.mesh || !renderer.mesh->drawnBounds.Touches(view_.worldToClip * toWorld)) return;

        // The last row of a world matrix is constant, so three rows carry it whole.
        const Mat4 rows = glm::transpose(toWorld);
        const Color tint = renderer.material.color, fill = renderer.material.GetColor(kFillColor);
        const float phase = renderer.material.GetFloat(kFillPhase);
        // The blend is split into a scaled tint and a colour to add: at phase 0.25, a white tint
        // becomes 0.75 and a red fill 0.25 red.
        const MeshInstance instance{{rows[0], rows[1], rows[2]},
                                    {Vec3(tint.r, tint.g, tint.b) * (1 - phase), tint.a * view_.placement.alpha},
                                    {Vec3(fill.r, fill.g, fill.b) * phase, 0}};
        meshes_.push_back(
            {&renderer, instance, LightOn(renderer.Object().Layer()), glm::determinant(glm::mat3(toWorld)) < 0});
    }

    void AddFlat(FlatRenderer& renderer) {
        const SceneObject& object = renderer.Object();
        Mat4 toWorld = object.WorldMatrix();
        if (renderer.faceCamera) {
            const glm::mat3 axes = glm::mat3_cast(view_.rotation);
            // Takes the camera's axes but keeps the length of each old one, and so the scale; the
            // position column is untouched. The culling below needs the turned matrix.
            for (int axis = 0; axis < 3; ++axis) toWorld[axis] = Vec4(axes[axis] * glm::length(toWorld[axis]), 0);
        }
        if (!renderer.LocalBounds().Touches(view_.worldToClip * toWorld)) return;

        const SceneObject* anchor = &object;
        int order = renderer.sortingOrder;
        // Goes on to the root without stopping, so the outermost enabled group wins and groups
        // inside it have no say in order or depth.
        for (const SceneObject* above = &object; above; above = above->Parent()) {
            const auto* group = above->GetComponent<SortingGroup>();
            if (group && group->IsEnabled()) std::tie(anchor, order) = std::pair(above, group->sortingOrder);
        }
        // Farther is smaller and so drawn first: 10 ahead gives -10, before -3. The camera's own
        // position would shift all values alike, so it is left out.
        const auto nearness = [&](const SceneObject& of) { return -glm::dot(of.Position(), forward_); };
        flats_.push_back(
            {&renderer,
             toWorld,
             {order, renderer.material.renderQueue, nearness(*anchor), renderer.sortingOrder, nearness(object)}});
    }

    // The first running light that covers the layer wins. The index is looked up again in SunOf,
    // so the list of lights must not change between Add and Draw.
    int LightOn(int layer) const {
        const auto& lights = Light::Running();
        const auto found =
            std::ranges::find_if(lights, [=](Light* light) { return IsInMask(layer, light->cullingMask); });
        return view_.isCanvas || found == lights.end() ? -1 : static_cast<int>(found - lights.begin());
    }

    static Sun SunOf(int index) {
        if (index < 0) return kDaylight;
        const Light& light = *Light::Running()[index];
        return {light.Object().Forward(),
                kDaylight.color * Vec3(light.color.r, light.color.g, light.color.b) * light.intensity};
    }

    void DrawMeshes(bool seeThrough) {
        for (auto first = meshes_.begin(), last = first; first != meshes_.end(); first = last) {
            // A run of equal keys becomes one draw call with an instance for each item.
            last = std::find_if(first, meshes_.end(), [&](const MeshItem& item) { return item.Key() != first->Key(); });
            const Mesh& mesh = *first->renderer->mesh;
            const Mesh::Part& part = seeThrough ? mesh.seeThrough : mesh.solid;
            if (part.indices.empty()) continue;

            instances_.clear();
            for (auto item = first; item != last; ++item) instances_.push_back(item->instance);
            indices_.clear();
            // The instances of a run share one index list, so clusters can be culled only for a
            // mesh that stands alone.
            if (instances_.size() == 1 && !part.clusters.empty()) {
                KeepVisibleClusters(part, view_.worldToClip * first->renderer->Object().WorldMatrix());
                // An empty list is also what a run without cluster culling hands over, so a mesh
                // with no cluster in view has to be skipped here.
                if (indices_.empty()) continue;
            }
            gpu_.DrawMeshes({&mesh, seeThrough, seeThrough || first->instance.tint.a < 1, first->mirrored,
                             SunOf(first->light), instances_, indices_},
                            view_.worldToClip);
        }
    }

    void KeepVisibleClusters(const Mesh::Part& part, const Mat4& toClip) {
        for (const Mesh::Cluster& cluster : part.clusters) {
            const auto run = std::span(part.indices).subspan(cluster.first, cluster.count);
            if (cluster.bounds.Touches(toClip)) indices_.insert(indices_.end(), run.begin(), run.end());
        }
    }

    void DrawFlat(const FlatItem& item) {
        // A new painter for each item, so that changes to it cannot reach the next.
        Painter painter(gpu_, view_.worldToClip * item.toWorld);
        painter.toClip[1] *= -1;  // The painter's y points down.
        painter.alpha = view_.placement.alpha;
        painter.greyed = view_.placement.greyed;
        painter.onTop = item.renderer->onTop;
        item.renderer->Draw({painter, view_.worldToClip, item.toWorld, view_.rotation * kRight, view_.rotation * kUp,
                             view_.placement.shift});
    }

    Gpu& gpu_;
    const View view_;
    const Vec3 forward_;
    std::vector<MeshItem> meshes_;
    std::vector<FlatItem> flats_;
    std::vector<MeshInstance> instances_;
    std::vector<std::uint32_t> indices_;
};

void DrawCamera(Gpu& gpu, const Camera& camera) {
    if (camera.clear == CameraClear::SolidColor) gpu.ClearColor(camera.background);
    // A camera that clears nothing draws against the depth of those before it.
    if (camera.clear != CameraClear::Nothing) gpu.ClearDepth();

    Pass pass(gpu, {camera.ViewProjection(), camera.Object().Rotation()});
    for (Renderer* renderer : Renderer::Running()) {
        if (IsInMask(renderer->Object().Layer(), camera.cullingMask)) pass.Add(*renderer);
    }
    pass.Draw();

    Canvas canvas(gpu);
    // An overlay that throws is logged, and the cameras after it still get drawn. The clip is
    // reset in either case, as the overlay may have left one set.
    CatchAndLog([&] { camera.overlay(canvas); });
    gpu.SetClip(std::nullopt);
}

}  // namespace

void DrawCameras(Gpu& gpu) {
    const std::vector<Camera*> cameras = Camera::AllEnabled();
    // Without a first camera that fills the target, the last frame would show through, so it is
    // blackened here. With no camera at all the result is plain black.
    if (cameras.empty() || cameras.front()->clear != CameraClear::SolidColor) {
        gpu.ClearColor({0, 0, 0, 1});
        gpu.ClearDepth();
    }
    for (const Camera* camera : cameras) DrawCamera(gpu, *camera);
}

void DrawOnCanvas(Gpu& gpu, SceneObject& root, const Mat4& parentToClip, const CanvasPlacement& placement) {
    // Renderers supply world matrices, so the parent's part is taken out again and the root is
    // placed by its transform within the parent alone.
    const Mat4 worldToParent = root.Parent() ? glm::inverse(root.Parent()->WorldMatrix()) : Mat4(1);
    Pass pass(gpu, {parentToClip * worldToParent, kNoRotation, placement, true});
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>()) {
        // Unlike the running list that DrawCamera walks, this one is gathered from the tree, so
        // renderers that are not running must be left out here.
        if (renderer->IsRunning()) pass.Add(*renderer);
    }
    pass.Draw();
}

}  // namespace Runtime
