/*
 * Helpers shared by the world's systems, in two groups. The first works on scene objects: it makes
 * roots, strips costly lighting from renderers, insists on loaded templates and filters taps. The
 * second reads the save and joins its records to the config tables, giving null where a row is
 * missing and leaving the caller to decide whether that matters.
 */
#include "game/world/GpUtil.h"

#include "framework/core/pointer/Listeners.h"
#include "framework/core/ui/UiKitHelper.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "runtime/render/Renderers.h"

namespace GamePlay {

SceneObject& GpUtil::CreateRoot(SceneObject& parent, std::string name) {
    return SceneObject::Create(std::move(name), &parent);
}

void GpUtil::OptimizeMeshRenderer(SceneObject& object) {
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true)) {
        renderer->lightProbes = renderer->reflectionProbes = false;
        renderer->castShadows = renderer->receiveShadows = false;
    }
}

// Throws instead of returning null, which is why callers may take the result by reference.
SceneObject& GpUtil::Require(SceneObject* instance, std::string_view path) {
    if (!instance) throw std::runtime_error(Format("The world cannot do without {0}", path));
    return *instance;
}

bool GpUtil::IsWorldTap(const PointerEvent& release) {
    if (LogicConst::isDraging) return false;
    // The main screen covers the world with this button, to count the taps that speed the game up.
    if (UiKitHelper::IsPointerOnUI() && Stage::Instance().TouchTarget()->Name() != "btn_empty") return false;
    // The null test matters: a press and a release that both hit nothing would otherwise compare
    // equal and count as a tap.
    return release.currentHit.object && release.currentHit.object == release.rawPressObject;
}

ClickListener& GpUtil::OnTap(SceneObject& object, Action action) {
    ClickListener& listener = ClickListener::GetForm3D(object, true);
    // Cleared first, so a new action replaces the old one instead of joining it, and an empty
    // action leaves the object deaf to taps.
    listener.onClickUp = nullptr;
    if (!action) return listener;

    listener.onClickUp = [action](const PointerEvent& release) {
        if (IsWorldTap(release)) action();
    };
    return listener;
}

std::shared_ptr<ShopData> GpData::GetCurrMarket() {
    auto& save = PreferencesMgr::Instance();
    return FindById(save.ShopList(), save.CurShopId());
}

// Gives the store records themselves, not their ids. They are shared with the save, so a change
// made through one is seen by both. A store whose market cannot be found is left out.
RecordList<StoreData> GpData::GetCurrMarketCounterIds() {
    auto& save = PreferencesMgr::Instance();
    RecordList<StoreData> stores;
    for (const auto& store : save.StoreList()) {
        const shopVO* market = LogicHelp::GetShopVoByStoreId(store->id);
        if (market && market->id == save.CurShopId()) stores.push_back(store);
    }
    return stores;
}

const storeVO* GpData::GetCounterConfig(const StoreData& store) {
    return storeVOModel::Instance().GetVO(store.id);
}

// Keeps one row for each store in the same order, null included. Skipping the nulls would shift
// later rows against the stores they are paired with by index.
std::vector<const storeVO*> GpData::GetCounterConfigs(const RecordList<StoreData>& stores) {
    std::vector<const storeVO*> rows;
    for (const auto& store : stores) rows.push_back(GetCounterConfig(*store));
    return rows;
}

const shopUpVO* GpData::GetMarketUpConfig(const ShopData& market) {
    return LogicHelp::GetShopUpVOByShopAndLv(market.id, market.lv);
}

// Goes by way of the level row: market and level give a shopUpVO, and its id is the key of the
// model. An unknown level therefore gives null as well.
const MarketModelVO* GpData::GetMarketModelConfig(const ShopData& market) {
    const shopUpVO* level = GetMarketUpConfig(market);
    return level ? MarketModelVOModel::Instance().GetVO(level->id) : nullptr;
}

RecordList<CheckOutData>& GpData::GetCheckOutDatas() {
    return LogicHelp::GetCurCheckOutList();
}

}  // namespace GamePlay
