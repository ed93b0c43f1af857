#include "game/economy/LogicHelp.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/core/LogUtil.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/utils/MathUtil.h"
#include "framework/utils/UnitConvertUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/stores/StoreModel.h"
#include "game/startup/Helpers.h"
#include "runtime/base/Random.h"

namespace ProjectApp {
namespace {

PreferencesMgr& Saved() {
    return PreferencesMgr::Instance();
}

const playerVO* LevelThatOpens(E_Function func) {
    return playerVOModel::Instance().FindFirst(
        [=](const playerVO& row) { return CommonExtention::Contasins(row.function, func); });
}

// What one grant of a talent changed. The names are stored in the save's requests out.
struct TalentGrant {
    int id = 0;
    bool isRaised = false;  // A level was added.
    bool isAdded = false;   // A one-shot talent, which raised these two levels.
    int propagandaLv = 0;
    int superLv = 0;
    int lv = 0;         // The level that it raised to.
    std::string stamp;  // The save's talentStamp that it left; empty in a grant saved before grants had one.
    JSON_FIELDS(id, isRaised, isAdded, propagandaLv, superLv, lv, stamp)
};

// Each change of the talents leaves a stamp of its own in the save, which is uploaded with them.
std::string NewTalentStamp() {
    return std::to_string(RandomSource().Next());
}

// Where among the device's requests out is the grant that left that stamp; none when no grant out did.
std::optional<size_t> GrantOf(const Preferences& device, const std::string& stamp) {
    const auto& out = device.moneyOut.value_or(std::vector<MoneyRequest>());
    for (size_t index = 0; index < out.size(); ++index) {
        if (out[index].undo.args["stamp"].Tree() == stamp) return index;
    }
    return std::nullopt;
}

// The taken save's talents are as the device left them, at this grant or after it, so the grant stands in it as it is.
bool HasAsTheDeviceLeftIt(const Preferences& device, const Preferences& taken, const TalentGrant& grant) {
    if (taken.talentStamp.empty()) return false;
    if (taken.talentStamp == device.talentStamp) return true;
    const std::optional<size_t> left = GrantOf(device, taken.talentStamp), ours = GrantOf(device, grant.stamp);
    return left && ours && *left >= *ours;
}

auto IsDish(int id, int lv) {
    return [=](const std::shared_ptr<BagData>& item) { return item->id == id && item->lv == lv; };
}

}  // namespace

int LogicHelp::GetTalentLevelByVo(const TalentVO& vo) {
    return Saved().TalentLevelDic().GetOr(vo.id, HasTalent(vo) ? 1 : 0);
}

bool LogicHelp::IsMaxTalentLevel(E_TalentType type, int storeId) {
    const TalentVO* talent = GetTalentVoByType(type, storeId);
    return talent && GetTalentLevelByType(type, storeId) == talent->maxLv;
}

bool LogicHelp::IsFullTalent(const TalentVO& vo) {
    if (!vo.isLevel) return HasTalent(vo.type);
    if (vo.type == E_TalentType::Manager && !HasStore(vo.param)) return true;
    return IsMaxTalentLevel(vo.type, vo.param);
}

JsonValue LogicHelp::GetTalent(const TalentVO& vo) {
    PreferencesMgr& save = Saved();
    TalentGrant grant{.id = vo.id, .propagandaLv = save.PropagandaLv(), .superLv = save.SuperLv()};
    if (vo.isLevel) {
        grant.isRaised = !IsMaxTalentLevel(vo.type, vo.param);
        if (grant.isRaised) grant.lv = ++save.TalentLevelDic()[vo.id];
        save.SaveTalentLevelDic();
    } else if (!HasTalent(vo)) {
        grant.isAdded = true;
        save.GetTalentList().push_back(vo.id);
        save.SaveGetTalentList();
        if (vo.type == E_TalentType::MaxPromotion) save.SetPropagandaLv(propagandaVOModel::Instance().GetCount());
        if (vo.type == E_TalentType::MaxFastMerge) save.SetSuperLv(superVOModel::Instance().GetCount());
    }
    if (grant.isRaised || grant.isAdded) save.SetTalentStamp(grant.stamp = NewTalentStamp());
    Send(UICtrlMsg::UpdateTalentUI);
    return JsonValue::From(grant);
}

void LogicHelp::TakeBackTalent(const JsonValue& args) {
    const TalentGrant grant = args.As<TalentGrant>();
    PreferencesMgr& save = Saved();
    if (grant.isRaised) {
        IdCounts& levels = save.TalentLevelDic();
        if (int* level = levels.Find(grant.id); level && *level > 0) --*level;
        save.SaveTalentLevelDic();
    }
    if (grant.isAdded) {
        std::erase(save.GetTalentList(), grant.id);
        save.SaveGetTalentList();
        save.SetPropagandaLv(grant.propagandaLv);
        save.SetSuperLv(grant.superLv);
    }
    if (grant.isRaised || grant.isAdded) save.SetTalentStamp(NewTalentStamp());
    Send(UICtrlMsg::UpdateTalentUI);
}

// The taken save may have the grant already, from the device's upload or a purchase of its own, so nothing is granted
// twice: a level goes up only to the one that the grant raised to, and a talent is added only where it is missing. The
// server keeps each key of the save as its last upload left it, so the taken talents may be the device's own (their
// stamp says so), and the grant stands in them as it is. Otherwise the grant stands where it is kept; where the taken
// save has that level or that talent from elsewhere, as another device bought it, it stands nowhere, and a refusal
// takes nothing back.
void LogicHelp::KeepTalent(const Preferences& device, Preferences& taken, JsonValue& args) {
    TalentGrant grant = args.As<TalentGrant>();
    if (HasAsTheDeviceLeftIt(device, taken, grant)) return;
    const bool isNoted = !grant.stamp.empty();  // Older grants are kept as they were, and stand.
    bool isChanged = false;
    if (grant.isRaised && device.talentLevelDic) {
        IdCounts& levels = taken.talentLevelDic ? *taken.talentLevelDic : taken.talentLevelDic.emplace();
        int& level = levels[grant.id];
        if (!isNoted || level < grant.lv) {
            // Up to the grant's own level, so that the device's later grants find their levels still missing.
            const int kept = std::max(level, isNoted ? grant.lv : device.talentLevelDic->GetOr(grant.id, 0));
            isChanged = std::exchange(level, kept) != kept;
        } else {
            grant.isRaised = false;
        }
    }
    const auto has = [&](const Preferences& save) {
        return save.getTalentList && std::ranges::count(*save.getTalentList, grant.id) > 0;
    };
    if (grant.isAdded && has(device) && !has(taken)) {
        (taken.getTalentList ? *taken.getTalentList : taken.getTalentList.emplace()).push_back(grant.id);
        // A refusal puts back what the taken save had.
        grant.propagandaLv = std::exchange(taken.propagandaLv, std::max(taken.propagandaLv, device.propagandaLv));
        grant.superLv = std::exchange(taken.superLv, std::max(taken.superLv, device.superLv));
        isChanged = true;
    } else if (grant.isAdded && isNoted && has(taken)) {
        grant.isAdded = false;
    }
    if (isChanged) taken.talentStamp = NewTalentStamp();
    args = JsonValue::From(grant);
}

std::shared_ptr<ShopData> LogicHelp::GetCurShopData() {
    PreferencesMgr& save = Saved();
    if (const auto shop = FindById(save.ShopList(), save.CurShopId())) return shop;
    // A market id that was cleared, or that names no saved market, falls back to the first market.
    if (save.ShopList().empty()) return nullptr;
    save.SetCurShopId(save.ShopList().front()->id);
    LogUtil::LogError("异常！！当前商店Id被清空!!");
    return save.ShopList().front();
}

std::shared_ptr<ShopData> LogicHelp::GetMaxShopData() {
    return FindById(Saved().ShopList(), Saved().MaxShopId());
}

RecordList<CheckOutData>& LogicHelp::GetCurCheckOutList() {
    const std::shared_ptr<ShopData> shop = GetCurShopData();
    if (!shop) throw std::out_of_range("The current market is not in the save");
    return shop->checkOutList;
}

const shopUpVO* LogicHelp::GetShopUpVOByShopAndLv(int shopId, int lv) {
    return shopUpVOModel::Instance().FindFirst(
        [=](const shopUpVO& row) { return row.shopId == shopId && row.shopLevel == lv; });
}

const shopVO* LogicHelp::GetShopVoByStoreId(int storeId) {
    return shopVOModel::Instance().FindFirst(
        [=](const shopVO& row) { return CommonExtention::Contasins(row.storeId, storeId); });
}

RecordList<StoreData> LogicHelp::GetCurShopStores() {
    RecordList<StoreData> stores;
    for (const auto& store : Saved().StoreList()) {
        const shopVO* shop = GetShopVoByStoreId(store->id);
        if (shop && shop->id == Saved().CurShopId()) stores.push_back(store);
    }
    return stores;
}

bool LogicHelp::HasStore(int id) {
    return FindById(Saved().StoreList(), id) != nullptr;
}

bool LogicHelp::IsCheckOutRed() {
    const RecordList<CheckOutData>& checkouts = GetCurCheckOutList();
    if (std::ranges::any_of(checkouts, &CheckOutData::CanLevelUp)) return true;

    const CheckoutVO* next =
        CheckoutVOModel::Instance().FindFirst([&](const CheckoutVO& row) { return !FindById(checkouts, row.id); });
    if (!next) return false;
    CheckOutData unopened;
    unopened.id = next->id;
    return unopened.CanUnlcok();
}

double LogicHelp::GetProfitByStore(int storeId) {
    double sum = 0;
    if (const auto store = FindById(Saved().StoreList(), storeId)) {
        for (const auto& dish : store->saleList) sum += GetProfitByShelvesData(*dish);
    }
    for (const auto& dish : GetBagDatasByStoreId(storeId)) sum += GetProfitByBagData(*dish);
    return sum;
}

float LogicHelp::GetNpcCountPerSecond() {
    const float interval = GetNpcCreateSpeed();
    if (interval <= 0) return 0;
    const float talent = GetTalentRatio(E_TalentType::CustomerTime_Create);
    return 1 / (interval / (talent + 1) / (BuffState::GuestSpeedRatio(true) + 1));
}

float LogicHelp::GetNpcCreateSpeed() {
    const std::shared_ptr<ShopData> shop = GetCurShopData();
    const shopUpVO* row = shop ? GetShopUpVOByShopAndLv(shop->id, shop->lv) : nullptr;
    return row ? row->npcCreateSpeed : 0;
}

bool LogicHelp::IsFunctionOpen(E_Function func) {
    const playerVO* row = LevelThatOpens(func);
    return row && Saved().Level() >= row->id;
}

int LogicHelp::GetFunctionOpenLevel(E_Function func) {
    const playerVO* row = LevelThatOpens(func);
    return row ? row->id : kNeverOpens;
}

std::string LogicHelp::GetTwoPointCurrencyStr(double currencyNum) {
    return UnitConvertUtil::ConvertFloatUnitStr(currencyNum, 2);
}

float LogicHelp::GetDecimalNum(double num, int decCount) {
    const float scale = std::pow(10.f, static_cast<float>(decCount));
    return static_cast<float>(SaturateCast<int>(scale * num)) / scale;
}

float LogicHelp::GetRandomByArray(const Floats& arr) {
    return MathUtil::RandomRange(arr);
}

int LogicHelp::GetRandomByArray(const Ints& arr) {
    return MathUtil::RandomRangeIncludeEnd(arr);
}

bool LogicHelp::GetResultByChance(float chance) {
    return MathUtil::RandomPercent(chance);
}

int LogicHelp::GetCookCheckOutLvByCookId(int cookId) {
    const std::shared_ptr<StoreData> store = GetStoreDataByCookId(cookId);
    return store ? store->GetCurLvByCookId(cookId) : 0;
}

RecordList<BagData> LogicHelp::GetBagDatasByStoreId(int storeId) {
    RecordList<BagData> found;
    for (const auto& dish : Saved().BagDataList()) {
        const storeVO* store = GetStoreVoByCookId(dish->id);
        if (store && store->id == storeId) found.push_back(dish);
    }
    return found;
}

bool LogicHelp::IsEnoughBagData(int id, int lv, int count) {
    return std::ranges::count_if(Saved().BagDataList(), IsDish(id, lv)) >= count;
}

int LogicHelp::SortBagData(const BagData& x, const BagData& y) {
    const auto order = std::tie(y.id, y.lv, x.index) <=> std::tie(x.id, x.lv, y.index);
    return (order > 0) - (order < 0);
}

std::shared_ptr<BagData> LogicHelp::GetQuickUpSaleData() {
    if (Saved().BagDataList().empty()) return nullptr;
    const std::shared_ptr<StoreData> store = GetModel<StoreModel>()->curStoreData;
    if (!store) return nullptr;
    const RecordList<BagData> dishes = GetBagDatasByStoreId(store->id);
    if (dishes.empty()) return nullptr;
    return std::ranges::min(dishes, [](const auto& x, const auto& y) { return SortBagData(*x, *y) < 0; });
}

void LogicHelp::ConsumeBagData(int id, int lv, int count) {
    if (!IsEnoughBagData(id, lv, count)) {
        return LogUtil::LogErrorFormat("合成区id为{0}，等级为{1}的数量不足{2}个", id, lv, count);
    }
    RecordList<BagData>& dishes = Saved().BagDataList();
    for (int taken = 0; taken < count; ++taken) dishes.erase(std::ranges::find_if(dishes, IsDish(id, lv)));
    Saved().SaveBagDataList();
    Send(UICtrlMsg::RefreshBagData);
    Send(UICtrlMsg::OnConsumeBagData, TmpValues<int, int>{id, lv});
}

}  // namespace ProjectApp
