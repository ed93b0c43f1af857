// The facade that every asset is loaded through, with the permanent cache and the per-scene (dynamic) one.
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/core/managers/Managers.h"
#include "framework/engine/AssetLoader.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

// Reads the packaged resources. A callback load that is not synchronous ends in a later frame.
class ResourcesLoader : public SceneSingleton<ResourcesLoader>, public PathLoads {
public:
    std::string_view ParentRootName() const override { return AppObjConst::LoaderGoName; }

    AssetPtr Fetch(const std::string& path, AssetReader reader) override;
    void Request(const std::string& path, AssetReader reader, LoadedObjectFunc func, bool isSync) override;

private:
    Routine AsyncLoad(std::string path, AssetReader reader, LoadedObjectFunc func);
};

// Loads made directly on it are never cached; owners that want that hold an AssetLoader.
// A load that found nothing is cached as null, and so reported only once.
class ResMgr : public BaseMgr<ResMgr>, public PathLoads {
public:
    static constexpr bool IsResourcesMode = true;
    static constexpr bool IsSyncMode = false;
    static constexpr bool IsUseEncryptTexture = false;

    // The framework's own loader.
    static AssetLoader& Loader();
    static void DisposeLoader();

    void New() override;
    void Dispose() override;

    // The two start-up steps. Each raises its AppMsg when done, the first before it returns.
    void InitAssets();
    void InitPermanentAssets();
    void SetPermanentAssets(AssetList assets) { permanentAssetDict = std::move(assets); }
    const AssetList& GetPermanentAssets() const { return permanentAssetDict; }

    bool AddUiPackage(const std::string& path);

    AssetPtr Fetch(const std::string& path, AssetReader reader) override;
    void Request(const std::string& path, AssetReader reader, LoadedObjectFunc func, bool isSync) override;

    // Adding keeps an entry that is already there. Getting throws std::out_of_range for a path that is not cached, and
    // gives null for an asset of another kind.
    bool HasCache(const std::string& path) const { return assetsCacheDict.contains(path); }
    void AddCache(const std::string& path, AssetPtr asset) { assetsCacheDict.try_emplace(path, std::move(asset)); }
    void DelCache(const std::string& path);
    template <class T = Asset>
    std::shared_ptr<T> GetInCache(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(assetsCacheDict.at(path));
    }
    SceneObject* GetInCacheSceneObject(const std::string& path) const { return InstanceOf(GetInCache(path)); }
    std::vector<std::string> GetCacheAssetsInfo() const;

    bool HasDynamicCache(const std::string& path) const { return assetsDynamicCacheDict.contains(path); }
    void AddDynamicCache(const std::string& path, AssetPtr asset) {
        assetsDynamicCacheDict.try_emplace(path, std::move(asset));
    }
    void DelDynamicCache(const std::string& path);
    template <class T = Asset>
    std::shared_ptr<T> GetInDynamicCache(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(assetsDynamicCacheDict.at(path));
    }
    void ClearDynamicCache() { assetsDynamicCacheDict.clear(); }
    std::vector<std::string> GetDynamicAssetsCacheInfo() const;

    // Frees the assets that nobody holds; a routine may co_await the result. There is no collector for the flag to run.
    Wait GCAssets(bool isSystemGC);
    // Lets go of the asset, which is freed unless someone else still holds it.
    void UnloadAssetObj(AssetPtr asset);
    // Packaged resources need neither.
    void Unload(const std::string& /*path*/) {}
    void UnloadNullReferenceAssets() {}

    std::string GetABPakName(const std::string& path) const;
    void GetPakAndAssetName(const std::string& path, std::string& abPakName, std::string& assetName) const;

private:
    using Cache = std::unordered_map<std::string, AssetPtr>;

    AssetList permanentAssetDict;
    Cache assetsCacheDict;
    Cache assetsDynamicCacheDict;
    std::shared_ptr<AssetLoader> m_loader;
};

}  // namespace Corvel
