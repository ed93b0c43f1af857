// The game rules that the saved records themselves need. Each reads the tables and the save at the moment of the call.
// The economy's own classes derive from these, so that every rule has one home.
#pragma once

#include <limits>
#include <string>

#include "game/data/Preferences.h"
#include "game/data/Tables.h"

namespace ProjectApp {

// The base of LogicHelp.
class DataRules {
public:
    // The cost of what the tables give no price for.
    static constexpr double kUnaffordable = std::numeric_limits<double>::infinity();
    // The merge area's slots for each type of dish.
    static constexpr int kMaxBagCount = 2;
    // Two of a manager talent's three effects.
    static constexpr int kManagerCostLine = 0;
    static constexpr int kManagerProfitLine = 2;

    // Large numbers. Anything but a pair is logged and gives kUnaffordable.
    static double GetDoubleNumByUnitArray2(const LargeNumber& pair);
    static double GetDoubleNumByUnitArray2(const Ints& pair);
    static double GetDoubleNumByValues(float baseValue, float pow);

    // Talents. `storeId` tells the managers apart and is otherwise ignored.
    static const TalentVO* GetTalentVoByType(E_TalentType type, int storeId = 0);
    static bool HasTalent(E_TalentType type);
    static bool HasTalent(const TalentVO& vo);
    static int GetTalentLevelByType(E_TalentType type, int storeId = 0);
    static float GetTalentRatio(E_TalentType type, int storeId = 0, int index = 0);

    // Markets and stores
    static int GetShopLevelUpIdByShopIdAndLv(int shopId, int lv);
    static int GetShopMaxLv(int shopId);
    static const storeVO* GetStoreVoByType(int type);
    static const storeVO* GetStoreVoByCookId(int cookId);
    static std::shared_ptr<StoreData> GetStoreDataByCookId(int cookId);
    // What one shopper pays.
    static double GetAllStoreUpsaleProfit();

    // Dishes and the merge area
    static int GetTypeByCookId(int cookId);  // -1 for an unknown dish.
    static double GetProfitByShelvesData(const StoreShelvesData& data) { return GetItemPrice(data.id, data.lv); }
    static double GetProfitByBagData(const BagData& data) { return GetItemPrice(data.id, data.lv); }
    // A dish that has risen by `addedLevels`, with the share of that store's manager.
    static double GetDishPrice(int cookId, float addedLevels, int storeId);
    static bool IsBagFull(int type);
    static bool IsBagMaxLv(const BagData& data);
    // The lowest slot that no dish of the type lies in or is cooked for, or -1.
    static int GetFreeBagIndex(int type);

    static void ShowSimpleTips(const std::string& tip);
    static void StatisticEvent(const std::string& msg);
    static void StatisticState(const std::string& msg, int value);

private:
    static double GetItemPrice(int cookId, int lv);
};

// The ratios of the three main-screen upgrades at their saved levels. A base of MainModel.
class IdleRules {
public:
    static float PriceValue();
    static float CustomerValue();
    static float SpeedValue();
};

// Which buffs are running. A base of BuffModel, which sets the two flags.
class BuffState {
public:
    // That of the model registered as "BuffModel"; without one, no quick buff is running.
    static const BuffState& Current();

    // Seconds left; 0 when not running.
    static int SuperSecond();
    static int PropagandaSecond();
    // The promotion's ratios for profit and for the shopper rate, and the super buff's for cooking. With `isbuff`, each
    // is 0 unless its buff runs.
    static float GuestBalanceRatio(bool isbuff);
    static float GuestSpeedRatio(bool isbuff);
    static float SpeedCookRatio(bool isbuff);

    bool isQuickBuyBuff = false;
    bool isQuickBalanceBuff = false;
};

// Counts task progress in the save, for today and for ever alike. A base of TaskAchievementGlobal.
class TaskCounters {
public:
    static void SaveTask(const std::string& key, int value) { SaveTaskOffset(key, value); }
    static void SaveTaskOffset(const std::string& key, int value);
    // Keeps the larger of the stored and the given value.
    static void RecordMaxValue(const std::string& key, int value);
};

}  // namespace ProjectApp
