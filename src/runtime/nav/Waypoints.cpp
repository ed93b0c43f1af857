/*
 * Builds waypoint paths out of child objects and walks an object along a copy of their points.
 * Follow sets the first target and the direction as a step of 1 or -1, and Update moves through
 * the points until the index leaves the list at either end, then reports it.
 */
#include "runtime/nav/Waypoints.h"

#include <stdexcept>

#include "runtime/scene/Clock.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

WaypointPath& WaypointPath::Create(std::string name, SceneObject* parent, int pathIdx,
                                   const std::vector<Vec3>& points) {
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    for (size_t i = 0; i < points.size(); ++i) SceneObject::Create(std::to_string(i), &object).SetPosition(points[i]);
    auto& path = object.AddComponent<WaypointPath>();
    path.pathIdx = pathIdx;
    return path;
}

std::vector<Vec3> WaypointPath::Points() const {
    std::vector<Vec3> points;
    for (const SceneObject* waypoint : Object().Children()) points.push_back(waypoint->Position());
    if (points.empty()) throw std::runtime_error("The path " + Object().Path() + " has no waypoints");
    return points;
}

void WaypointMover::Follow(const WaypointPath& path, WaypointDirection direction, Action onEnd) {
    const bool isForward = direction == WaypointDirection::Forward;
    // A copy, so the walk no longer depends on the path object.
    points_ = path.Points();
    pathIdx_ = path.pathIdx;
    step_ = isForward ? 1 : -1;
    next_ = isForward ? 0 : static_cast<int>(points_.size()) - 1;
    isPaused_ = false;
    onEnd_ = std::move(onEnd);
    Object().SetPosition(points_[next_]);
}

void WaypointMover::ResumeOn(const WaypointPath& path) {
    if (!IsFollowing()) return;
    points_ = path.Points();
    pathIdx_ = path.pathIdx;
    // Heading for point 5 on a new path of four points, it now heads for point 3.
    next_ = std::min(next_, static_cast<int>(points_.size()) - 1);
    isPaused_ = false;
}

void WaypointMover::Stop() {
    points_.clear();
    onEnd_ = nullptr;
}

void WaypointMover::Update() {
    if (!IsFollowing() || isPaused_) return;

    SceneObject& object = Object();
    Vec3 position = object.Position();
    float distance = speed * Clock::DeltaTime();
    // One frame may pass several points. A leg of length zero counts as passed, so the division
    // below never meets it.
    for (; next_ >= 0 && next_ < std::ssize(points_); next_ += step_) {
        const Vec3 leg = points_[next_] - position;
        const float length = glm::length(leg);
        if (length > distance) {
            object.SetPosition(position + leg * (distance / length));
            object.SetRotation(LookRotation(leg));
            return;
        }
        position = points_[next_];
        distance -= length;
    }

    object.SetPosition(position);
    // Stop clears onEnd_, hence the copy. Stopping comes before the call so that the callback can
    // start a new walk with Follow.
    const Action onEnd = onEnd_;
    Stop();
    onEnd();
}

}  // namespace Runtime
