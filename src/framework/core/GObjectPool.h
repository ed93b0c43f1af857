// Pools of scene objects: instances of a template are switched off and parked instead of destroyed.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/OrderedMap.h"
#include "runtime/scene/SceneTemplate.h"

namespace Corvel {

class AssetLoader;

// Where a pool's instances come from, and where they stand while in use and while free. Both roots are optional.
class PoolPlaces {
public:
    PoolPlaces() = default;
    PoolPlaces(SceneObject* original, SceneObject* releaseRoot, SceneObject* getRoot);

    SceneObject* Instantiate() const { return m_template ? &m_template->Clone() : nullptr; }
    void BringOut(SceneObject& instance) const;
    void Park(SceneObject& instance) const;

private:
    Handle<SceneObject> m_template;
    Handle<SceneObject> m_templateRoot;
    Handle<SceneObject> m_releaseRoot;
    Handle<SceneObject> m_getRoot;
};

// The instances of one template. Any that is switched off counts as free; any that was destroyed is forgotten.
class GObjectPool {
public:
    using Hook = Delegate<void(SceneObject&)>;

    void Init(AssetLoader& loader, const std::string& templatePath, SceneObject* releaseRoot, SceneObject* getRoot);
    void Init(SceneObject* original, SceneObject* releaseRoot, SceneObject* getRoot);
    void InitCallBack(Hook onNew, Hook onGet, Hook onRelease);

    SceneObject* Get();  // Null when the template did not load.
    void Release(SceneObject* obj);
    void ReleaseAll();
    bool Contains(const SceneObject* obj) const;

    int CountAll() const { return CountActive() + CountInactive(); }
    int CountActive() const { return Count(true); }
    int CountInactive() const { return Count(false); }

    void ClearNotActive();
    void Clear();
    void Dispose();

private:
    int Count(bool active) const;

    PoolPlaces places_;
    std::shared_ptr<SceneTemplate> asset_;  // Keeps a loaded template alive when the caches let it go.
    Hook m_onNew;
    Hook m_onGet;
    Hook m_onRelease;
    std::vector<Handle<SceneObject>> m_objects;
};

// One GObjectPool for each template path, made on first use with the settings of that moment.
class GObjectsPool {
public:
    using Hook = GObjectPool::Hook;

    void InitRoot(SceneObject* releaseRoot, SceneObject* getRoot);
    void InitLoader(AssetLoader& loader);
    void InitCallBack(Hook onNew, Hook onGet, Hook onRelease);

    SceneObject* Get(const std::string& templatePath);  // Null when the template does not load.
    // An object that the pool did not make is ignored.
    void Release(const std::string& templatePath, SceneObject* obj);
    void Release(SceneObject* obj);
    void ReleaseAll();

    int CountAll() const { return CountActive() + CountInactive(); }
    int CountActive() const { return Sum(&GObjectPool::CountActive); }
    int CountInactive() const { return Sum(&GObjectPool::CountInactive); }

    void ClearPool(const std::string& templatePath);
    void Clear();
    void Dispose() { Clear(); }

private:
    int Sum(int (GObjectPool::*count)() const) const;

    Handle<SceneObject> m_releaseRoot;
    Handle<SceneObject> m_getRoot;
    Handle<AssetLoader> m_loader;
    Hook m_onNew;
    Hook m_onGet;
    Hook m_onRelease;
    OrderedMap<std::string, std::shared_ptr<GObjectPool>> m_pools;  // Shared, since a hook may change the table.
};

class IReusable {
public:
    virtual ~IReusable() = default;
    virtual void New() = 0;
    virtual void Dispose() = 0;
    virtual void Get() = 0;
    virtual void Release() = 0;
};

// A pooled wrapper around one instance of a template. Subclasses override the four hooks.
class ReusbleUObject : public Tracked, public IReusable {
public:
    Handle<SceneObject> sceneObject;

    bool IsActive() const { return isActive_; }

    void New() override { OnNew(); }
    void Dispose() override { OnDispose(); }
    void Get() override;
    void Release() override;

protected:
    virtual void OnNew() {}
    virtual void OnDispose() {}
    virtual void OnGet() {}
    virtual void OnRelease() {}

private:
    bool isActive_ = false;
};

// Owns its wrappers; one is free while its IsActive() is false.
template <std::derived_from<ReusbleUObject> T>
class UObjectPool {
public:
    UObjectPool(SceneObject& original, SceneObject* releaseRoot, SceneObject* getRoot)
        : places_(&original, releaseRoot, getRoot) {}
    UObjectPool(Component& original, SceneObject* releaseRoot, SceneObject* getRoot)
        : UObjectPool(original.Object(), releaseRoot, getRoot) {}

    int CountAll() const { return static_cast<int>(m_objects.size()); }
    int CountActive() const { return static_cast<int>(std::ranges::count_if(m_objects, &T::IsActive)); }
    int CountInactive() const { return CountAll() - CountActive(); }
    bool Contains(const T* obj) const { return Find(obj) != m_objects.end(); }

    // Null once the template has gone.
    T* Get() {
        const auto isFree = [](const auto& obj) { return !obj->IsActive() && obj->sceneObject; };
        const auto free = std::ranges::find_if(m_objects, isFree);
        T* obj = free != m_objects.end() ? free->get() : Create();
        if (!obj) return nullptr;
        places_.BringOut(*obj->sceneObject);
        obj->Get();
        return obj;
    }

    void Release(T* obj) {
        if (!Contains(obj)) return;
        if (obj->sceneObject) places_.Park(*obj->sceneObject);
        obj->Release();
    }

    void ReleaseAll() {
        for (const auto& obj : std::vector(m_objects)) {
            if (obj->IsActive()) Release(obj.get());
        }
    }

    void DisposeObj(T* obj) {
        if (!Contains(obj)) return;
        FreeAtEndOfFrame(*Find(obj));
        m_objects.erase(Find(obj));
        if (obj->sceneObject) obj->sceneObject->Destroy();
        obj->Dispose();
    }

    void ClearNotActive() {
        for (const auto& obj : std::vector(m_objects.rbegin(), m_objects.rend())) {
            if (!obj->IsActive()) DisposeObj(obj.get());
        }
    }

    void Clear() {
        while (!m_objects.empty()) DisposeObj(m_objects.back().get());
    }

    void Dispose() {
        Clear();
        places_ = {};
    }

private:
    auto Find(const T* obj) const { return std::ranges::find(m_objects, obj, &std::shared_ptr<T>::get); }

    T* Create() {
        SceneObject* instance = places_.Instantiate();
        if (!instance) return nullptr;
        T* obj = m_objects.emplace_back(std::make_shared<T>()).get();
        obj->sceneObject = instance;
        obj->New();
        return obj;
    }

    PoolPlaces places_;
    std::vector<std::shared_ptr<T>> m_objects;
};

}  // namespace Corvel
