/*
 * Fits box colliders to renderers and answers ray and sphere queries on them. Both ray queries
 * share Cast, which differs only in the collider type and so in the LocalBox it picks. No spatial
 * index is kept: a query walks the running colliders, filters them by layer and tests what is
 * left.
 */
#include "runtime/render/Physics.h"

#include <algorithm>

#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

Bounds RendererBox(const SceneObject& object) {
    const Renderer* renderer = object.GetComponent<Renderer>();
    const Bounds bounds = renderer ? renderer->LocalBounds() : Bounds{};
    // A renderer with nothing to show, such as a text without letters, counts as no renderer.
    return bounds.IsEmpty() ? Bounds::Around(Vec3(0), Vec3(1)) : bounds;
}

Bounds LocalBox(const BoxCollider& collider) {
    return Bounds::Around(collider.center, collider.size);
}

Bounds LocalBox(const BoxCollider2D& collider) {
    return Bounds::Around(Vec3(collider.center, 0), Vec3(collider.size, 0));
}

template <class Collider>
std::vector<RayHit> Cast(Ray ray, float maxDistance, int mask) {
    // With a direction of length 1, the distances compare directly with `maxDistance`.
    ray.direction = Normalized(ray.direction);
    std::vector<RayHit> hits;
    for (const Collider* collider : Collider::Running()) {
        SceneObject& object = collider->Object();
        if (!IsInMask(object.Layer(), mask)) continue;
        const std::optional<float> distance = LocalBox(*collider).Entry(ray, object.WorldMatrix());
        if (distance && *distance <= maxDistance) hits.push_back({&object, ray.At(*distance), *distance});
    }
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

}  // namespace

void BoxCollider::OnCreate() {
    // Only FitToRenderer sets the flag, so a center and size assigned before this call are
    // overwritten unless the flag was set too.
    if (!isFitted_) FitToRenderer();
}

void BoxCollider::FitToRenderer() {
    const Bounds box = RendererBox(Object());
    center = box.Center();
    size = box.Size();
    isFitted_ = true;
}

Bounds BoxCollider::WorldBounds() const {
    return LocalBox(*this).Transformed(Object().WorldMatrix());
}

void BoxCollider2D::OnCreate() {
    if (!isFitted_) FitToRenderer();
}

void BoxCollider2D::FitToRenderer() {
    const Bounds box = RendererBox(Object());
    center = box.Center();
    size = box.Size();
    isFitted_ = true;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, int mask) {
    const std::vector<RayHit> hits = RaycastAll(ray, maxDistance, mask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int mask) {
    return Cast<BoxCollider>(ray, maxDistance, mask);
}

std::vector<RayHit> Physics::RaycastAll2D(const Ray& ray, float maxDistance, int mask) {
    return Cast<BoxCollider2D>(ray, maxDistance, mask);
}

std::vector<BoxCollider*> Physics::OverlapSphere(Vec3 center, float radius, int mask) {
    std::vector<BoxCollider*> found = Colliders(mask);
    std::erase_if(found, [&](const BoxCollider* collider) {
        const SceneObject& object = collider->Object();
        // Undoes the rotation but not the scale, so the offset is along the box's axes yet still
        // in world units, as `half` and `radius` are.
        const Vec3 offset = glm::inverse(object.Rotation()) * (center - object.TransformPoint(collider->center));
        const Vec3 half = glm::abs(collider->size * object.WorldScale()) * 0.5f;
        // What remains is the gap outside the box on each axis, zero within it. An offset of (4,
        // 5, 0) from a half size of 1 leaves (3, 4, 0), a distance of 5. Touching counts as
        // overlap.
        return glm::length(glm::max(glm::abs(offset) - half, Vec3(0))) > radius;
    });
    return found;
}

std::vector<BoxCollider*> Physics::Colliders(int mask) {
    // A copy, so the erasing leaves the running list alone. The pointers own nothing.
    std::vector<BoxCollider*> found = BoxCollider::Running();
    std::erase_if(found, [=](const BoxCollider* collider) { return !IsInMask(collider->Object().Layer(), mask); });
    return found;
}

}  // namespace Runtime
