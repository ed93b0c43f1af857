// The scene's bookkeeping: its roots, the components that want hooks, and what waits to be destroyed.
// For the frame loop and scene objects; others go through those.
#pragma once

#include <array>

#include "runtime/base/Delegate.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

class Scene {
public:
    // Starts the components that have not started, then runs the hook on each that is running, oldest first.
    void RunHook(Hook hook);
    // Calls it for every running component, oldest first.
    void Notify(const Delegate<void(Component&)>& notice);
    void DestroyMarked();
    void DestroyAll();

private:
    friend class Component;
    friend class SceneObject;
    using Components = std::vector<Handle<Component>>;

    void Register(Component& component);
    void StartComponents();
    static void Remove(Component& component);

    SceneObject::List roots_;
    Components all_;
    size_t nextSweep_ = 0;
    Components unstarted_;
    std::array<Components, static_cast<size_t>(Hook::Count)> hooked_;
    Components markedComponents_;
    std::vector<Handle<SceneObject>> markedObjects_;
};

}  // namespace Runtime
