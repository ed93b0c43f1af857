// Asset bundles: their manifest, the loaded ones with their reference counts, and loads out of them.
#pragma once

#include <deque>
#include <map>
#include <set>

#include "framework/core/managers/Managers.h"
#include "framework/engine/AssetKinds.h"
#include "runtime/io/AssetBundle.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

// One loaded bundle. It is counted once for each asset taken from it, and once for each loaded bundle that needs it.
class AssetBundleItem {
public:
    AssetBundleItem(std::string name, std::shared_ptr<AssetBundle> bundle);

    const std::string abName;

    // Null after Unload, and when the file could not be opened.
    const std::shared_ptr<AssetBundle>& GetAssetBundle() const { return assetBundle; }
    int Referenced() const { return referenced_; }
    bool IsStatic() const { return isStatic_; }
    void AddReferenced() { ++referenced_; }
    void RemoveReferenced() { --referenced_; }
    bool CanUnload() const { return !isStatic_ && referenced_ <= 0; }
    // Either way, assets that someone still holds live on until they are let go.
    void Unload(bool /*unloadAllLoadedObjects*/) { assetBundle.reset(); }

private:
    std::shared_ptr<AssetBundle> assetBundle;
    int referenced_ = 0;
    bool isStatic_;
};

struct ABLoadRequest {
    std::string assetName;
    AssetReader reader;
    LoadedObjectFunc onLoaded;
};

// Every name check fails until InitAssetBundle has read the manifest.
class AssetBundleMgr : public BaseMgr<AssetBundleMgr> {
public:
    using Item = std::shared_ptr<AssetBundleItem>;

    void InitAssetBundle(const Action& onComplete);
    void Dispose() override;

    // Static bundles are never unloaded by count.
    void AddStaticAssetBundle(std::string assetBundlePak) { staticAssetBundleList.insert(std::move(assetBundlePak)); }
    bool IsStaticAssetBundle(const std::string& abName) const { return staticAssetBundleList.contains(abName); }

    // The name in lower case; nothing, with an error line, when the manifest does not list it.
    std::optional<std::string> GetCheckABName(std::string abName) const;
    std::string GetFullLoadPath(const std::string& abName) const { return m_abLoadPath + abName; }
    std::vector<std::string> GetABAllDependencies(const std::string& abName) const;
    // Null unless the bundle and all it needs are loaded.
    Item GetLoadedAssetBundle(const std::string& abName) const;
    std::vector<Item> GetLoadedABsInfo() const;

    // Gives one count back. A bundle goes with its last count, unless loads are waiting for it.
    void UnloadAsset(const std::string& abName, bool isThorough);
    void UnloadNullReferenceAB();
    void UnloadAllLoadedAB();

private:
    friend class AssetBundleLoader;

    void InitAssetBundleManifest();
    void InternalUnloadAB(const std::string& abName, bool isThorough);
    void ReleaseCount(const Item& abItem, bool isThorough);
    void UnloadAB(const Item& abItem, bool isThorough);
    void UnloadABAllDependencies(const std::string& abName, bool isThorough);

    std::string m_abLoadPath;
    BundleManifest m_abManifest;
    std::map<std::string, std::vector<std::string>> dependencieDic;
    OrderedMap<std::string, Item> loadedABItemDic;
    std::map<std::string, std::deque<ABLoadRequest>> loadReqDic;
    std::set<std::string> staticAssetBundleList;
};

// The typed loads, by bundle name and asset name. What a bundle needs is loaded before it, and each is opened once.
class AssetBundleLoader : public SceneSingleton<AssetBundleLoader>,
                          public TypedLoads<const std::string&, const std::string&> {
public:
    std::string_view ParentRootName() const override { return AppObjConst::LoaderGoName; }

    AssetPtr Fetch(const std::string& abName, const std::string& assetName, AssetReader reader) override;
    // Requests for one bundle are served in the order they were made.
    void Request(const std::string& abName, const std::string& assetName, AssetReader reader, LoadedObjectFunc func,
                 bool isSync) override;

    // These leave no record and no count, and load no dependencies.
    static std::shared_ptr<AssetBundle> SyncLoadSingleAB(const std::string& abName);
    template <class T>
    static std::shared_ptr<T> SyncLoadAssetFormAB(const std::string& abName, const std::string& assetName) {
        return std::static_pointer_cast<T>(ReadAsset(SyncLoadSingleAB(abName), abName, assetName, ReadAs<T>));
    }
    template <class T>
    static std::shared_ptr<T> SyncLoadAssetFormAB(AssetBundle& assetBundle, const std::string& assetName) {
        return assetBundle.Load<T>(assetName);
    }

private:
    static void SyncLoadAssetBundle(const std::string& abName, std::set<std::string> dependents = {});
    static Routine OnLoadAssetBundle(std::string abName);
    static Routine OnGetAssetBundle(std::string abName);
    static AssetPtr TakeAsset(AssetBundleItem& item, const std::string& assetName, AssetReader reader);
    static AssetPtr ReadAsset(const std::shared_ptr<AssetBundle>& bundle, const std::string& abName,
                              const std::string& assetName, AssetReader reader);
};

struct ABDecryptMap {
    std::map<std::string, std::string> abDict;
    std::map<std::string, std::string> pathMapDict;  // Asset path to its name inside the bundle.
    JSON_FIELDS(abDict, pathMapDict)
};

// Bundles stored behind a header of extra bytes. Nothing is deciphered: only the length of a key counts.
// What cannot be read gives an error line, and null or nothing.
namespace ABDecryptUtil {

inline constexpr std::uint64_t kDefaultOffset = 48;
inline constexpr std::uint64_t kMapOffset = 111;

std::string OutputPath();
inline std::string MapJsonPath() {
    return OutputPath() + "ETextureMap.bytes";
}
inline std::string ManifestPath() {
    return OutputPath() + "Pak";
}

std::shared_ptr<AssetBundle> LoadOffsetAssetBundle(const std::string& abName);
std::shared_ptr<AssetBundle> LoadOffsetAssetBundle(const std::string& abName, std::string_view encryptKey);
std::shared_ptr<AssetBundle> LoadOffsetAssetBundleByPath(const std::string& abPath, std::string_view encryptKey);
std::shared_ptr<AssetBundle> LoadOffsetAssetBundleByPath(const std::string& abPath, std::uint64_t offset);
std::optional<BundleManifest> LoadAssetBundleManifest();

// A build writes the map either as a bundle, for the first of these, or as plain JSON, for the second.
std::optional<ABDecryptMap> GetABDecryptMap();
Routine m_GetABDecryptMap(Delegate<void(std::optional<ABDecryptMap>)> cb);

}  // namespace ABDecryptUtil
}  // namespace Corvel

namespace CorvelPlugin {
// Shaders are built into the renderer, so this has nothing to repair.
class FixABShader : public Runtime::Component {};
}  // namespace CorvelPlugin
