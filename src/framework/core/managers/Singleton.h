// The singleton bases: plain objects, and components on scene objects of their own.
#pragma once

#include <memory>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/base/Payload.h"
#include "runtime/base/Static.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {

template <class T>
class Singleton : public Tracked {
public:
    Singleton() = default;
    Singleton(const Singleton&) = delete;

    static T& Instance() {
        std::unique_ptr<Singleton>& instance = Static<Slot>().instance;
        if (instance) return static_cast<T&>(*instance);

        instance = std::make_unique<T>();
        Singleton& created = *instance;
        created.New();
        return static_cast<T&>(created);
    }

    // Forgets the instance, so that the next Instance() makes a new one. This object lasts out the frame.
    virtual void Dispose() {
        std::unique_ptr<Singleton>& instance = Static<Slot>().instance;
        if (instance.get() == this) FreeAtEndOfFrame(std::move(instance));
    }

protected:
    // Runs once the instance is reachable.
    virtual void New() {}

private:
    struct Slot {
        std::unique_ptr<Singleton> instance;
    };
};

// What every SceneSingleton shares, whatever its class.
class SceneSingletonBase : public Component {
public:
    SceneSingletonBase() = default;
    SceneSingletonBase(const SceneSingletonBase&) = delete;

    virtual void Dispose() {}

protected:
    // The child of "[EngineSingleton]" that holds the object; empty for "[EngineSingleton]" itself.
    virtual std::string_view ParentRootName() const { return {}; }
    // Runs once the instance is reachable and in its place.
    virtual void New() {}

    // True once the application has finished closing; no singleton is made after that.
    static bool HasAppQuit();
    void TakePlace();
};

// Made on first use, on an object named after its class, and made anew after that object has been destroyed.
template <class T>
class SceneSingleton : public SceneSingletonBase {
public:
    // Throws where TryInstance() gives null.
    static T& Instance() {
        T* instance = TryInstance();
        if (!instance) ThrowDeadHandle();
        return *instance;
    }

    // Null once the application has quit and the object has gone.
    static T* TryInstance() {
        Handle<T>& instance = Static<Slot>().instance;
        if (instance || HasAppQuit()) return instance.Get();

        T& created = SceneObject::Create(ShortTypeName(typeid(T))).AddComponent<T>();
        instance = created;
        created.TakePlace();
        return &created;
    }

private:
    struct Slot {
        Handle<T> instance;
    };
};

// A component that makes itself known when it is created, and is never created on demand.
template <class T>
class SceneSingletonSimple : public Component {
public:
    static Handle<T> Instance() { return Static<Slot>().instance; }

    void OnCreate() override { Static<Slot>().instance = static_cast<T*>(this); }

private:
    struct Slot {
        Handle<T> instance;
    };
};

}  // namespace Corvel
