// Box colliders and the queries on them. Nothing is simulated; a query always sees the current transforms.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "runtime/render/Geometry.h"
#include "runtime/scene/Roster.h"

namespace Runtime {

// When first added, it fits the renderer on its own object; without one it is a unit cube.
class BoxCollider : public Enlisted<BoxCollider> {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    void FitToRenderer();
    Bounds WorldBounds() const;

    void OnCreate() override;

private:
    bool isFitted_ = false;  // A clone keeps the size it was given.
};

// A rectangle in its object's xy plane, hit only by the 2D queries. It fits a renderer as BoxCollider does.
class BoxCollider2D : public Enlisted<BoxCollider2D> {
public:
    Vec2 center{0, 0};
    Vec2 size{1, 1};

    void FitToRenderer();

    void OnCreate() override;

private:
    bool isFitted_ = false;
};

struct RayHit {
    SceneObject* object = nullptr;
    Vec3 point{};
    float distance = 0;
};

// Queries see enabled colliders on active objects whose layer is in the mask. A ray ignores a box it starts in.
namespace Physics {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = ~0;

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kUnlimited, int mask = kAllLayers);
// Nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited, int mask = kAllLayers);
std::vector<RayHit> RaycastAll2D(const Ray& ray, float maxDistance = kUnlimited, int mask = kAllLayers);
std::vector<BoxCollider*> OverlapSphere(Vec3 center, float radius, int mask = kAllLayers);
// For callers with many queries to make, such as a grid scan, who would rather take a snapshot.
std::vector<BoxCollider*> Colliders(int mask = kAllLayers);

}  // namespace Physics
}  // namespace Runtime
