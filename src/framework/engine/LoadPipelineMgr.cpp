/*
 * Loads lists of assets over several frames and counts them off until the list is done. PreLoad
 * and LoadPermanentAssets both go through LoadList, which hands the requests to the IssueRequests
 * routine; each result comes back to an item callback that stores it in ResMgr's permanent cache
 * and reports progress. PreLoad also guards itself with isPreLoading and remembers its loader by
 * id for UnloadPreLoad. GraphicsMgr then sorts materials, shaders and fonts from the framework
 * loader's cache into its own maps, so it has to run after the permanent list has completed.
 */
#include "framework/engine/LoadPipelineMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/app/DeviceConst.h"
#include "framework/core/managers/TickUpdateMgr.h"
#include "framework/engine/ResMgr.h"
#include "framework/utils/EngineUtil.h"
#include "runtime/render/Renderers.h"

namespace Corvel {

void LoadPipelineMgr::Init() {
    frameMaxLoadCount = AppUtil::GetPreMaxLoadCount();
}

void LoadPipelineMgr::Dispose() {
    preLoaderDic.clear();
    BaseMgr::Dispose();
}

void LoadPipelineMgr::PreLoad(int preLoadId, AssetLoader& loader, const AssetList& assets,
                              VoidPreLoadDelegate onPreLoadCB, Action onPreLoadComplete) {
    if (isPreLoading) return LogUtil::LogError("[LoadPipelineMgr]Error:PreLoading Now");
    if (preLoaderDic.contains(preLoadId)) {
        return LogUtil::LogErrorFormat("[LoadPipelineMgr]Error:Repeat PreLoad {0}", preLoadId);
    }
    LogUtil::LogFormat("[LoadPipelineMgr]PreLoad: {0}", currPreLoadId);

    // An empty list leaves no trace: finish runs inside this call and the id is not recorded, so
    // the same id may be preloaded again.
    if (!assets.empty()) {
        currPreLoadId = preLoadId;
        isPreLoading = true;
        preLoaderDic[preLoadId] = loader;
    }
    const auto finish = [this, onPreLoadComplete] {
        LogUtil::LogFormat("[LoadPipelineMgr]AllPreLoadComplete: {0}", currPreLoadId);
        // Cleared before the callback, so that the callback may itself start the next preload.
        isPreLoading = false;
        onPreLoadComplete();
    };
    LoadList(loader, assets, std::move(onPreLoadCB), {this, finish});
}

void LoadPipelineMgr::UnloadPreLoad(int preLoadId) {
    // Taking the entry out first frees the id for another PreLoad, even when the loader behind the
    // handle is already gone.
    const auto entry = preLoaderDic.extract(preLoadId);
    if (!entry || !entry.mapped()) return;
    entry.mapped()->ClearCache();
    entry.mapped()->Release();
}

void LoadPipelineMgr::LoadPermanentAssets(const AssetList& assets, Action onComplete) {
    LogUtil::Log("[LoadPipelineMgr]LoadPermanentAssets");
    LoadList(ResMgr::Loader(), assets, nullptr, [onComplete] {
        LogUtil::Log("[LoadPipelineMgr]AllLoadPermanentComplete");
        onComplete();
    });
}

void LoadPipelineMgr::LoadList(AssetLoader& loader, const AssetList& assets, VoidPreLoadDelegate onProgress,
                               Action onComplete) {
    if (assets.empty()) return onComplete();

    const auto onItem = [onProgress, onComplete, done = 0, total = static_cast<int>(assets.size())](
                            const std::string& path, const AssetPtr& asset) mutable {
        ResMgr::Instance().AddCache(path, asset);
        onProgress(++done, total);
        // Completion goes by the count, not by the position in the list, so the order in which
        // results arrive does not matter.
        if (done == total) onComplete();
    };
    RoutineMgr::Instance().StartRoutine(IssueRequests(loader, assets, frameMaxLoadCount, {this, onItem}));
}

// Takes its arguments by value, because the routine outlives the call that starts it.
Routine LoadPipelineMgr::IssueRequests(Handle<AssetLoader> loader, AssetList assets, int perFrame,
                                       Delegate<void(const std::string&, const AssetPtr&)> onItem) {
    co_await YieldConst::WaitForEndOfFrame();
    int issued = 0;
    for (const auto& [path, kind] : assets) {
        // Pauses before each batch. perFrame is a divisor and must not be zero; with 2 and five
        // assets, it waits before items 0, 2 and 4.
        if (issued++ % perFrame == 0) co_await YieldConst::WaitForEndOfFrame();
        if (loader && AssetTypeConst::ReaderOf(kind)) {
            // Copies the path, since the callback may run after the routine and its list are gone.
            loader->LoadTypeAsset(path, kind, [onItem, path = path](const AssetPtr& asset) { onItem(path, asset); });
        } else {
            LogUtil::LogError("[LoadPipelineMgr]Error:Cannot Load " + path);
            // A failed item is still reported; otherwise done would stay short of total and
            // onComplete would not run.
            onItem(path, nullptr);
        }
    }
}

// Nothing needs warming up: the renderer builds its few programs together with its surface.
void GraphicsMgr::InitPermanentGraphics() {
    const AssetLoader& loader = ResMgr::Loader();
    for (const auto& [path, kind] : ResMgr::Instance().GetPermanentAssets()) {
        if (kind == UAssetType::Material) materialCacheDict[path] = loader.GetInCache<Material>(path);
        if (kind == UAssetType::Shader) shaderCacheDict[path] = loader.GetInCache<Shader>(path);
        if (kind == UAssetType::Font) fontCacheDict[path] = loader.GetInCache<Font>(path);
    }
}

// After this the getters throw for every path until InitPermanentGraphics fills the maps again.
void GraphicsMgr::Dispose() {
    shaderCacheDict.clear();
    materialCacheDict.clear();
    fontCacheDict.clear();
    BaseMgr::Dispose();
}

}  // namespace Corvel
