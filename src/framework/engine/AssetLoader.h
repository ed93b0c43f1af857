// Loaders for one owner: they answer from ResMgr's caches when they can, and remember the paths they had to load.
#pragma once

#include <vector>

#include "framework/engine/AssetKinds.h"

namespace Corvel {

// Consults the permanent cache, and puts nothing there except through GetCache.
class AssetLoader : public Tracked, public PathLoads {
public:
    AssetPtr Fetch(const std::string& path, AssetReader reader) override;
    // A cached asset is handed over before this returns, whatever `isSync` says.
    void Request(const std::string& path, AssetReader reader, LoadedObjectFunc func, bool isSync) override;

    // From the permanent cache, loaded into it first if need be.
    template <class T>
    std::shared_ptr<T> GetCache(const std::string& path, UAssetType kind) {
        CachePermanently(path, kind);
        return GetInCache<T>(path);
    }
    SceneObject* GetCacheSceneObject(const std::string& path) {
        return InstanceOf(GetCache<SceneTemplate>(path, UAssetType::Template));
    }
    template <class T>
    std::shared_ptr<T> GetInCache(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(InCache(path));
    }

    const std::vector<std::string>& LoadedPaths() const { return loadedPaths; }
    void AddLoadedPath(const std::string& path) { loadedPaths.push_back(path); }
    // Takes the remembered paths out of the permanent cache.
    void ClearCache();
    // Forgets the paths; no cache changes.
    void Release() { loadedPaths.clear(); }
    void Dispose() { Release(); }

protected:
    // Nothing when the path is not cached; null when it is cached as missing.
    virtual std::optional<AssetPtr> Cached(const std::string& path) const;
    virtual void OnFetched(const std::string& /*path*/, const AssetPtr& /*asset*/) {}

private:
    static AssetPtr InCache(const std::string& path);
    void CachePermanently(const std::string& path, UAssetType kind);

    std::vector<std::string> loadedPaths;
};

// Consults the dynamic cache first, and puts its synchronous loads there until the next scene switch.
class DynamicAssetLoader : public AssetLoader {
public:
    template <class T>
    std::shared_ptr<T> GetInDynamicCache(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(InDynamicCache(path));
    }
    void AddDynamicAssetCache(const std::string& path, const AssetPtr& asset);

protected:
    std::optional<AssetPtr> Cached(const std::string& path) const override;
    void OnFetched(const std::string& path, const AssetPtr& asset) override { AddDynamicAssetCache(path, asset); }

private:
    static AssetPtr InDynamicCache(const std::string& path);
};

// Releases a loader when its object is destroyed, unless the application is quitting.
class DynamicAssetLoaderComponent : public Component {
public:
    void Set(Handle<DynamicAssetLoader> value) { loader = std::move(value); }

    void OnQuit() override { loader = nullptr; }
    void OnDestroy() override {
        if (loader) loader->Release();
    }

private:
    Handle<DynamicAssetLoader> loader;
};

}  // namespace Corvel
