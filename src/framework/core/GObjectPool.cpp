/*
 * Lends out instances of a template, cloning only when none is free, and takes them back switched
 * off. GObjectPool::Get() drops dead entries, reuses or clones an instance, brings it out and then
 * runs the get hook; Release() parks it before its hook. GObjectsPool routes calls to one such
 * pool per template path. Hooks may call back into the pools, so both ReleaseAll() loops walk
 * copies.
 */
#include "framework/core/GObjectPool.h"

#include <algorithm>
#include <utility>

#include "framework/engine/AssetLoader.h"

namespace Corvel {

// An original that stands in the scene lends its own parent as the place for its copies when no
// get root is given. For one that IsTemplate() there is no such fallback.
PoolPlaces::PoolPlaces(SceneObject* original, SceneObject* releaseRoot, SceneObject* getRoot)
    : m_template(original),
      m_templateRoot(original && !original->IsTemplate() ? original->Parent() : nullptr),
      m_releaseRoot(releaseRoot),
      m_getRoot(getRoot) {}

void PoolPlaces::BringOut(SceneObject& instance) const {
    if (const Handle<SceneObject>& root = m_getRoot ? m_getRoot : m_templateRoot) instance.SetParent(root.Get(), false);
    instance.SetActive(true);
}

void PoolPlaces::Park(SceneObject& instance) const {
    if (m_releaseRoot) instance.SetParent(m_releaseRoot.Get(), false);
    // The active switch is the pool's only record of what is free, so code elsewhere that switches
    // an instance off also offers it to the next Get(), without the release hook.
    instance.SetActive(false);
}

void GObjectPool::Init(AssetLoader& loader, const std::string& templatePath, SceneObject* releaseRoot,
                       SceneObject* getRoot) {
    asset_ = loader.SyncLoadTemplate(templatePath);
    Init(asset_ ? &asset_->Root() : nullptr, releaseRoot, getRoot);
}

void GObjectPool::Init(SceneObject* original, SceneObject* releaseRoot, SceneObject* getRoot) {
    // Forgets the former instances without destroying them; Clear() is the call that destroys.
    m_objects.clear();
    places_ = {original, releaseRoot, getRoot};
}

void GObjectPool::InitCallBack(Hook onNew, Hook onGet, Hook onRelease) {
    m_onNew = std::move(onNew);
    m_onGet = std::move(onGet);
    m_onRelease = std::move(onRelease);
}

SceneObject* GObjectPool::Get() {
    // Must come before the search, which dereferences every handle. It also keeps an object that
    // is about to be destroyed from being lent out.
    std::erase_if(m_objects, [](const Handle<SceneObject>& obj) { return !obj || obj->IsMarkedForDestruction(); });
    const auto free =
        std::ranges::find_if(m_objects, [](const Handle<SceneObject>& obj) { return !obj->IsActiveSelf(); });
    SceneObject* obj = free != m_objects.end() ? free->Get() : nullptr;
    if (!obj) {
        obj = places_.Instantiate();
        if (!obj) return nullptr;
        m_objects.emplace_back(obj);
        // Runs once in an instance's life, before it is brought out; the get hook below runs on
        // every loan.
        m_onNew(*obj);
    }
    places_.BringOut(*obj);
    m_onGet(*obj);
    return obj;
}

void GObjectPool::Release(SceneObject* obj) {
    if (!Contains(obj)) return;
    places_.Park(*obj);
    m_onRelease(*obj);
}

void GObjectPool::ReleaseAll() {
    for (const Handle<SceneObject>& obj : std::vector(m_objects)) {
        if (obj && obj->IsActiveSelf()) Release(obj.Get());
    }
}

bool GObjectPool::Contains(const SceneObject* obj) const {
    return obj && std::ranges::find(m_objects, obj, &Handle<SceneObject>::Get) != m_objects.end();
}

void GObjectPool::ClearNotActive() {
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        if (m_objects[i] && m_objects[i]->IsActiveSelf()) continue;
        if (m_objects[i]) m_objects[i]->Destroy();
        m_objects.erase(m_objects.begin() + i);
    }
}

void GObjectPool::Clear() {
    for (const Handle<SceneObject>& obj : std::exchange(m_objects, {})) {
        if (obj) obj->Destroy();
    }
}

void GObjectPool::Dispose() {
    Clear();
    // Without a template Get() returns null from here on, until Init() is called again. The hooks
    // stay set.
    places_ = {};
    asset_.reset();
}

int GObjectPool::Count(bool active) const {
    const auto matches = [active](const Handle<SceneObject>& obj) { return obj && obj->IsActiveSelf() == active; };
    return static_cast<int>(std::ranges::count_if(m_objects, matches));
}

void GObjectsPool::InitRoot(SceneObject* releaseRoot, SceneObject* getRoot) {
    m_releaseRoot = releaseRoot;
    m_getRoot = getRoot;
}

void GObjectsPool::InitLoader(AssetLoader& loader) {
    m_loader = loader;
}

void GObjectsPool::InitCallBack(Hook onNew, Hook onGet, Hook onRelease) {
    m_onNew = std::move(onNew);
    m_onGet = std::move(onGet);
    m_onRelease = std::move(onRelease);
}

SceneObject* GObjectsPool::Get(const std::string& templatePath) {
    std::shared_ptr<GObjectPool> pool = m_pools.GetOr(templatePath);
    if (!pool) {
        pool = std::make_shared<GObjectPool>();
        pool->Init(*m_loader, templatePath, m_releaseRoot.Get(), m_getRoot.Get());
        pool->InitCallBack(m_onNew, m_onGet, m_onRelease);
        // Stored even if the template failed to load, so later calls for this path return null
        // without another attempt until ClearPool() or Clear() removes the entry. InitLoader()
        // must have been called before a path's first use.
        m_pools[templatePath] = pool;
    }
    return pool->Get();
}

void GObjectsPool::Release(const std::string& templatePath, SceneObject* obj) {
    if (const auto pool = m_pools.GetOr(templatePath)) pool->Release(obj);
}

void GObjectsPool::Release(SceneObject* obj) {
    for (const auto& [path, pool] : m_pools) {
        // Returns at once, so the walk does not go on over a table that a release hook may have
        // changed.
        if (pool->Contains(obj)) return Release(path, obj);
    }
}

void GObjectsPool::ReleaseAll() {
    for (const auto& [path, pool] : OrderedMap(m_pools)) pool->ReleaseAll();
}

void GObjectsPool::ClearPool(const std::string& templatePath) {
    // Destroys the instances in use too, not just the parked ones.
    if (const auto pool = m_pools.GetOr(templatePath)) pool->Clear();
    m_pools.Remove(templatePath);
}

void GObjectsPool::Clear() {
    for (const auto& [path, pool] : std::exchange(m_pools, {})) pool->Clear();
}

int GObjectsPool::Sum(int (GObjectPool::*count)() const) const {
    int sum = 0;
    for (const auto& [path, pool] : m_pools) sum += (*pool.*count)();
    return sum;
}

void ReusbleUObject::Get() {
    isActive_ = true;
    OnGet();
}

void ReusbleUObject::Release() {
    // Set before the hook, so OnRelease() already sees IsActive() as false, and a UObjectPool
    // asked for an object from there may hand out this same wrapper.
    isActive_ = false;
    OnRelease();
}

}  // namespace Corvel
