/*
 * Serves asset loads from the packaged resources and keeps the caches and the framework's own
 * loader. ResMgr passes Fetch and Request on to ResourcesLoader, which applies the given reader to
 * the package, either at once or a frame later. At start-up the permanent list has to be set
 * before InitPermanentAssets, which sends it through LoadPipelineMgr; its completion fills the
 * graphics and audio managers and then tells the application.
 */
#include "framework/engine/ResMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/messages/AppMsg.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/engine/ABPakUtil.h"
#include "framework/engine/AudioMgr.h"
#include "framework/engine/LoadPipelineMgr.h"
#include "framework/engine/SceneBehaviours.h"
#include "runtime/widgets/Packages.h"

namespace Corvel {
namespace {

// The map has no fixed order, so the paths are sorted to make listings comparable. Paths cached as
// null are listed too.
std::vector<std::string> SortedPaths(const std::unordered_map<std::string, AssetPtr>& cache) {
    std::vector<std::string> paths;
    for (const auto& [path, asset] : cache) paths.push_back(path);
    std::ranges::sort(paths);
    return paths;
}

// The message goes out last, so that its listeners find the graphics and audio clips in place.
void OnPermanentAssetsLoaded() {
    GraphicsMgr::Instance().InitPermanentGraphics();
    AudioMgr::Instance().InitPermanentAudioClip();
    AppDispatcher::Instance().Dispatch(AppMsg::System_PermanentAssetsInitComplete);
}

}  // namespace

AssetPtr ResourcesLoader::Fetch(const std::string& path, AssetReader reader) {
    AssetPtr asset = reader(Resources::Packaged(), path);
    if (!asset) LogUtil::LogErrorFormat("[ResourcesLoader]Load Asset Is Null:{0}", path);
    return asset;
}

// A synchronous request calls func before returning; otherwise func runs from a routine after this
// call has returned.
void ResourcesLoader::Request(const std::string& path, AssetReader reader, LoadedObjectFunc func, bool isSync) {
    if (isSync) return func(Fetch(path, reader));
    StartRoutine(*this, AsyncLoad(path, reader, std::move(func)));
}

// Only the start is put off: once resumed, the routine reads the asset in one go. The path is held
// by value because the caller's string may be gone by then.
Routine ResourcesLoader::AsyncLoad(std::string path, AssetReader reader, LoadedObjectFunc func) {
    co_await Wait::NextFrame();
    func(Fetch(path, reader));
}

// Creates the loader on first use, and again after DisposeLoader, so a reference should not be
// kept across that call.
AssetLoader& ResMgr::Loader() {
    auto& loader = Instance().m_loader;
    if (!loader) loader = std::make_shared<AssetLoader>();
    return *loader;
}

void ResMgr::DisposeLoader() {
    // The member is emptied at once, so a Loader call later in the same frame gets a new loader
    // and not the outgoing one.
    FreeAtEndOfFrame(std::exchange(Instance().m_loader, nullptr));
}

void ResMgr::New() {
    RegisterSceneBehaviours();  // Before the first model is read.
}

void ResMgr::Dispose() {
    DisposeLoader();
    assetsCacheDict.clear();
    assetsDynamicCacheDict.clear();
    BaseMgr::Dispose();
}

void ResMgr::InitAssets() {
    AppDispatcher::Instance().Dispatch(AppMsg::System_AssetsInitComplete);
}

void ResMgr::InitPermanentAssets() {
    // With an empty list the completion, message included, runs before this returns.
    LoadPipelineMgr::Instance().LoadPermanentAssets(permanentAssetDict, OnPermanentAssetsLoaded);
}

bool ResMgr::AddUiPackage(const std::string& path) {
    return Packages::Add(path);
}

AssetPtr ResMgr::Fetch(const std::string& path, AssetReader reader) {
    return ResourcesLoader::Instance().Fetch(path, reader);
}

void ResMgr::Request(const std::string& path, AssetReader reader, LoadedObjectFunc func, bool isSync) {
    ResourcesLoader::Instance().Request(path, reader, std::move(func), isSync);
}

void ResMgr::DelCache(const std::string& path) {
    if (assetsCacheDict.erase(path) == 0) LogUtil::LogError("[ResMgr]Del Cache Asset Is Null:" + path);
}

void ResMgr::DelDynamicCache(const std::string& path) {
    if (assetsDynamicCacheDict.erase(path) == 0) LogUtil::LogError("[ResMgr]Del Dynamic Asset Cache Is Null:" + path);
}

std::vector<std::string> ResMgr::GetCacheAssetsInfo() const {
    return SortedPaths(assetsCacheDict);
}

std::vector<std::string> ResMgr::GetDynamicAssetsCacheInfo() const {
    return SortedPaths(assetsDynamicCacheDict);
}

// The unloading is done by the time this returns; the wait just lets a routine resume in the next
// frame.
Wait ResMgr::GCAssets(bool /*isSystemGC*/) {
    Resources::Packaged().UnloadUnused();
    return Wait::NextFrame();
}

void ResMgr::UnloadAssetObj(AssetPtr asset) {
    // Drops this function's own reference first, or the asset would still count as used below. A
    // copy kept by the caller has the same effect.
    asset.reset();
    Resources::Packaged().UnloadUnused();
}

std::string ResMgr::GetABPakName(const std::string& path) const {
    return ABPakUtil::GetABPak(path);
}

void ResMgr::GetPakAndAssetName(const std::string& path, std::string& abPakName, std::string& assetName) const {
    abPakName = GetABPakName(path);
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is the
    // name. "ui/icons/a" gives "a", and so does "a".
    assetName = path.substr(path.rfind('/') + 1);
}

}  // namespace Corvel
