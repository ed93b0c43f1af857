#include "framework/utils/EngineUtil.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/LogUtil.h"
#include "runtime/audio/Audio.h"
#include "runtime/base/Format.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/FrameLoop.h"

namespace Corvel {
namespace {

Routine DestroyLater(SceneObject& object, float seconds) {
    co_await Wait::Seconds(seconds);
    object.Destroy();
}

template <class T>
int CopyWhatFits(const std::vector<T>& found, std::span<T> results) {
    const size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

}  // namespace

Wait YieldConst::WaitForFixedUpdate() {
    struct Step : Tracked {
        bool hasRun = false;
        void Note() { hasRun = true; }
    };
    const auto step = std::make_shared<Step>();
    FrameLoop::On(Phase::FixedUpdate).Add({step.get(), &Step::Note});
    return Wait::Until([step] { return step->hasRun; });
}

void EngineUtil::Destroy(const Handle<SceneObject>& object, float time) {
    if (!object) return;
    if (time <= 0) return object->Destroy();
    StartRoutine(*object, DestroyLater(*object, time));
}

SceneObject* EngineUtil::RecursionFind(SceneObject& object, std::string_view name) {
    if (object.Name() == name) return &object;
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = RecursionFind(*child, name)) return found;
    }
    return nullptr;
}

void EngineUtil::RecursionFindTransforms(const std::vector<std::string>& names, SceneObject& object,
                                         std::vector<SceneObject*>& list) {
    if (std::ranges::find(names, object.Name()) != names.end()) list.push_back(&object);
    if (list.size() == names.size()) return;
    for (SceneObject* child : object.Children()) RecursionFindTransforms(names, *child, list);
}

void EngineUtil::SetSortingOrder(SceneObject& object, int order) {
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>()) renderer->sortingOrder = order;
}

SpriteRenderer& EngineUtil::CreateSpriteSceneObject(const std::shared_ptr<Sprite>& sprite, int order) {
    auto& renderer = SceneObject::Create(sprite ? sprite->Name() : "").AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

SceneObject& EngineUtil::CreatePrimitiveObject(Primitive kind) {
    return CreatePrimitive(kind);
}

float EngineUtil::GetAduioTrackTime(const AudioSource& source) {
    return source.Clip() ? static_cast<float>(source.PositionInSamples()) / source.Clip()->SampleRate() : 0;
}

void EngineUtil::ForceCrash() {
    std::abort();
}

void SceneObjectExtend::SetLayer(SceneObject& object, int layer) {
    if (layer < 0 || layer > 31)
        return LogUtil::LogErrorFormat("[SceneObjectExtend]No Such Layer For {0}", object.Name());
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) {
        if (child->IsActiveSelf()) SetLayer(*child, layer);
    }
}

void SceneObjectExtend::DestroyAllChild(SceneObject& object) {
    for (SceneObject* child : object.Children()) child->Destroy();
}

Vec3 ColliderUtil::GetBoxColliderCenterPos(const SceneObject& object, const BoxCollider& box) {
    return object.Position() + object.Rotation() * (object.WorldScale() * box.center);
}

bool PhysicsUtil::RaycastSceneObject(const Camera& camera, int mask, const SceneObject& object) {
    RayHit nearest[1];
    return RaycastSceneObject_NonAlloc(nearest, camera, mask, object);
}

bool PhysicsUtil::RaycastSceneObject_NonAlloc(std::span<RayHit> results, const Camera& camera, int mask,
                                              const SceneObject& object) {
    const Ray ray = camera.ScreenPointToRay(Input::PointerPosition());
    return CopyWhatFits(Physics::RaycastAll(ray, Physics::kUnlimited, mask), results) > 0 &&
           results[0].object == &object;
}

bool PhysicsUtil::Check(Vec3 position, float radius, int layerMask) {
    return !Physics::OverlapSphere(position, radius, layerMask).empty();
}

int PhysicsUtil::OverlapSphere_NonAlloc(Vec3 position, float radius, std::span<BoxCollider*> results, int layerMask) {
    return CopyWhatFits(Physics::OverlapSphere(position, radius, layerMask), results);
}

void ColorUtil::HtmlParseColor(std::string_view text, Color& color) {
    const auto parsed = text.starts_with('#') ? Color::Parse(text) : std::nullopt;
    if (!parsed) return LogUtil::LogErrorFormat("[ColorConst]Parse Html String Fairly: {0}", text);
    color = *parsed;
}

Color ColorUtil::HexToColor(std::string_view text) {
    const auto parsed = text.size() == 8 ? Color::Parse(text) : std::nullopt;
    if (!parsed) throw std::invalid_argument(Format("\"{0}\" is not a colour of the form RRGGBBAA", text));
    return *parsed;
}

std::string ColorUtil::ColorToHex(Color color) {
    const auto byte = [](float channel) { return SaturateCast<std::uint8_t>(std::nearbyint(channel * 255)); };
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace Corvel
