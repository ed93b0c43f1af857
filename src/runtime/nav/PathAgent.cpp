/*
 * Slides `place_` along the current path and sets the object there, plus an offset that fades out
 * after a change of path. Search asks the active PathFinder, whose answer arrives later in Adopt;
 * that replaces the path, and Update goes on walking it through Advance.
 */
#include "runtime/nav/PathAgent.h"

#include "runtime/nav/PathFinder.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

void TurnTowards(SceneObject& object, Vec2 direction, float maxRadians) {
    const Vec3 forward = object.Forward();
    const float heading = std::atan2(forward.x, forward.z);
    // The remainder picks the shorter way round: from 170 to -170 degrees is 20, not -340.
    const float turn = std::remainder(std::atan2(direction.x, direction.y) - heading, glm::two_pi<float>());
    object.SetRotation(glm::angleAxis(heading + std::clamp(turn, -maxRadians, maxRadians), kUp));
}

}  // namespace

Vec2 PathAgent::Feet() const {
    const Vec3 position = Object().Position();
    return {position.x, position.z};
}

void PathAgent::MoveTo(Vec3 destination) {
    destination_ = Vec2(destination.x, destination.z);
    Search();
}

void PathAgent::Search() {
    lastSearchTime_ = Clock::Time();
    PathFinder* finder = PathFinder::Active();
    isSearching_ = finder != nullptr;
    if (!finder) return;

    // MoveTo, a repeated search and OnDisable all raise searchId_, so an answer to an older
    // request is dropped.
    finder->Request(Feet(), *destination_, {this, [this, id = ++searchId_](std::vector<Vec2>& path) {
                                                if (id == searchId_) Adopt(path);
                                            }});
}

void PathAgent::Adopt(std::vector<Vec2>& path) {
    isSearching_ = false;
    // After a failed search it keeps walking the path it has.
    if (path.empty()) return;

    path_.swap(path);
    next_ = 1;
    place_ = path_.front();
    // It has walked on since it asked.
    const Vec2 feet = Feet(), leg = path_[1] - place_;
    const float legLength = glm::length(leg);
    // Skips the part of the first leg already covered, so it doesn't turn back to where it asked.
    Advance(legLength > 0 ? std::clamp(glm::dot(feet - place_, leg) / legLength, 0.f, legLength) : 0);
    // With the full offset the object stays exactly where it stands; Update then shrinks it.
    switchOffset_ = feet - place_;
    switchLeft_ = glm::length(switchOffset_) >= kArrivedDistance ? 1 : 0;

    if (remaining_ >= kNearDistance) return;
    if (onMovePreComplete) {
        onMovePreComplete();
    } else if (hasReached_) {
        onMoveComplete();
    }
}

// With legs of 2 and 3, a distance of 2.5 ends 0.5 into the second and leaves 2.5.
void PathAgent::Advance(float distance) {
    remaining_ = 0;
    for (; next_ < path_.size(); ++next_) {
        const float leg = glm::distance(place_, path_[next_]);
        if (leg > distance) {
            place_ = Lerp(place_, path_[next_], distance / leg);
            remaining_ = leg - distance;
            break;
        }
        place_ = path_[next_];
        distance -= leg;
    }
    for (size_t i = next_ + 1; i < path_.size(); ++i) remaining_ += glm::distance(path_[i - 1], path_[i]);
    hasReached_ = remaining_ < kArrivedDistance;
}

void PathAgent::Update() {
    if (!isStopped && (IsWalking() || switchLeft_ > 0)) {
        const float seconds = Clock::DeltaTime();
        SceneObject& object = Object();
        Advance(speed * seconds);
        switchLeft_ = std::max(switchLeft_ - switchSpeed * seconds, 0.f);
        const Vec2 feet = place_ + switchOffset_ * switchLeft_;
        object.SetPosition({feet.x, object.Position().y, feet.y});

        // Once it has arrived, next_ may lie past the path's last point.
        if (!hasReached_) TurnTowards(object, path_[next_] - place_, glm::radians(rotationSpeed) * seconds);
    }
    // Outside the block above, so a stopped agent searches too.
    if (destination_ && !isSearching_ && Clock::Time() - lastSearchTime_ >= searchInterval) Search();
}

void PathAgent::OnDisable() {
    destination_.reset();
    ++searchId_;
    isSearching_ = false;
    path_.clear();
    remaining_ = 0;
    hasReached_ = false;
    switchLeft_ = 0;
}

}  // namespace Runtime
