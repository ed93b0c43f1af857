/*
 * Builds, copies, moves and destroys the tree of scene objects and works out world transforms from
 * local ones. An object in the scene is owned by its parent's child list or the root list, and
 * Siblings picks between them by parent_, so link and list must change together. Clone and
 * RefreshActive finish the whole tree before they run component hooks, because a hook may look at
 * the tree or change it. The world matrix is cached: setters mark it stale down the tree, and
 * WorldMatrix recomputes it on demand.
 */
#include "runtime/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/base/Static.h"
#include "runtime/scene/Scene.h"

namespace Runtime {
namespace {

std::vector<SceneObject*> Pointers(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    std::vector<SceneObject*> pointers;
    pointers.reserve(objects.size());
    for (const auto& object : objects) pointers.push_back(object.get());
    return pointers;
}

// The object at `path`, whose first step must name `object` itself.
SceneObject* Follow(SceneObject& object, std::string_view path) {
    // For "a/b" the object must be named "a", and Find then looks for "b" among its children.
    const size_t slash = path.find('/');
    if (object.Name() != path.substr(0, slash)) return nullptr;
    return slash == std::string_view::npos ? &object : object.Find(path.substr(slash + 1));
}

// An axis that is scaled to nothing cannot be undone; it gives 0.
Vec3 Unscale(Vec3 v, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) v[axis] = scale[axis] == 0 ? 0 : v[axis] / scale[axis];
    return v;
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent && parent->IsGone()) ThrowDeadHandle();
    auto* object = new SceneObject(std::move(name));
    object->parent_ = parent;
    object->isTemplate_ = parent && parent->isTemplate_;
    object->isActiveInScene_ = !parent || parent->isActiveInScene_;
    object->Siblings().emplace_back(object);
    return *object;
}

std::unique_ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    // It goes into no list: the caller owns it. Objects created below inherit the flag, and Attach
    // then leaves their components uncreated.
    object->isTemplate_ = true;
    return object;
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
    // A copy placed inside the tree being copied would change the child lists while they are
    // walked.
    if (parent && parent->IsWithin(*this)) throw std::invalid_argument(name_ + " cannot be cloned into itself");
    SceneObject& clone = CopyUnder(parent);
    clone.name_ += "(Clone)";
    if (clone.isTemplate_) return clone;
    // Only now that the whole tree is copied, so that an OnCreate can already look through it.
    for (const Handle<Component>& component : clone.ComponentsOfTree()) {
        if (component) component->Create();
    }
    return clone;
}

SceneObject& SceneObject::CopyUnder(SceneObject* parent) const {
    SceneObject& copy = Create(name_, parent);
    copy.tag_ = tag_;
    copy.layer_ = layer_;
    copy.isActiveSelf_ = isActiveSelf_;
    // Create went by the parent alone. This must come before the children are copied, as they read
    // this flag: a switched-off object under an active parent gives false for itself and for those
    // below.
    copy.isActiveInScene_ &= isActiveSelf_;
    copy.position_ = position_;
    copy.rotation_ = rotation_;
    copy.scale_ = scale_;
    for (const auto& component : components_) {
        if (!component->traits_.copy) continue;
        Component& twin = *copy.components_.emplace_back(component->traits_.copy(*component));
        twin.object_ = &copy;
        twin.traits_ = component->traits_;
    }
    for (const auto& child : children_) child->CopyUnder(&copy);
    return copy;
}

void SceneObject::Destroy() {
    if (!std::exchange(isMarked_, true)) Static<Scene>().markedObjects_.push_back(this);
}

void SceneObject::DestroyNow() {
    // A repeated call from a hook does nothing, nor does one on a template's root, which sits in
    // no list and belongs to its holder.
    if (isBeingDestroyed_ || (isTemplate_ && !parent_)) return;
    isMarked_ = isBeingDestroyed_ = true;
    // The hooks may add to either list, or take from the children.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Finish();
    for (SceneObject* child : Children()) {
        // A hook may have moved or destroyed the child since the list was copied.
        if (child->parent_ == this) child->DestroyNow();
    }
    isActiveInScene_ = false;
    Expire();
    FreeAtEndOfFrame(Detach());
    // Last, because Detach needs parent_ to find the right list. The memory is still held until
    // the end of the frame.
    parent_ = nullptr;
}

std::vector<SceneObject*> SceneObject::Roots() {
    return Pointers(Static<Scene>().roots_);
}

SceneObject* SceneObject::FindInScene(std::string_view path) {
    SceneObject* found = nullptr;
    for (SceneObject* root : Roots()) {
        root->Visit([&](SceneObject& object) {
            SceneObject* match = found ? nullptr : Follow(object, path);
            if (match && match->isActiveInScene_) found = match;
        });
    }
    return found;
}

void SceneObject::SetLayerRecursively(int layer) {
    Visit([=](SceneObject& object) { object.layer_ = layer; });
}

void SceneObject::SetActive(bool active) {
    isActiveSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    const auto shouldBeActive = [](const SceneObject& object) {
        return object.isActiveSelf_ && !object.isTemplate_ && !object.IsGone() &&
               (!object.parent_ || object.parent_->isActiveInScene_);
    };
    // The objects below depend on this flag and their own, so if it stays, theirs do too.
    if (isActiveInScene_ == shouldBeActive(*this)) return;
    // Flags first, hooks second, so that every hook sees the finished state.
    Visit([&](SceneObject& object) { object.isActiveInScene_ = shouldBeActive(object); });
    // RefreshRunning reads the flags afresh, so if a hook switches the object back, the rest
    // follow the latest state.
    for (const Handle<Component>& component : ComponentsOfTree()) {
        if (component) component->RefreshRunning();
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldTransform) {
    if (parent == parent_ || isBeingDestroyed_) return;
    if (parent && parent->IsGone()) ThrowDeadHandle();
    if (parent && parent->IsWithin(*this)) throw std::invalid_argument(name_ + " cannot be moved below itself");
    // A template's child may move within templates, but a template's own root may not move at all,
    // as no list holds it.
    if (isTemplate_ != (parent && parent->isTemplate_) || (isTemplate_ && !parent_)) {
        throw std::invalid_argument(name_ + " cannot be moved into or out of a template");
    }
    // Read before the move, while the old parent still gives the world values.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    std::unique_ptr<SceneObject> self = Detach();
    parent_ = parent;
    Siblings().push_back(std::move(self));
    Moved();
    if (keepWorldTransform) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 under a parent of world scale 2 becomes a local 3.
        SetLocalScale(parent ? Unscale(scale, parent->WorldScale()) : scale);
    }
    RefreshActive();
}

SceneObject* SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    return Pointers(children_);
}

// An object in neither list, such as a template's root, gives the size of the root list, which
// Detach takes as not found.
int SceneObject::SiblingIndex() const {
    const List& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return;
    List& siblings = Siblings();
    // The index counts the list without this object: moving a to 2 in a, b, c gives b, c, a.
    // Larger values clamp to the end.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    for (const auto& child : children_) {
        // If the first child of a fitting name lacks the rest of the path, a later one of the same
        // name is tried.
        if (SceneObject* found = Follow(*child, path)) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        // Depth first: a child's whole subtree comes before its next sibling.
        if (SceneObject* found = child->name_ == name ? child.get() : child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void SceneObject::SetLocalPosition(Vec3 position) {
    position_ = position;
    Moved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    rotation_ = rotation;
    Moved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    scale_ = scale;
    Moved();
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(position_) : position_;
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * rotation_ : rotation_;
}

Vec3 SceneObject::WorldScale() const {
    return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // For a unit quaternion the conjugate is the inverse: a parent turned 90 degrees and a wanted
    // 120 about the same axis give 30.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = Normalized(point - Position());
    if (direction != Vec3(0)) SetRotation(LookRotation(direction, up));
}

Mat4 SceneObject::LocalMatrix() const {
    const glm::mat3 axes = glm::mat3_cast(rotation_);
    // Scales first, then rotates, then moves. With scale 2, no rotation and position 5 along x, a
    // local x of 1 lands at 7.
    return {Vec4(axes[0] * scale_.x, 0), Vec4(axes[1] * scale_.y, 0), Vec4(axes[2] * scale_.z, 0), Vec4(position_, 1)};
}

const Mat4& SceneObject::WorldMatrix() const {
    if (std::exchange(isWorldStale_, false)) world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    return world_;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes LocalMatrix in reverse order: with position 5, scale 2 and no rotation, 7 becomes (7
    // - 5) / 2 = 1. No matrix is inverted, so an axis of scale 0 does no harm.
    return Unscale(glm::conjugate(rotation_) * (inParent - position_), scale_);
}

void SceneObject::Attach(Component* component, const Component::Traits& traits) {
    components_.emplace_back(component);
    // Both fields must be set before Create, which registers by the traits and asks the object
    // whether it is active.
    component->object_ = this;
    component->traits_ = traits;
    if (!isTemplate_ && !IsGone()) component->Create();
}

SceneObject::List& SceneObject::Siblings() const {
    return parent_ ? parent_->children_ : Static<Scene>().roots_;
}

// Only takes the object out of its list; parent_ and the flags stay. The caller must keep the
// result, or the object is freed with it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    List& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    if (place == siblings.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    return self;
}

// Handles, as a hook run for one component may destroy the next.
std::vector<Handle<Component>> SceneObject::ComponentsOfTree() {
    std::vector<Handle<Component>> components;
    Visit([&](SceneObject& object) {
        for (const auto& component : object.components_) components.push_back(component.get());
    });
    return components;
}

// Everything below a stale object is stale already.
void SceneObject::Moved() {
    // WorldMatrix refreshes the ancestors along with an object, so a fresh one never lies below a
    // stale one, and the walk can stop here.
    if (std::exchange(isWorldStale_, true)) return;
    for (const auto& child : children_) child->Moved();
}

}  // namespace Runtime
