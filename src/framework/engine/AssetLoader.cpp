/*
 * Answers loads from ResMgr's caches and passes the rest on to ResMgr, noting the path each time.
 * Fetch and Request both ask the virtual Cached first, so DynamicAssetLoader changes where both
 * look by overriding that one method, while OnFetched lets it keep what a synchronous load
 * brought.
 */
#include "framework/engine/AssetLoader.h"

#include "framework/engine/ResMgr.h"

namespace Corvel {

AssetPtr AssetLoader::Fetch(const std::string& path, AssetReader reader) {
    // This tests the optional and not the asset: a path cached as missing returns null here
    // without another load.
    if (auto cached = Cached(path)) return *cached;
    const AssetPtr asset = ResMgr::Instance().Fetch(path, reader);
    AddLoadedPath(path);
    OnFetched(path, asset);
    return asset;
}

void AssetLoader::Request(const std::string& path, AssetReader reader, LoadedObjectFunc func, bool isSync) {
    if (auto cached = Cached(path)) return func(*cached);
    AddLoadedPath(path);  // First, because the callback may drop this loader.
    ResMgr::Instance().Request(path, reader, std::move(func), isSync);
}

void AssetLoader::ClearCache() {
    // A path loaded twice is listed twice, and the list itself stays until Release.
    for (const std::string& path : loadedPaths) ResMgr::Instance().DelCache(path);
}

std::optional<AssetPtr> AssetLoader::Cached(const std::string& path) const {
    if (!ResMgr::Instance().HasCache(path)) return std::nullopt;
    return InCache(path);
}

AssetPtr AssetLoader::InCache(const std::string& path) {
    return ResMgr::Instance().GetInCache(path);
}

void AssetLoader::CachePermanently(const std::string& path, UAssetType kind) {
    // The load runs through Fetch, so a DynamicAssetLoader may answer it from the dynamic cache.
    if (!ResMgr::Instance().HasCache(path)) ResMgr::Instance().AddCache(path, SyncLoadTypeAsset(path, kind));
}

void DynamicAssetLoader::AddDynamicAssetCache(const std::string& path, const AssetPtr& asset) {
    ResMgr::Instance().AddDynamicCache(path, asset);
}

std::optional<AssetPtr> DynamicAssetLoader::Cached(const std::string& path) const {
    if (!ResMgr::Instance().HasDynamicCache(path)) return AssetLoader::Cached(path);
    return InDynamicCache(path);
}

AssetPtr DynamicAssetLoader::InDynamicCache(const std::string& path) {
    return ResMgr::Instance().GetInDynamicCache(path);
}

}  // namespace Corvel
