// A named node of the scene: a transform, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/base/Math.h"
#include "runtime/scene/Component.h"

namespace Runtime {

// The scene owns its roots and a parent its children; everyone else holds a Handle<SceneObject>.
class SceneObject final : public Tracked {
public:
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // The root of a tree outside the scene, to be cloned. No hook runs in it.
    static std::unique_ptr<SceneObject> CreateTemplate(std::string name);
    // A copy in the scene, named like this one + "(Clone)", with the same local transform.
    SceneObject& Clone(SceneObject* parent = nullptr) const;

    // The object and all below it work on until the end of the frame; then their handles test false.
    void Destroy();
    // Their hooks run and their handles test false at once. The memory still lasts the frame.
    void DestroyNow();
    bool IsMarkedForDestruction() const { return isMarked_; }

    static std::vector<SceneObject*> Roots();
    // The first active object of that name anywhere, or at the end of a path "a/b" that starts anywhere.
    static SceneObject* FindInScene(std::string_view path);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return isActiveSelf_; }
    bool IsActiveInScene() const { return isActiveInScene_; }
    bool IsTemplate() const { return isTemplate_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Makes it the last child, or with null a root. Throws for a parent that lies below it.
    void SetParent(SceneObject* parent, bool keepWorldTransform = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    SceneObject* Child(int index) const;
    // A copy of the list, so the tree may change during a loop over it.
    std::vector<SceneObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The object at "child/grandchild", active or not; null when there is none.
    SceneObject* Find(std::string_view path) const;
    // The first of that name at any depth.
    SceneObject* FindDescendant(std::string_view name) const;
    // From its root down: "root/child/this".
    std::string Path() const;
    // True for the ancestor itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    // This object and all below it, parents first. The visitor must not change the tree.
    template <class F>
    void Visit(F&& visitor) {
        visitor(*this);
        for (const auto& child : children_) child->Visit(visitor);
    }

    Vec3 LocalPosition() const { return position_; }
    Quat LocalRotation() const { return rotation_; }
    Vec3 LocalEulerAngles() const { return ToEuler(rotation_); }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    // Exact unless a rotated child lies under an uneven scale.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void LookAt(Vec3 point, Vec3 up = kUp);

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    Mat4 LocalMatrix() const;
    const Mat4& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Runs the component's OnCreate, and its OnEnable if the object is active, before it returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Attach(component, TraitsOf<T>());
        return *component;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* component = GetComponent<T>();
        return component ? *component : AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }
    // These three look at the object itself first. Children that are switched off count only when asked for.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found = GetComponents<T>();
        for (const auto& child : children_) {
            if (!includeInactive && !child->isActiveSelf_) continue;
            for (T* match : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        const std::vector<T*> found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        T* component = GetComponent<T>();
        return component || !parent_ ? component : parent_->GetComponentInParent<T>();
    }

private:
    friend class Scene;
    using List = std::vector<std::unique_ptr<SceneObject>>;

    explicit SceneObject(std::string name) : name_(std::move(name)) {}

    template <class T>
    static Component::Traits TraitsOf() {
        // A hook that the class does not override is still a member of Component.
        using Inherited = void (Component::*)();
#define PEXA_OVERRIDES(hook) (!requires { requires std::is_same_v<decltype(&T::hook), Inherited>; })
        Component::Traits traits{PEXA_OVERRIDES(OnStart),
                                 {PEXA_OVERRIDES(FixedUpdate), PEXA_OVERRIDES(Update), PEXA_OVERRIDES(LateUpdate),
                                  PEXA_OVERRIDES(OnEndOfFrame)}};
#undef PEXA_OVERRIDES
        if constexpr (std::is_copy_constructible_v<T>) {
            traits.copy = [](const Component& from) -> Component* { return new T(static_cast<const T&>(from)); };
        }
        return traits;
    }

    void Attach(Component* component, const Component::Traits& traits);
    SceneObject& CopyUnder(SceneObject* parent) const;
    List& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    std::vector<Handle<Component>> ComponentsOfTree();
    void RefreshActive();
    void Moved();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool isActiveSelf_ = true;
    bool isActiveInScene_ = false;
    bool isTemplate_ = false;
    bool isMarked_ = false;
    bool isBeingDestroyed_ = false;

    Vec3 position_{0};
    Quat rotation_ = kNoRotation;
    Vec3 scale_{1};
    mutable Mat4 world_{1};
    mutable bool isWorldStale_ = true;

    SceneObject* parent_ = nullptr;
    List children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Runtime
