/*
 * Answers game-rule questions by joining config table rows with what the save holds, such as
 * levels, owned talents, slots and end times. Nothing here writes to the save or keeps a result
 * between calls. A dish price runs through most of it: the dish id gives a type, the type gives
 * the store that sells it, and the store picks the manager talent whose ratio raises the price. A
 * missing row gives a neutral answer (0, -1 or null), so a ratio of 0 leaves its factor 1 + r at
 * 1.
 */
#include "game/data/DataRules.h"

#include <cmath>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/PreferencesMgr.h"
#include "net/info/UserSessionCtrl.h"

namespace ProjectApp {
namespace {

PreferencesMgr& Saved() {
    return PreferencesMgr::Instance();
}

// The slots of the merge area that dishes of a type lie in or are being cooked for.
std::vector<int> TakenBagSlots(int type) {
    std::vector<int> slots;
    // Generic, so that one body reads both lists. A dish still cooking thus reserves its slot
    // before it lies there.
    const auto collect = [&](const auto& dishes) {
        for (const auto& dish : dishes) {
            if (DataRules::GetTypeByCookId(dish->id) == type) slots.push_back(dish->index);
        }
    };
    collect(Saved().BagDataList());
    collect(Saved().CookingDataList());
    return slots;
}

float IdleRatio(int level, float idleVO::*column) {
    const idleVO* row = idleVOModel::Instance().Require(level);
    return row ? row->*column : 0;
}

float PromotionRatio(bool onlyWhileRunning, float propagandaVO::*column) {
    if (onlyWhileRunning && BuffState::PropagandaSecond() == 0) return 0;
    const propagandaVO* row = propagandaVOModel::Instance().Require(Saved().PropagandaLv());
    return row ? row->*column : 0;
}

int SecondsUntil(int serverTime) {
    // Subtracted as doubles, so a far-off time cannot overflow an int. A time already past gives
    // 0, which the ratio rules read as not running.
    return SaturateCast<int>(
        std::max<double>(0, double(serverTime) - DateTimeMgr::Instance().GetServerCurrTimestamp()));
}

}  // namespace

double DataRules::GetDoubleNumByUnitArray2(const LargeNumber& pair) {
    // Elements after the second are ignored. The fallback below is infinity, so no finite balance
    // covers such a cost.
    if (pair.size() >= 2) return GetDoubleNumByValues(pair[0], pair[1]);
    LogUtil::LogErrorFormat("[Config]A large number needs 2 elements, not {0}", pair.size());
    return kUnaffordable;
}

double DataRules::GetDoubleNumByUnitArray2(const Ints& pair) {
    return GetDoubleNumByUnitArray2(LargeNumber(pair.begin(), pair.end()));
}

double DataRules::GetDoubleNumByValues(float baseValue, float pow) {
    // Returned early because a huge power makes the scale infinite, and infinity times 0 would be
    // NaN.
    if (baseValue == 0) return 0;
    double scale = 1;
    // Multiplies by ten, three times per unit: [1.5, 2] takes six rounds, giving 1,000,000 and so
    // 1,500,000. The finite check ends the loop early when the power is enormous.
    for (int digits = 0; digits < pow * 3 && std::isfinite(scale); ++digits) scale *= 10;
    return scale * baseValue;
}

const TalentVO* DataRules::GetTalentVoByType(E_TalentType type, int storeId) {
    return TalentVOModel::Instance().FindFirst([=](const TalentVO& row) {
        // The store is compared for managers alone, since in other rows param is not a store. The
        // first match wins.
        return row.type == type && (type != E_TalentType::Manager || row.param == storeId);
    });
}

bool DataRules::HasTalent(E_TalentType type) {
    const TalentVO* talent = GetTalentVoByType(type);
    return talent && HasTalent(*talent);
}

bool DataRules::HasTalent(const TalentVO& vo) {
    return std::ranges::count(Saved().GetTalentList(), vo.id) > 0;
}

int DataRules::GetTalentLevelByType(E_TalentType type, int storeId) {
    const TalentVO* talent = GetTalentVoByType(type, storeId);
    // A saved level takes precedence; without one, HasTalent decides between 1 and 0.
    return talent ? Saved().TalentLevelDic().GetOr(talent->id, HasTalent(type) ? 1 : 0) : 0;
}

float DataRules::GetTalentRatio(E_TalentType type, int storeId, int index) {
    const TalentVO* talent = GetTalentVoByType(type, storeId);
    if (!talent) {
        LogUtil::LogErrorFormat("[Config]Talent has no row of type {0} for store {1}", type, storeId);
        return 0;
    }
    // With value 0.1, upValue 0.05 and level 3 the ratio is 0.25. Level 0 still gives the base
    // value, owned or not.
    if (talent->maxLv != 1) {
        const auto base = ElementOf(*talent, talent->value, index);
        const auto step = ElementOf(*talent, talent->upValue, index);
        return base && step ? *base + *step * GetTalentLevelByType(type, storeId) : 0;
    }
    // Several rows share this type and their effects add up, so owned rows are counted: three
    // owned with param 2 give 6. The param comes from the first row, so the rows must agree on it.
    if (type == E_TalentType::CookAddLevel) {
        const auto isOwned = [=](const TalentVO& row) { return row.type == type && HasTalent(row); };
        return std::ranges::count_if(TalentVOModel::Instance().GetList(), isOwned) * talent->param;
    }
    return HasTalent(type) ? talent->param : 0;
}

int DataRules::GetShopLevelUpIdByShopIdAndLv(int shopId, int lv) {
    // Market 3 at level 7 gives 307. Levels must stay below 100, or they run into the next
    // market's ids.
    return SaturateCast<int>(shopId * 100.0 + lv);
}

int DataRules::GetShopMaxLv(int shopId) {
    // Counts rows, so it equals the top level only while a market's levels run from 1 without
    // gaps.
    return std::ranges::count(shopUpVOModel::Instance().GetList(), shopId, &shopUpVO::shopId);
}

const storeVO* DataRules::GetStoreVoByType(int type) {
    return storeVOModel::Instance().FindFirst([=](const storeVO& row) { return row.type == type; });
}

const storeVO* DataRules::GetStoreVoByCookId(int cookId) {
    return GetStoreVoByType(GetTypeByCookId(cookId));
}

std::shared_ptr<StoreData> DataRules::GetStoreDataByCookId(int cookId) {
    const storeVO* store = GetStoreVoByCookId(cookId);
    return store ? FindById(Saved().StoreList(), store->id) : nullptr;
}

double DataRules::GetAllStoreUpsaleProfit() {
    double sum = 0;
    for (const auto& store : Saved().StoreList()) sum += store->ProductPrice();
    return sum;
}

int DataRules::GetTypeByCookId(int cookId) {
    const foodVO* food = foodVOModel::Instance().Require(cookId);
    return food ? food->type : -1;
}

double DataRules::GetDishPrice(int cookId, float addedLevels, int storeId) {
    const foodVO* food = foodVOModel::Instance().Require(cookId);
    if (!food) return 0;
    // With sellPrice 10, addPrice 2 and 3 added levels the price is 16; a manager ratio of 0.5
    // makes it 24.
    const double price = food->sellPrice + food->addPrice * addedLevels;
    return price * (GetTalentRatio(E_TalentType::Manager, storeId, kManagerProfitLine) + 1);
}

double DataRules::GetItemPrice(int cookId, int lv) {
    const storeVO* store = GetStoreVoByCookId(cookId);
    // Level 1 sells at the plain sellPrice, so only the levels above it are added.
    return store ? GetDishPrice(cookId, lv - 1.0f, store->id) : 0;
}

bool DataRules::IsBagFull(int type) {
    return TakenBagSlots(type).size() >= kMaxBagCount;
}

bool DataRules::IsBagMaxLv(const BagData& data) {
    const foodVO* food = foodVOModel::Instance().Require(data.id);
    return food && data.lv == food->maxLv;
}

int DataRules::GetFreeBagIndex(int type) {
    const std::vector<int> taken = TakenBagSlots(type);
    // With slot 1 taken this gives 0; with slot 0 taken, 1.
    for (int slot = 0; slot < kMaxBagCount; ++slot) {
        if (std::ranges::count(taken, slot) == 0) return slot;
    }
    return -1;
}

void DataRules::ShowSimpleTips(const std::string& tip) {
    Send(UICtrlMsg::C_OpenTipsUI, tip);
}

void DataRules::StatisticEvent(const std::string& msg) {
    if (UserSessionCtrl* session = UserSessionCtrl::TryInstance()) session->StatisticEvent(msg);
}

void DataRules::StatisticState(const std::string& msg, int value) {
    if (UserSessionCtrl* session = UserSessionCtrl::TryInstance()) session->StatisticState(msg, value);
}

float IdleRules::PriceValue() {
    return IdleRatio(Saved().PriceLv(), &idleVO::coinValue);
}

float IdleRules::CustomerValue() {
    return IdleRatio(Saved().CustomerLv(), &idleVO::clientTime);
}

float IdleRules::SpeedValue() {
    return IdleRatio(Saved().SpeedLv(), &idleVO::clientSpeed);
}

const BuffState& BuffState::Current() {
    // Static, so the returned reference stays valid after the call.
    static constexpr BuffState kNoBuffs;
    const auto* model = dynamic_cast<const BuffState*>(ModuleMgr::Instance().GetModel("BuffModel"));
    return model ? *model : kNoBuffs;
}

int BuffState::SuperSecond() {
    return SecondsUntil(Saved().SuperTime());
}

int BuffState::PropagandaSecond() {
    return SecondsUntil(Saved().PropagandaTime());
}

float BuffState::GuestBalanceRatio(bool isbuff) {
    return PromotionRatio(isbuff, &propagandaVO::buff1);
}

float BuffState::GuestSpeedRatio(bool isbuff) {
    return PromotionRatio(isbuff, &propagandaVO::buff2);
}

float BuffState::SpeedCookRatio(bool isbuff) {
    // The super buff has its own timer and table, so it cannot share PromotionRatio. Without
    // isbuff the saved level's ratio is given even when the buff is not running.
    if (isbuff && SuperSecond() == 0) return 0;
    const superVO* row = superVOModel::Instance().Require(Saved().SuperLv());
    return row ? row->buff2 : 0;
}

}  // namespace ProjectApp
