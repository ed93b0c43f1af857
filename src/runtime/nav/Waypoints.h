// Fixed paths of straight segments, and the component that moves an object along one.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/base/Math.h"
#include "runtime/scene/Component.h"

namespace Runtime {

// Its waypoints are its object's children, in order.
class WaypointPath : public Component {
public:
    int pathIdx = 0;

    // A new object with children "0", "1"... at those world points.
    static WaypointPath& Create(std::string name, SceneObject* parent, int pathIdx, const std::vector<Vec3>& points);

    std::vector<Vec3> Points() const;
    Vec3 LastPoint() const { return Points().back(); }
};

enum class WaypointDirection { Forward, Backward };

// Moves at a constant speed on scaled time, facing the way it goes. Disabling it, or its object, stops it.
class WaypointMover : public Component {
public:
    float speed = 3;

    // Jumps to the waypoint at one end and calls `onEnd` at the other. The path may be destroyed meanwhile.
    void Follow(const WaypointPath& path, WaypointDirection direction, Action onEnd);
    // Stands still but remembers the walk, for while its path is being rebuilt.
    void Pause() { isPaused_ = true; }
    // Walks from where it stands to the waypoint that it was heading for, or the last one that this path has, and goes
    // on from there. Does nothing unless it was following a path.
    void ResumeOn(const WaypointPath& path);
    // Forgets the walk and its callback.
    void Stop();

    bool IsFollowing() const { return !points_.empty(); }
    // Of the path it follows, or followed last.
    int PathIndex() const { return pathIdx_; }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    std::vector<Vec3> points_;
    int pathIdx_ = 0;
    int next_ = 0;  // The waypoint it walks towards.
    int step_ = 1;
    bool isPaused_ = false;
    Action onEnd_;
};

}  // namespace Runtime
