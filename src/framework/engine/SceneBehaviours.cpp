/*
 * Makes small scene components available to models and implements what they do.
 * RegisterSceneBehaviours ties each component's short type name to a function that adds it to an
 * object and copies its settings from the model's JSON. After that the components work on their
 * own: some measure their sprite once at the start, some act on every update, and the shake runs
 * as a routine across frames.
 */
#include "framework/engine/SceneBehaviours.h"

#include "framework/core/LogUtil.h"
#include "framework/engine/ScreenAdaptation.h"
#include "runtime/base/Payload.h"
#include "runtime/render/Model.h"
#include "runtime/render/ModelSettings.h"
#include "runtime/scene/Clock.h"

namespace Corvel {
namespace {

Vec2 SpriteExtents(const SceneObject& object) {
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    return renderer ? Vec2(renderer->WorldBounds().Extents()) : Vec2(0);
}

// setUp is a plain function pointer, so the lambdas passed in must not capture anything.
// Components without settings leave it null and keep their defaults.
template <class T>
void Register(void (*setUp)(T&, const ModelSettings&) = nullptr) {
    RegisterModelComponent(ShortTypeName(typeid(T)), [setUp](SceneObject& object, const JsonValue& json) {
        T& component = object.AddComponent<T>();
        if (setUp) setUp(component, ModelSettings(json));
    });
}

}  // namespace

void RegisterSceneBehaviours() {
    Register<ShakePosition>([](ShakePosition& shake, const ModelSettings& read) {
        // Gives each component its own data, starting with the default curve, before the setting
        // is read. Shake does nothing while shakeData is null.
        shake.shakeData = std::make_shared<ShakePositionData>();
        read("shakeData", shake.shakeData);
        read("direction", shake.direction);
        read("duration", shake.duration);
        read("magnitude", shake.magnitude);
    });
    Register<MPBFillColor>([](MPBFillColor& fill, const ModelSettings& read) {
        read("color", fill.color);
        read("phase", fill.phase);
    });
    Register<EffectTask>([](EffectTask& task, const ModelSettings& read) { read("duration", task.duration); });
    Register<Camera2DBGAdaptive>(
        [](Camera2DBGAdaptive& fit, const ModelSettings& read) { read("devWidth", fit.devWidth); });
    Register<SpriteFullAdaptive>(
        [](SpriteFullAdaptive& fit, const ModelSettings& read) { read("distance", fit.distance); });
    Register<PosSortingOrder2D>();
    Register<IsometricStaticObject>();
    Register<FollowTransform>();
    Register<CubeGizmos>();
    Register<CameraDynamicResolution>();
    Register<OnDemandRendering>();
}

void EffectUtil::Play(SceneObject& effect) {
    for (ParticleEmitter* emitter : effect.GetComponentsInChildren<ParticleEmitter>()) {
        emitter->SetTime(0);
        emitter->Play();
    }
}

void EffectUtil::Stop(SceneObject& effect) {
    for (ParticleEmitter* emitter : effect.GetComponentsInChildren<ParticleEmitter>()) {
        emitter->Clear();
        emitter->Stop();
    }
}

std::shared_ptr<ShakePositionData> ShakePositionData::Decode(const AssetFile& file) {
    return std::make_shared<ShakePositionData>(FromJsonText<ShakePositionData>(file.bytes));
}

float ShakePositionData::Evaluate(float time) const {
    if (shakeCurve.empty()) return 0;
    const auto next = std::ranges::find_if(shakeCurve, [time](const Key& key) { return key.time > time; });
    if (next == shakeCurve.begin()) return next->value;
    // Here last.time <= time < next->time, so the span is never zero; of keys sharing a time, the
    // last one counts.
    const Key& last = *std::prev(next);
    if (next == shakeCurve.end()) return last.value;
    return Lerp(last.value, next->value, glm::smoothstep(last.time, next->time, time));
}

void ShakePosition::Shake() {
    if (!isInShake && shakeData) StartRoutine(*this, Run());
}

Routine ShakePosition::Run() {
    isInShake = true;
    // Keeps the curve alive, and the same, for the whole shake even if shakeData is replaced
    // meanwhile.
    const auto data = shakeData;
    const Vec3 home = Object().LocalPosition();
    // Worked out once, so turning the object or changing direction or magnitude during a shake has
    // no effect on it.
    const Vec3 reach = Object().Rotation() * direction * magnitude;
    // Time is added before sampling, so the last step usually passes the end. With duration 0.5
    // and frames of 0.2 s, the curve is read at 0.4, 0.8 and 1.2, the last giving the final key's
    // value.
    for (float elapsed = 0; elapsed <= duration;) {
        elapsed += Clock::DeltaTime();
        // A zero duration would divide by zero, so it reads the end of the curve instead.
        Object().SetLocalPosition(home + reach * data->Evaluate(duration > 0 ? elapsed / duration : 1));
        co_await Wait::EndOfFrame();
    }
    isInShake = false;
    // Returns to the place noted at the start; anything else that moved the object during the
    // shake is overwritten.
    Object().SetLocalPosition(home);
}

void MPBFillColor::SetProperty(Color newColor, float newPhase) {
    SetProperty(newColor);
    SetProperty(newPhase);
}

// Writes only the values that have been set, leaving the material's others alone. They stay
// pending, so each later call writes them again.
void MPBFillColor::ApplyPropertyBlock() {
    auto* renderer = Object().GetComponent<MeshRenderer>();
    if (!renderer) return;
    if (pendingColor_) renderer->material.SetColor(FillColor, *pendingColor_);
    if (pendingPhase_) renderer->material.SetFloat(FillPhase, *pendingPhase_);
}

void PosSortingOrder2D::ClearFloorHeight() {
    m_floorHeight = 0;
    LogUtil::Log("ClearFloorHeight");
}

void PosSortingOrder2D::DebugSortingOrder() const {
    LogUtil::Log("DebugSortingOrder");
}

void PosSortingOrder2D::OnStart() {
    const Vec2 extents = SpriteExtents(Object());
    m_spriteHalfWidth = extents.x;
    m_spriteHalfHeight = extents.y;
}

void IsometricStaticObject::OnStart() {
    const Vec2 extents = SpriteExtents(Object());
    m_spriteHalfWidth = extents.x;
    // Holds half the sprite's height, a distance and not a coordinate.
    m_spriteLowerBound = extents.y;
}

void FollowTransform::Update() {
    // Copies the position only; rotation and scale stay the object's own. Without a target the
    // object stays where it is.
    if (target) Object().SetPosition(target->Position());
}

void EffectTask::Execute() {
    // A zero duration runs the task inside this call, without waiting for an update.
    if (duration == 0) return OnTask();
    isTime = true;
}

void EffectTask::Reset() {
    currTime = 0;
    isTime = false;
}

void EffectTask::Update() {
    if (!isTime) return;
    currTime += Clock::DeltaTime();
    if (currTime < duration) return;
    // Cleared before the task, so that the task may call Execute again. currTime is kept, so
    // without a Reset the next run comes at the next update.
    isTime = false;
    OnTask();
}

}  // namespace Corvel
