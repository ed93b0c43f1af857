// What counters and checkouts share: a model that blocks the way and takes taps, serving spots, and a queue.
#pragma once

#include "game/world/Market.h"

namespace Runtime {
class BoxCollider;
}

namespace GamePlay {

// The queue is a count. Each shopper keeps its own number, from 1 at the front, and moves up by itself.
class Station : public WorldPart {
public:
    void Dispose() override;

    // Where a shopper stands to be served by that worker.
    virtual Vec3 GetServingPos(int workIdx) const = 0;
    // A number beyond either end of the queue gives the place at that end.
    Vec3 GetQueueUpPos(int queueId) const;
    Vec3 GetQueueUpLastPos() const { return GetQueueUpPos(queueUpMaxCount); }
    bool IsFullQueueUp() const { return queueUpCurCount >= queueUpMaxCount; }
    // The newcomer's number. It never refuses.
    int AddQueueUp();
    void RemoveQueueUp();

    int idx = 0;  // In the world's list of its kind.
    std::string modelId;
    Vec3 pos{0};
    Handle<SceneObject> go;
    Handle<BoxCollider> boxCollider;  // Its object takes the taps.
    PointList queueUpPosList;
    Vec3 queueFocus{0};  // What those who wait look at.
    const int queueUpMaxCount;
    int queueUpCurCount = 0;
    bool hasBuff = false;  // A tap opens the quick offer.

protected:
    static constexpr float kPlaceGap = 2 * GpDef::PeopleRadius;

    Station(GpWorld& world, int capacity) : WorldPart(world), queueUpMaxCount(capacity) {}

    // Replaces the model with `modelId` of that folder. Its first mesh gets the collider, and is returned.
    SceneObject& LoadModel(std::string_view folder, SceneObject& parent);

    virtual void OnClick() = 0;
    virtual void SetUpdateQueueUpValue() = 0;
    virtual void AnnounceQueueRemoval() = 0;
};

}  // namespace GamePlay
