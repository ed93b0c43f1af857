// Walks its object over the grid to a destination, searching the way again at intervals.
#pragma once

#include <optional>
#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/base/Math.h"
#include "runtime/scene/Component.h"

namespace Runtime {

// It keeps its object's height, and turns its +z along the way only while it walks. Disabling it, or its object, makes
// it forget its destination and path.
class PathAgent : public Component {
public:
    static constexpr float kArrivedDistance = 0.0001f;
    static constexpr float kNearDistance = 1.0001f;

    float speed = 3;
    float rotationSpeed = 360;  // Degrees a second.
    float searchInterval = 0.5f;
    float switchSpeed = 5;   // The step from one path onto the next takes 1 / switchSpeed seconds.
    bool isStopped = false;  // It goes on searching.

    // At most one of these runs, with each search result and at no other time. The agent never clears them.
    // onMovePreComplete runs when less than kNearDistance is left; onMoveComplete runs on arrival unless that one is
    // set.
    Action onMoveComplete;
    Action onMovePreComplete;

    // Abandons a pending search and starts one at once.
    void MoveTo(Vec3 destination);

    float RemainingDistance() const { return remaining_; }
    bool HasReached() const { return hasReached_; }
    bool IsWalking() const { return !isStopped && remaining_ >= kArrivedDistance; }

    void Update() override;
    void OnDisable() override;

private:
    void Search();
    void Adopt(std::vector<Vec2>& path);
    void Advance(float distance);
    Vec2 Feet() const;

    std::optional<Vec2> destination_;
    int searchId_ = 0;
    bool isSearching_ = false;
    double lastSearchTime_ = 0;

    std::vector<Vec2> path_;
    size_t next_ = 0;  // The point it walks towards.
    Vec2 place_{};     // On the path.
    float remaining_ = 0;
    bool hasReached_ = false;

    Vec2 switchOffset_{};   // From the path to where it stood when it took that path.
    float switchLeft_ = 0;  // The share of that offset still applied.
};

}  // namespace Runtime
