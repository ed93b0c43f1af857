/*
 * Loads bundles, counts their users and closes them when the counts run out. A fetch checks the
 * name against the manifest, opens what the bundle needs and then the bundle, adds a count and
 * reads the asset. A request that may wait joins a queue in loadReqDic, which one routine per
 * bundle name serves. UnloadAsset gives a count back, and a bundle that goes also gives back those
 * it held on its dependencies, as recorded in dependencieDic. InitAssetBundle has to run before
 * these loads. The ABDecryptUtil functions stand apart and open files at a byte offset, without
 * records or counts.
 */
#include "framework/engine/AssetBundleMgr.h"

#include <algorithm>

#include "framework/core/LogUtil.h"
#include "framework/engine/EngineConst.h"
#include "framework/utils/PathUtil.h"
#include "runtime/base/Log.h"
#include "runtime/io/Files.h"

namespace Corvel {
namespace {

// Missing text and malformed JSON end the same way, with one error line and no map.
std::optional<ABDecryptMap> ParseDecryptMap(const std::optional<std::string>& json) {
    try {
        if (json) return FromJsonText<ABDecryptMap>(*json);
    } catch (const JsonError&) {
    }
    LogUtil::LogError("[ABDecryptUtil]Cannot Read Map " + ABDecryptUtil::MapJsonPath());
    return std::nullopt;
}

}  // namespace

// The static flag is read once, here, so AddStaticAssetBundle has no effect on a bundle that is
// already loaded. It is looked up by abName because name has been moved from by then.
AssetBundleItem::AssetBundleItem(std::string name, std::shared_ptr<AssetBundle> bundle)
    : abName(std::move(name)),
      assetBundle(std::move(bundle)),
      isStatic_(AssetBundleMgr::Instance().IsStaticAssetBundle(abName)) {}

void AssetBundleMgr::InitAssetBundle(const Action& onComplete) {
    LogUtil::Log("[AssetBundleMgr]Init AssetBundle");
    // Must be set before the manifest is read, since GetFullLoadPath puts it in front of the file
    // name.
    m_abLoadPath = PathUtil::PlatformDataPath();
    InitAssetBundleManifest();
    onComplete();
}

void AssetBundleMgr::InitAssetBundleManifest() {
    // An unreadable manifest becomes an empty one: onComplete still runs, but no name passes
    // GetCheckABName.
    m_abManifest = BundleManifest::Read(GetFullLoadPath(PlatformUtil::PlatformName)).value_or(BundleManifest());
}

void AssetBundleMgr::Dispose() {
    UnloadAllLoadedAB();
    m_abManifest = {};
    // A routine still under way finds its queue gone and ends; the requests in it are dropped
    // without a callback.
    loadReqDic.clear();
    BaseMgr::Dispose();
}

std::optional<std::string> AssetBundleMgr::GetCheckABName(std::string abName) const {
    // Only A to Z change, so "Prefab/Hero" becomes "prefab/hero" and other bytes stay as they are.
    for (char& c : abName) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    if (m_abManifest.dependencies.Contains(abName)) return abName;
    LogUtil::LogError("[AssetBundleMgr]GetCheckABPakName Error:" + abName);
    return std::nullopt;
}

std::vector<std::string> AssetBundleMgr::GetABAllDependencies(const std::string& abName) const {
    return m_abManifest.dependencies.GetOr(abName);
}

AssetBundleMgr::Item AssetBundleMgr::GetLoadedAssetBundle(const std::string& abName) const {
    const auto isOpen = [this](const std::string& name) {
        const Item item = loadedABItemDic.GetOr(name);
        return item && item->GetAssetBundle();
    };
    // Only the direct needs are tested for an open file. The bundle's own item may come back with
    // a null AssetBundle, which ReadAsset reports.
    const auto needs = dependencieDic.find(abName);
    if (needs != dependencieDic.end() && !std::ranges::all_of(needs->second, isOpen)) return nullptr;
    return loadedABItemDic.GetOr(abName);
}

std::vector<AssetBundleMgr::Item> AssetBundleMgr::GetLoadedABsInfo() const {
    std::vector<Item> items;
    for (const auto& [name, item] : loadedABItemDic) items.push_back(item);
    return items;
}

void AssetBundleMgr::UnloadAsset(const std::string& abName, bool isThorough) {
    if (const auto name = GetCheckABName(abName)) InternalUnloadAB(*name, isThorough);
}

void AssetBundleMgr::UnloadNullReferenceAB() {
    std::vector<Item> unused = GetLoadedABsInfo();
    std::erase_if(unused, [](const Item& item) { return !item->CanUnload(); });
    // One unused bundle with loads waiting for it puts off the whole sweep, not just its own
    // unloading.
    if (std::ranges::any_of(unused, [this](const Item& item) { return loadReqDic.contains(item->abName); })) return;
    for (const Item& item : unused) UnloadAB(item, true);
}

void AssetBundleMgr::UnloadAllLoadedAB() {
    // Walks a copy, since UnloadAB removes entries from the dictionary. Counts and static flags
    // are not consulted.
    for (const Item& item : GetLoadedABsInfo()) UnloadAB(item, true);
    LogUtil::Log("[AssetBundleMgr]UnloadAllLoadedAB");
}

void AssetBundleMgr::InternalUnloadAB(const std::string& abName, bool isThorough) {
    if (const Item item = GetLoadedAssetBundle(abName)) ReleaseCount(item, isThorough);
}

void AssetBundleMgr::ReleaseCount(const Item& abItem, bool isThorough) {
    abItem->RemoveReferenced();
    // A bundle kept only because loads are waiting stays at its low count, and a later
    // UnloadNullReferenceAB can pick it up.
    if (abItem->CanUnload() && !loadReqDic.contains(abItem->abName)) UnloadAB(abItem, isThorough);
}

void AssetBundleMgr::UnloadAB(const Item& abItem, bool isThorough) {
    if (!loadedABItemDic.Remove(abItem->abName)) return;  // It went with a bundle that needed it.
    // The entry has left the dictionary before the dependencies are released, so bundles that need
    // each other do not unload one another without end.
    abItem->Unload(isThorough);
    UnloadABAllDependencies(abItem->abName, isThorough);
}

// Each gets its count back even when what it needs itself has gone, or it could never be unloaded.
void AssetBundleMgr::UnloadABAllDependencies(const std::string& abName, bool isThorough) {
    // Taking the record out first means that these counts are given back once. If two bundles need
    // a third, its count of 2 falls to 1 with the first and to 0 with the second, which unloads
    // it.
    const auto record = dependencieDic.extract(abName);
    if (!record) return;
    for (const std::string& name : record.mapped()) {
        if (const Item item = loadedABItemDic.GetOr(name)) ReleaseCount(item, isThorough);
    }
}

AssetPtr AssetBundleLoader::Fetch(const std::string& abName, const std::string& assetName, AssetReader reader) {
    auto& mgr = AssetBundleMgr::Instance();
    const auto name = mgr.GetCheckABName(abName);
    if (!name) return nullptr;
    if (!mgr.GetLoadedAssetBundle(*name)) SyncLoadAssetBundle(*name);
    // Looked up again because the load reports no result, and a dependency may have failed to
    // open.
    if (const auto item = mgr.GetLoadedAssetBundle(*name)) return TakeAsset(*item, assetName, reader);
    LogUtil::LogError("[AssetBundleLoader]SyncGetAssetBundle Error: " + *name);
    return nullptr;
}

void AssetBundleLoader::Request(const std::string& abName, const std::string& assetName, AssetReader reader,
                                LoadedObjectFunc func, bool isSync) {
    // The callback runs before Request returns, as it also does for a name that the manifest
    // lacks.
    if (isSync) return func(Fetch(abName, assetName, reader));
    auto& mgr = AssetBundleMgr::Instance();
    const auto name = mgr.GetCheckABName(abName);
    if (!name) return func(nullptr);

    // Only the request that creates the queue starts a routine: three requests for one bundle give
    // one routine and three callbacks. The request is queued before the start, so the routine does
    // not find an empty list.
    const auto [requests, isFirst] = mgr.loadReqDic.try_emplace(*name);
    requests->second.push_back({assetName, reader, std::move(func)});
    if (isFirst) StartRoutine(*this, OnGetAssetBundle(*name));
}

std::shared_ptr<AssetBundle> AssetBundleLoader::SyncLoadSingleAB(const std::string& abName) {
    return AssetBundle::Open(AssetBundleMgr::Instance().GetFullLoadPath(abName));
}

// The one place where bundles are opened and counted. It never waits, so two loads cannot open one bundle twice.
// `dependents` are the bundles that this one is being opened for, in case a manifest goes round in a circle.
void AssetBundleLoader::SyncLoadAssetBundle(const std::string& abName, std::set<std::string> dependents) {
    auto& mgr = AssetBundleMgr::Instance();
    // Unlisted names are skipped, and so is a bundle already being opened further up: if A needs B
    // and B needs A, the second A stops here.
    if (!mgr.m_abManifest.dependencies.Contains(abName) || !dependents.insert(abName).second) return;

    const std::vector<std::string> needs = mgr.GetABAllDependencies(abName);
    // A record left from before means that this bundle already holds counts on its needs. If it
    // needs B and C and only C has gone, C is opened again and counted, while B keeps the count it
    // has.
    const bool isCounted = needs.empty() || !mgr.dependencieDic.try_emplace(abName, needs).second;
    for (const std::string& name : needs) {
        // Has to be read before the load below, which would make it true.
        const bool wasLoaded = mgr.loadedABItemDic.Contains(name);
        if (!wasLoaded) SyncLoadAssetBundle(name, dependents);
        const auto item = mgr.loadedABItemDic.GetOr(name);
        if (item && !(isCounted && wasLoaded)) item->AddReferenced();
    }
    if (mgr.loadedABItemDic.Contains(abName)) return;
    // Stored even when the file does not open, so later loads find the entry and do not try the
    // file again.
    mgr.loadedABItemDic[abName] = std::make_shared<AssetBundleItem>(abName, SyncLoadSingleAB(abName));
}

// One file a frame.
Routine AssetBundleLoader::OnLoadAssetBundle(std::string abName) {
    std::vector<std::string> names = AssetBundleMgr::Instance().GetABAllDependencies(abName);
    // The bundle goes last, after what it needs.
    names.push_back(abName);
    for (const std::string& name : names) {
        // What is already loaded costs no frame.
        if (AssetBundleMgr::Instance().GetLoadedAssetBundle(name)) continue;
        co_await Wait::NextFrame();
        SyncLoadAssetBundle(name);
    }
}

// The name is taken by value, so that it lives in the routine across the waits.
Routine AssetBundleLoader::OnGetAssetBundle(std::string abName) {
    co_await OnLoadAssetBundle(abName);
    const auto item = AssetBundleMgr::Instance().GetLoadedAssetBundle(abName);
    if (!item) {
        // With the queue gone, the next request for this name starts a new routine.
        AssetBundleMgr::Instance().loadReqDic.erase(abName);
        co_return LogUtil::LogError("[AssetBundleLoader]OnGetAssetBundle Error: Dependency Incomplete " + abName);
    }

    // The manager is looked up anew after every wait and callback, either of which may have seen it disposed.
    const auto pending = [&abName] {
        auto& lists = AssetBundleMgr::Instance().loadReqDic;
        const auto found = lists.find(abName);
        return found == lists.end() ? nullptr : &found->second;
    };
    // Serves one request a frame. A request made meanwhile, even from a callback, joins the same
    // queue and is served by this loop.
    do {
        co_await Wait::NextFrame();
        auto* requests = pending();
        if (!requests || requests->empty()) {
            LogUtil::LogError("[AssetBundleLoader]OnGetAssetBundle Error: LoadReqs Is Null " + abName);
            break;
        }
        // Copied and removed before the callback runs, because the callback may add requests or
        // dispose the manager and its queues.
        const ABLoadRequest request = requests->front();
        requests->pop_front();
        // An exception from one callback is logged, and the requests behind it are still served.
        CatchAndLog([&] { request.onLoaded(TakeAsset(*item, request.assetName, request.reader)); });
    } while (pending() && !pending()->empty());
    // Until this point the entry keeps the bundle from being unloaded by count.
    AssetBundleMgr::Instance().loadReqDic.erase(abName);
}

AssetPtr AssetBundleLoader::TakeAsset(AssetBundleItem& item, const std::string& assetName, AssetReader reader) {
    // Counted before the read, and also when the read gives null.
    item.AddReferenced();
    return ReadAsset(item.GetAssetBundle(), item.abName, assetName, reader);
}

AssetPtr AssetBundleLoader::ReadAsset(const std::shared_ptr<AssetBundle>& bundle, const std::string& abName,
                                      const std::string& assetName, AssetReader reader) {
    AssetPtr asset = bundle ? reader(*bundle, assetName) : nullptr;
    if (!asset) LogUtil::LogErrorFormat("[AssetBundleLoader]Loaded Asset Is Null:{0}->{1}", abName, assetName);
    return asset;
}

std::string ABDecryptUtil::OutputPath() {
    return PathUtil::StreamingAssetsPath() + "Pak/";
}

std::shared_ptr<AssetBundle> ABDecryptUtil::LoadOffsetAssetBundle(const std::string& abName) {
    return LoadOffsetAssetBundleByPath(OutputPath() + abName, kDefaultOffset);
}

std::shared_ptr<AssetBundle> ABDecryptUtil::LoadOffsetAssetBundle(const std::string& abName,
                                                                  std::string_view encryptKey) {
    return LoadOffsetAssetBundleByPath(OutputPath() + abName, encryptKey);
}

std::shared_ptr<AssetBundle> ABDecryptUtil::LoadOffsetAssetBundleByPath(const std::string& abPath,
                                                                        std::string_view encryptKey) {
    // A key of 48 characters opens the file at the same place as kDefaultOffset.
    return LoadOffsetAssetBundleByPath(abPath, encryptKey.size());
}

std::shared_ptr<AssetBundle> ABDecryptUtil::LoadOffsetAssetBundleByPath(const std::string& abPath,
                                                                        std::uint64_t offset) {
    return AssetBundle::Open(abPath, offset);
}

std::optional<BundleManifest> ABDecryptUtil::LoadAssetBundleManifest() {
    return BundleManifest::Read(ManifestPath());
}

std::optional<ABDecryptMap> ABDecryptUtil::GetABDecryptMap() {
    const auto bundle = AssetBundle::Open(MapJsonPath(), kMapOffset);
    if (!bundle) return std::nullopt;
    const auto json = bundle->Load<TextAsset>("assets/etexturemap");
    // A bundle without the text asset takes the same error path as bad JSON.
    return ParseDecryptMap(json ? std::optional(json->text) : std::nullopt);
}

Routine ABDecryptUtil::m_GetABDecryptMap(Delegate<void(std::optional<ABDecryptMap>)> cb) {
    // The wait keeps the callback from running before the caller has gone on. A failure reaches it
    // too, as an empty optional.
    co_await Wait::NextFrame();
    cb(ParseDecryptMap(Files::Read(MapJsonPath())));
}

}  // namespace Corvel
