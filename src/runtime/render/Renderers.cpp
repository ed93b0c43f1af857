/*
 * Gives the renderers their bounds, draws sprites and text through a Painter, and keeps the
 * property values of materials. LocalBounds is the base of the rest: Draw lays its picture or
 * lines out from it, and WorldBounds and IsVisible carry it into the world and before the cameras.
 * VisibilityWatcher asks IsVisible at each LateUpdate and passes on only the changes.
 */
#include "runtime/render/Renderers.h"

#include <algorithm>
#include <ranges>

#include "runtime/render/Camera.h"
#include "runtime/render/Painter.h"
#include "runtime/scene/SceneTemplate.h"

namespace Runtime {
namespace {

// The views point into `text`, which must outlive them. A '\n' at the end adds an empty line,
// which still takes up height.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (const auto line : std::views::split(text, '\n')) lines.emplace_back(line.begin(), line.end());
    return lines;
}

Bounds PlaneBounds(Vec2 size, Vec2 pivot) {
    // The pivot ends up at the origin: size (2, 1) with pivot (0, 0) gives a box centred on (1,
    // 0.5).
    return Bounds::Around(Vec3((0.5f - pivot) * size, 0), Vec3(size, 0));
}

}  // namespace

std::shared_ptr<Shader> Shader::Decode(const AssetFile&) {
    return std::make_shared<Shader>();
}

int Shader::PropertyId(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids;
    // A known name keeps its number; a new one gets the next, from 1. Numbers depend on the order
    // of first use, so they hold for one run only.
    return ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

void Material::SetFloat(int property, float value) {
    // Floats and colours share one table, so setting either replaces the other under the same id.
    SetColor(property, {value, value, value, value});
}

float Material::GetFloat(int property, float fallback) const {
    return GetColor(property, {fallback}).r;
}

void Material::SetColor(int property, Color value) {
    // Keeps one entry to an id, which lets GetColor stop at the first match.
    std::erase_if(properties_, [=](const auto& entry) { return entry.first == property; });
    properties_.emplace_back(property, value);
}

Color Material::GetColor(int property, Color fallback) const {
    for (const auto& [id, value] : properties_) {
        if (id == property) return value;
    }
    return fallback;
}

Bounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(Object().WorldMatrix());
}

bool Renderer::IsVisible() const {
    if (!IsRunning()) return false;
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Camera::Running(),
                               [&](Camera* camera) { return camera->Sees(bounds, Object().Layer()); });
}

Bounds MeshRenderer::LocalBounds() const {
    return mesh ? mesh->bounds : Bounds{};
}

Bounds SpriteRenderer::LocalBounds() const {
    return sprite ? PlaneBounds(sliced ? size : sprite->Size(), pivot) : Bounds{};
}

void SpriteRenderer::Draw(const FlatView& view) {
    static const int kProgress = Shader::PropertyId("_Progress");
    if (!sprite) return;
    const Bounds box = LocalBounds();
    // Scene y points up and the painter's down, so the top edge becomes the start: y from -1 to 3
    // gives -3 and a height of 4.
    const Rect area{box.min.x, -box.max.y, box.Size().x, box.Size().y};
    view.painter.NineSlice(*sprite->texture, area, sliced ? border : Insets{}, 1 / Sprite::kPixelsPerUnit,
                           color * material.color, material.GetFloat(kProgress, 1));
}

Bounds TextRenderer::LocalBounds() const {
    if (text.empty()) return {};
    const Font& face = font ? *font : *Font::Default();
    const float em = fontSize * kUnitsPerPoint;
    Vec2 size(0);
    for (const std::string_view line : Lines(text)) {
        size = {std::max(size.x, face.Measure(line, em)), size.y + face.LineHeight(em)};
    }
    return PlaneBounds(size, pivot);
}

void TextRenderer::Draw(const FlatView& view) {
    const Font& face = font ? *font : *Font::Default();
    const float em = fontSize * kUnitsPerPoint;
    const TextStyle style{&face, em, color * material.color, outline * em, outlineColor};
    // In steps, so that zooming the camera does not rasterise every size on the way.
    const float pixelSize = std::min(std::ceil(em * view.painter.Zoom().y / 4) * 4, 96.0f);
    float baseline = face.Ascent(em) - LocalBounds().max.y;
    for (const std::string_view line : Lines(text)) {
        // Each line is shifted by its own width, so the pivot also aligns: 0 left, 0.5 centred, 1
        // right.
        view.painter.Text(line, {-pivot.x * face.Measure(line, em), baseline}, style, pixelSize);
        baseline += face.LineHeight(em);
    }
}

void VisibilityWatcher::LateUpdate() {
    Report(std::ranges::any_of(Object().GetComponentsInChildren<Renderer>(), &Renderer::IsVisible));
}

void VisibilityWatcher::OnDisable() {
    Report(false);
}

void VisibilityWatcher::Report(bool visible) {
    // The new state is stored before the call, so a handler that disables the watcher finds it up
    // to date.
    if (std::exchange(visible_, visible) != visible) OnVisibilityChanged(visible);
}

SceneObject& CreatePrimitive(Primitive kind) {
    // In the order of the enum, whose value is the index.
    constexpr const char* kNames[] = {"Cube", "Quad", "Plane", "Sphere", "Cylinder", "Capsule"};
    const std::string name = kNames[static_cast<int>(kind)];
    const auto model = Resources::Load<SceneTemplate>("Primitive/" + name);
    if (!model) throw std::runtime_error("The model Primitive/" + name + " is missing");
    SceneObject& object = model->Instantiate();
    object.SetName(name);
    return object;
}

}  // namespace Runtime
