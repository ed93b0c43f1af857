// One vocabulary for common work on scene objects, layers, colours, physics queries and waits.
#pragma once

#include <span>
#include <stdexcept>

#include "framework/Corvel.h"
#include "runtime/render/Physics.h"
#include "runtime/scene/Layers.h"
#include "runtime/scene/Routine.h"
#include "runtime/scene/SceneTemplate.h"

namespace Runtime {
class AudioSource;
class Camera;
class Sprite;
class SpriteRenderer;
enum class Primitive;
}  // namespace Runtime

namespace Corvel {

// A wait of some seconds has its end fixed when it is made, so those are functions.
namespace YieldConst {
inline constexpr float Time10ms = 0.01f, Time100ms = 0.1f, Time300ms = 0.3f, Time500ms = 0.5f;
inline constexpr float Time1s = 1, Time3s = 3, Time5s = 5;

inline Wait WaitForNextFrame() {
    return Wait::NextFrame();
}
inline Wait WaitForEndOfFrame() {
    return Wait::EndOfFrame();
}
Wait WaitForFixedUpdate();
inline Wait WaitFor10ms() {
    return Wait::Seconds(Time10ms);
}
inline Wait WaitFor100ms() {
    return Wait::Seconds(Time100ms);
}
inline Wait WaitFor300ms() {
    return Wait::Seconds(Time300ms);
}
inline Wait WaitFor500ms() {
    return Wait::Seconds(Time500ms);
}
inline Wait WaitFor1s() {
    return Wait::Seconds(Time1s);
}
inline Wait WaitFor3s() {
    return Wait::Seconds(Time3s);
}
inline Wait WaitFor5s() {
    return Wait::Seconds(Time5s);
}
inline Wait WaitForRealtime1s() {
    return Wait::RealSeconds(Time1s);
}
}  // namespace YieldConst

namespace EngineUtil {

inline SceneObject& Instantiate(const SceneObject& object) {
    return object.Clone();
}
inline SceneObject& Instantiate(const SceneTemplate& source) {
    return source.Instantiate();
}
// An object that has gone is ignored. The delay is in scaled seconds.
void Destroy(const Handle<SceneObject>& object, float time = 0);
inline bool CompareTag(const SceneObject& object, std::string_view tag) {
    return object.Tag() == tag;
}

template <class T>
T& GetComponentOrAdd(SceneObject& object) {
    return object.GetOrAddComponent<T>();
}
template <class T>
T& GetComponentOrAdd(Component& neighbour) {
    return neighbour.Object().GetOrAddComponent<T>();
}

// The object itself first, then each child's tree in turn.
SceneObject* RecursionFind(SceneObject& object, std::string_view name);
// Adds those that bear one of the names, and goes no deeper once the list is as long as `names`.
void RecursionFindTransforms(const std::vector<std::string>& names, SceneObject& object,
                             std::vector<SceneObject*>& list);
// Of the renderers on the object and its active descendants.
void SetSortingOrder(SceneObject& object, int order);

SpriteRenderer& CreateSpriteSceneObject(const std::shared_ptr<Sprite>& sprite, int order);
SceneObject& CreatePrimitiveObject(Primitive kind);
float GetAduioTrackTime(const AudioSource& source);
// Shaders are built into the renderer, so those of a bundle's objects need no repair.
template <class T>
void AddFixABShader(T& /*object*/) {}
[[noreturn]] void ForceCrash();

}  // namespace EngineUtil

namespace SceneObjectExtend {

inline void SetParent(SceneObject& object, SceneObject* parent, bool worldPositionStays) {
    object.SetParent(parent, worldPositionStays);
}
// Inactive descendants keep their layer. A layer that does not exist is reported and changes nothing.
void SetLayer(SceneObject& object, int layer);
inline void SetLayer(SceneObject& object, std::string_view layerName) {
    SetLayer(object, Layers::Find(layerName));
}
void DestroyAllChild(SceneObject& object);
template <class T>
T& GetSoleComponent(SceneObject& object) {
    return object.GetOrAddComponent<T>();
}

}  // namespace SceneObjectExtend

// Each sets something on the component's object and gives the component back.
namespace ComponentChainExtend {

template <class T, class Setter, class... Args>
T& With(T& component, Setter setter, Args... args) {
    (component.Object().*setter)(args...);
    return component;
}

// clang-format off
auto& Position(auto& com, Vec3 value) { return With(com, &SceneObject::SetPosition, value); }
auto& LocalPosition(auto& com, Vec3 value) { return With(com, &SceneObject::SetLocalPosition, value); }
auto& LocalScale(auto& com, Vec3 value) { return With(com, &SceneObject::SetLocalScale, value); }
auto& LocalScale(auto& com, float value) { return LocalScale(com, Vec3(value)); }
auto& Rotation(auto& com, Quat value) { return With(com, &SceneObject::SetRotation, value); }
auto& LocalRotation(auto& com, Quat value) { return With(com, &SceneObject::SetLocalRotation, value); }
auto& DOSetPositionAndRotation(auto& com, Vec3 at, Quat turn) { return Rotation(Position(com, at), turn); }
auto& DOSetParent(auto& com, SceneObject* to, bool stays) { return With(com, &SceneObject::SetParent, to, stays); }
auto& DOSetSiblingIndex(auto& com, int index) { return With(com, &SceneObject::SetSiblingIndex, index); }
auto& DOSetAsFirstSibling(auto& com) { return DOSetSiblingIndex(com, 0); }
auto& DOSetAsLastSibling(auto& com) { return DOSetSiblingIndex(com, std::numeric_limits<int>::max()); }
// clang-format on

}  // namespace ComponentChainExtend

namespace ColliderUtil {
Vec3 GetBoxColliderCenterPos(const SceneObject& object, const BoxCollider& box);
}

// The "NonAlloc" forms write no more results than the buffer holds.
namespace PhysicsUtil {
// Whether the object is the first thing under the pointer.
bool RaycastSceneObject(const Camera& camera, int mask, const SceneObject& object);
bool RaycastSceneObject_NonAlloc(std::span<RayHit> results, const Camera& camera, int mask, const SceneObject& object);
bool Check(Vec3 position, float radius, int layerMask);
int OverlapSphere_NonAlloc(Vec3 position, float radius, std::span<BoxCollider*> results, int layerMask);
}  // namespace PhysicsUtil

// A name that is no layer stands for the top bit, which no layer uses.
namespace LayerMaskUtil {
constexpr int Get(std::string_view layerName) {
    return static_cast<int>(1u << (Layers::Find(layerName) & 31));
}
constexpr int Reverse(std::string_view layerName) {
    return ~Get(layerName);
}
constexpr int Open(int mask, std::string_view layerName) {
    return mask | Get(layerName);
}
constexpr int Close(int mask, std::string_view layerName) {
    return mask & Reverse(layerName);
}
constexpr int Toggle(int mask, std::string_view layerName) {
    return mask ^ Get(layerName);
}
}  // namespace LayerMaskUtil

namespace GraphicExtend {
void SetColorAlpha(auto& graphic, float a) {
    graphic.color.a = a;
}
}  // namespace GraphicExtend

namespace ColorUtil {
// A bad text is reported and leaves the colour as it was.
void HtmlParseColor(std::string_view text, Color& color);
// From "RRGGBBAA"; throws std::invalid_argument for anything else.
Color HexToColor(std::string_view text);
std::string ColorToHex(Color color);
}  // namespace ColorUtil

namespace EnumExtend {

// An enumeration lists its members in `kMembers`, each with its description or with none.
template <class Enum>
struct Descriptions;

template <class Enum>
struct Member {
    Enum value;
    std::optional<std::string_view> description;
};

// Throws std::invalid_argument for a value that is no member.
template <class Enum>
std::optional<std::string_view> GetEnumDescription(Enum value) {
    for (const Member<Enum>& member : Descriptions<Enum>::kMembers) {
        if (member.value == value) return member.description;
    }
    throw std::invalid_argument("The value is no member of its enumeration");
}

}  // namespace EnumExtend
}  // namespace Corvel
