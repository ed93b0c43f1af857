// Behaviour attached to a scene object, with the hooks that the frame loop calls.
#pragma once

#include <memory>

#include "runtime/base/Handle.h"

namespace Runtime {

class SceneObject;

// The hooks that run every frame. A component only pays for those it overrides.
enum class Hook { FixedUpdate, Update, LateUpdate, EndOfFrame, Count };

// Cloning an object copies its components with their copy constructors, then runs OnCreate on the copies: look up
// neighbours there. A component that cannot be copied is left out of clones. In a template no hook runs.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& other) : Tracked(other), traits_(other.traits_), isEnabled_(other.isEnabled_) {}

    SceneObject& Object() const { return *object_; }

    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the scene.
    bool IsRunning() const { return isRunning_; }
    // Takes the component off its object at the end of the frame.
    void Destroy();

    // Inside AddComponent, whether or not the object is active.
    virtual void OnCreate() {}
    // When it starts and stops running.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before its first per-frame hook.
    virtual void OnStart() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnPause(bool /*isPaused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    // What AddComponent found out about the component's class.
    struct Traits {
        bool hasStart = false;
        bool hasHook[static_cast<int>(Hook::Count)] = {};
        Component* (*copy)(const Component&) = nullptr;
    };

    void Create();
    void RefreshRunning();
    void Finish();

    SceneObject* object_ = nullptr;
    Traits traits_;
    bool isEnabled_ = true;
    bool isCreated_ = false;
    bool isRunning_ = false;
    bool isStarted_ = false;
};

}  // namespace Runtime
