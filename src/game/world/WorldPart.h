// The base of the world's systems and entities, and of the entities' states.
#pragma once

#include "framework/core/messages/Subscriber.h"

namespace GamePlay {

class GpWorld;

class WorldPart : public Tracked, protected Subscriber {
public:
    explicit WorldPart(GpWorld& world) : world(world) {}

    // Stops its listeners and ends its life, which silences every timer, tween and callback that names it as owner.
    // An override calls this last.
    virtual void Dispose() {
        StopListening();
        Expire();
    }

    GpWorld& world;
};

class WorldSystem : public WorldPart {
public:
    explicit WorldSystem(GpWorld& world) : WorldPart(world) {}

    // Every system, the containers, the loader and the pool exist by now; no entity does.
    virtual void Init() {}
};

}  // namespace GamePlay
