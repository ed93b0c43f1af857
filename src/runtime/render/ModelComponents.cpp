// The components that the runtime itself offers to models, and how their settings are read.
#include <map>

#include "runtime/anim/Animator.h"
#include "runtime/anim/Skeleton.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Model.h"
#include "runtime/render/ModelSettings.h"
#include "runtime/render/Particles.h"
#include "runtime/render/Physics.h"

namespace Runtime {
namespace {

using Settings = ModelSettings;

// Adds a renderer and reads the settings that sprites, texts and emitters share; the caller reads
// the rest into the reference it gets back.
template <class T>
T& AddFlat(SceneObject& object, const Settings& read) {
    T& renderer = object.AddComponent<T>();
    read("order", renderer.sortingOrder);
    read("onTop", renderer.onTop);
    read("faceCamera", renderer.faceCamera);
    return renderer;
}

void AddSprite(SceneObject& object, const JsonValue& json) {
    const Settings read(json);
    auto& sprite = AddFlat<SpriteRenderer>(object, read);
    // Giving a size is what makes a sprite sliced; without one, size keeps its default.
    sprite.sliced = !json["size"].IsNull();
    read("color", sprite.color);
    read("pivot", sprite.pivot);
    read("size", sprite.size);
    read("border", sprite.border);
    read("sprite", sprite.sprite);
}

void AddText(SceneObject& object, const JsonValue& json) {
    const Settings read(json);
    auto& text = AddFlat<TextRenderer>(object, read);
    read("text", text.text);
    read("fontSize", text.fontSize);
    read("color", text.color);
    read("outline", text.outline);
    read("outlineColor", text.outlineColor);
    read("pivot", text.pivot);
    read("font", text.font);
}

void AddEmitter(SceneObject& object, const JsonValue& json) {
    const Settings read(json);
    const auto s = std::make_shared<ParticleSettings>();
    // The emitter and s share one object, so the settings read below still reach the emitter.
    AddFlat<ParticleEmitter>(object, read).settings = s;
    read("duration", s->duration);
    read("loop", s->loop);
    read("autoPlay", s->autoPlay);
    read("unscaledTime", s->unscaledTime);
    read("trail", s->trail);
    read("additive", s->additive);
    read("rate", s->rate);
    // A list of pairs: [[0.5, 20], [1, 5]] makes two bursts, the second number of each becoming an
    // int. It replaces any default bursts.
    read("bursts", s->bursts);
    read("direction", s->direction);
    read("spread", s->spread);
    read("flat", s->flat);
    read("radius", s->radius);
    read("life", s->life);
    read("speed", s->speed);
    read("size", s->size);
    read("angle", s->angle);
    read("spin", s->spin);
    read("gravity", s->gravity);
    read("drag", s->drag);
    read("flutter", s->flutter);
    read("colors", s->colors);
    read("sizeOverLife", s->sizeOverLife);
    read("alphaOverLife", s->alphaOverLife);
    read("picture", s->picture);
}

template <class Collider>
void AddCollider(SceneObject& object, const JsonValue& json) {
    const Settings read(json);
    auto& collider = object.AddComponent<Collider>();
    // Fits first, so that a given center or size replaces the fitted one and an absent one keeps
    // it. A renderer that comes from extras has to be listed before its collider to be there by
    // now.
    collider.FitToRenderer();
    read("center", collider.center);
    read("size", collider.size);
}

void SetUpMesh(SceneObject& object, const JsonValue& json) {
    const Settings read(json);
    // Build has already added this renderer to a node with a mesh, so it is changed here, not
    // doubled.
    auto& renderer = object.GetOrAddComponent<MeshRenderer>();
    // Read into a local because the renderer is switched through SetEnabled; when the setting is
    // absent, it is switched on.
    bool enabled = true;
    read("enabled", enabled);
    read("order", renderer.sortingOrder);
    read("color", renderer.material.color);
    renderer.SetEnabled(enabled);
}

void AddSortingGroup(SceneObject& object, const JsonValue& json) {
    object.AddComponent<SortingGroup>().sortingOrder = json["order"].As<int>();
}

void AddAnimator(SceneObject& object, const JsonValue& json) {
    auto& animator = object.AddComponent<Animator>();
    // An absent speed is 1, and below an absent enabled is true. Going through optional tells an
    // absent setting from a given 0 or false.
    animator.SetSpeed(json["speed"].As<std::optional<float>>().value_or(1));
    animator.SetTimeBase(json["unscaledTime"].As<bool>() ? TimeBase::Unscaled : TimeBase::Scaled);
    animator.SetEnabled(json["enabled"].As<std::optional<bool>>().value_or(true));
}

template <class T>
void AddPlain(SceneObject& object, const JsonValue&) {
    object.AddComponent<T>();
}

std::map<std::string, ComponentFactory>& Factories() {
    // Built on the first call, so a registration made while other files' statics are still being
    // set up finds a complete map.
    static std::map<std::string, ComponentFactory> factories = {
        {"MeshRenderer", SetUpMesh},
        {"SpriteRenderer", AddSprite},
        {"TextRenderer", AddText},
        {"ParticleEmitter", AddEmitter},
        {"SortingGroup", AddSortingGroup},
        {"BoxCollider", AddCollider<BoxCollider>},
        {"BoxCollider2D", AddCollider<BoxCollider2D>},
        {"Animator", AddAnimator},
        {"SkeletonAnimation", AddPlain<SkeletonAnimation>},
        {"UiSkeleton", AddPlain<UiSkeleton>},
        {"Armature", AddPlain<Armature>},
        {"EventSystem", AddPlain<EventSystem>},
        {"InputModule", AddPlain<InputModule>},
    };
    return factories;
}

}  // namespace

// A name that is taken gets the new factory, built-in ones included; components already made stay
// as they are.
void RegisterModelComponent(const std::string& name, ComponentFactory factory) {
    Factories()[name] = std::move(factory);
}

// The factory gets the whole settings object, type included. What it throws is logged by
// ApplyExtras for that node; a component added before the throw stays on the object with the
// settings read so far.
void AddModelComponent(SceneObject& object, const JsonValue& settings) {
    const auto type = settings["type"].As<std::string>();
    const auto found = Factories().find(type);
    if (found == Factories().end()) throw std::runtime_error("no component " + type);
    found->second(object, settings);
}

std::shared_ptr<Material> Material::Decode(const AssetFile& file) {
    const JsonValue json = JsonValue::Parse(file.bytes);
    auto material = std::make_shared<Material>();
    // The reader holds a reference to json, so json must be a named value that outlives it.
    const Settings read(json);
    read("color", material->color);
    for (const auto& [name, value] : json["floats"].As<std::map<std::string, float>>()) {
        material->SetFloat(Shader::PropertyId(name), value);
    }
    return material;
}

}  // namespace Runtime
