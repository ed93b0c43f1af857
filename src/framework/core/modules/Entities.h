// Small bases for things made of entities, components and systems, and for views and counted references.
#pragma once

#include <cstdint>

#include "framework/core/Bindable.h"
#include "framework/core/modules/Module.h"
#include "framework/engine/AssetLoader.h"

namespace Corvel {

class BaseEntity : public Tracked {
public:
    std::uint32_t instId = 0;
    int entityType = 0;

    virtual void Init() {}
    virtual void Dispose() {}
};

// The "Delay" kinds can be kept in a DelayList.
class BaseEntityDelay : public BaseEntity, public DelayItem {};

template <class Entity>
class EntityPart {
public:
    Handle<Entity> baseEntity;

    virtual ~EntityPart() = default;
    virtual void Dispose() {}
};

class BaseComponent : public EntityPart<BaseEntity> {};
class BaseComponentDelay : public EntityPart<BaseEntityDelay>, public DelayItem {};
class BaseSceneComponent : public Component, public EntityPart<BaseEntity> {};
class BaseSceneComponentDelay : public Component, public EntityPart<BaseEntityDelay> {};

// Its hooks are those of any component.
class BaseECSWorld : public Component {};

class BaseSystem : public Tracked {
public:
    Handle<BaseECSWorld> baseWorld;

    explicit BaseSystem(Handle<BaseECSWorld> world = nullptr) : baseWorld(std::move(world)) {}

    virtual void Init() {}
    virtual void Dispose() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
};

// Something shown outside a window, with assets of its own. Make it with MakeInitialised.
class BaseView : public Tracked, public Subscriber {
public:
    void Construct() {
        Init();
        AddListener();
    }
    virtual void Dispose() {
        loader->Release();
        loader->Dispose();
    }

protected:
    virtual void Init() { modelDispatcher = ModelDispatcher::Instance(); }
    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;

    Handle<ModelDispatcher> modelDispatcher;
    const std::unique_ptr<DynamicAssetLoader> loader = std::make_unique<DynamicAssetLoader>();
};

class RefCounter {
public:
    virtual ~RefCounter() = default;

    int RefCount() const { return refCount_; }
    void Retain() { ++refCount_; }
    void Release() {
        if (--refCount_ == 0) OnNullRef();
    }

protected:
    virtual void OnNullRef() {}

private:
    int refCount_ = 0;
};

}  // namespace Corvel
