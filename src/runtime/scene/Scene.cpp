/*
 * Turns a component's created, enabled and active state into hook calls, and keeps the lists those
 * calls run over. Create registers a component; from then on RefreshRunning calls OnEnable or
 * OnDisable when the combined state flips. RunHook first gives waiting components their OnStart,
 * then calls one hook down its list. The lists hold handles, so a destroyed component tests false
 * and is swept out later.
 */
#include "runtime/scene/Scene.h"

#include "runtime/base/Log.h"
#include "runtime/base/Static.h"

namespace Runtime {
namespace {

void DropGone(std::vector<Handle<Component>>& components) {
    std::erase_if(components, [](const Handle<Component>& component) { return !component; });
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    isEnabled_ = enabled;
    RefreshRunning();
}

void Component::Destroy() {
    Static<Scene>().markedComponents_.push_back(this);
}

void Component::Create() {
    if (std::exchange(isCreated_, true)) return;
    Static<Scene>().Register(*this);
    CatchAndLog([this] { OnCreate(); });
    RefreshRunning();
}

void Component::RefreshRunning() {
    const bool running = isCreated_ && isEnabled_ && object_->IsActiveInScene();
    // The flag changes before the hook runs, so a SetEnabled(false) inside OnEnable gets its
    // OnDisable at once.
    if (std::exchange(isRunning_, running) == running) return;
    CatchAndLog([&] { running ? OnEnable() : OnDisable(); });
}

void Component::Finish() {
    // With isCreated_ cleared, RefreshRunning switches a running component off, so OnDisable comes
    // before OnDestroy. One that was never created gets neither.
    if (std::exchange(isCreated_, false)) {
        RefreshRunning();
        CatchAndLog([this] { OnDestroy(); });
    }
    Expire();
}

void Scene::Register(Component& component) {
    if (all_.size() >= nextSweep_) {
        DropGone(all_);
        // With 100 left after a sweep, the next comes at 264, so the cost per registration stays
        // small.
        nextSweep_ = 2 * all_.size() + 64;
    }
    all_.push_back(component);
    component.isStarted_ = !component.traits_.hasStart;
    if (!component.isStarted_) unstarted_.push_back(component);
    for (size_t hook = 0; hook < hooked_.size(); ++hook) {
        if (component.traits_.hasHook[hook]) hooked_[hook].push_back(component);
    }
}

void Scene::StartComponents() {
    // By index: a start may add components, which start in the same pass.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i].Get();
        if (!component || !component->isRunning_) continue;
        // Set first, so an OnStart that throws is not called again.
        component->isStarted_ = true;
        CatchAndLog([=] { component->OnStart(); });
    }
    std::erase_if(unstarted_, [](const Handle<Component>& component) { return !component || component->isStarted_; });
}

void Scene::RunHook(Hook hook) {
    static constexpr void (Component::*kMethods[])() = {&Component::FixedUpdate, &Component::Update,
                                                        &Component::LateUpdate, &Component::OnEndOfFrame};
    StartComponents();
    const auto method = kMethods[static_cast<size_t>(hook)];
    Components& components = hooked_[static_cast<size_t>(hook)];
    bool anyGone = false;
    // The count is taken before the loop: components added by a hook wait for the next call.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        Component* component = components[i].Get();
        anyGone |= !component;
        if (component && component->isRunning_ && component->isStarted_) CatchAndLog([=] { (component->*method)(); });
    }
    if (anyGone) DropGone(components);
}

void Scene::Notify(const Delegate<void(Component&)>& notice) {
    for (const Handle<Component>& component : Components(all_)) {
        if (component && component->isRunning_) CatchAndLog([&] { notice(*component); });
    }
}

void Scene::Remove(Component& component) {
    component.Finish();
    auto& list = component.Object().components_;
    // Looked up only after Finish, whose hooks may add components and move the list.
    const auto place = std::ranges::find(list, &component, &std::unique_ptr<Component>::get);
    FreeAtEndOfFrame(std::move(*place));
    list.erase(place);
}

void Scene::DestroyMarked() {
    // OnDestroy may mark more.
    while (!markedComponents_.empty() || !markedObjects_.empty()) {
        // A component marked twice has expired by its second turn and is skipped.
        for (const Handle<Component>& component : std::exchange(markedComponents_, {})) {
            if (component) Remove(*component);
        }
        for (const Handle<SceneObject>& object : std::exchange(markedObjects_, {})) {
            if (object) object->DestroyNow();
        }
    }
}

// Asks for the last root anew each time, since hooks may add or remove roots.
void Scene::DestroyAll() {
    while (!roots_.empty()) roots_.back()->DestroyNow();
}

}  // namespace Runtime
