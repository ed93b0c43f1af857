// The save record, as the server stores it. Change it through PreferencesMgr.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SavedRecords.h"

namespace ProjectApp {

enum class E_PrivacyState { FirstEnterGame, NotAgree, Agree };

// The reward of a claimed task step.
struct TaskReward {
    int c = 0;    // Its kind.
    int get = 0;  // Its amount.
    JSON_FIELDS(c, get)
};

// A card or rung whose redemption went out and was not answered: settled from the server's history at the next login.
struct RedemptionOut {
    std::string redeem_id;  // Sent with the request, and kept by the server in its record.
    std::string type;       // The balance: "PP" or "GP".
    std::string payout;     // Which kind of payout it is, and its id there.
    int id = 0;
    JSON_FIELDS(redeem_id, type, payout, id)
};

// What takes a charge's grant back when the server refuses the charge. An empty name takes nothing back.
struct MoneyUndo {
    std::string name;  // As registered with MoneyRequests::OnRefused (game/data/MoneyRequests.h).
    Runtime::JsonValue args;
    JSON_FIELDS(name, args)
};

// A request that is out, as the save keeps it.
struct MoneyRequest {
    std::string request_id;   // Also inside `data`, where the server reads it.
    std::string type;         // The client message, as "C2S_update_credit".
    Runtime::JsonValue data;  // Its payload.
    MoneyUndo undo;
    bool sent = false;  // Whether a server may have it: one that keeps no ids is not sent it again.
    // When it was made, on the server's clock as the device knew it; 0 in a record of an earlier version.
    std::int64_t made_at = 0;
    JSON_FIELDS(request_id, type, data, undo, sent, made_at)
};

// Where earlier versions made the ids of a save's requests: a random part made once, and a counter. No longer read,
// since a save that goes to another device took them along (MoneyRequests makes ids per run); kept so that saves
// which carry it read as before.
struct MoneyRequestIds {
    std::string base;
    std::int64_t last = 0;
    JSON_FIELDS(base, last)
};

using IdCounts = OrderedMap<int, int>;
using NamedCounts = OrderedMap<std::string, int>;
// By task key, then by the step's target in decimal.
using TaskClaims = OrderedMap<std::string, OrderedMap<std::string, TaskReward>>;

// Every save key, in the order of the JSON form. This one list makes the record's fields, its JSON, the key names and
// the save manager's properties, so a new key is one line here. The spellings are part of the stored format.
//
//     VALUE(key, Property, type, default)
//     LIST(key, Property, type, default)    a list or map, which starts empty (in_place) or as null (nullopt)
//     BIG(key, Property)                    a big integer, stored as its decimal digits
//
// Times are Unix seconds on the server's clock. No feature uses a key marked "carried"; it only travels along.
// clang-format off
#define SAVE_KEYS(VALUE, LIST, BIG) \
    LIST(cookDataList, CookDataList, RecordList<CookData>, std::in_place) \
    LIST(cookingDataList, CookingDataList, RecordList<CookingData>, std::in_place) \
    LIST(bagDataList, BagDataList, RecordList<BagData>, std::in_place) \
    LIST(storeList, StoreList, RecordList<StoreData>, std::in_place) \
    LIST(shopList, ShopList, RecordList<ShopData>, std::in_place) \
    VALUE(curShopId, CurShopId, int, 0) /* the market being played */ \
    VALUE(maxShopId, MaxShopId, int, 0) /* the newest market */ \
    VALUE(maxOneMinueProfit, MaxOneMinueProfit, double, 0) /* carried */ \
    VALUE(maxGuestBalancePrice, MaxGuestBalancePrice, std::int64_t, 0) /* carried */ \
    VALUE(superTime, SuperTime, int, 0) /* when the double-money buff ends */ \
    VALUE(superLv, SuperLv, int, 1) \
    VALUE(superExp, SuperExp, int, 0) /* carried */ \
    VALUE(propagandaTime, PropagandaTime, int, 0) /* when the promotion buff ends */ \
    VALUE(propagandaLv, PropagandaLv, int, 1) \
    VALUE(propagandaExp, PropagandaExp, int, 0) /* carried */ \
    VALUE(adTimes, AdTimes, int, 0) /* carried */ \
    VALUE(nextSuperVideoTime, NextSuperVideoTime, int, 0) \
    VALUE(nextPropogandaVideoTime, NextPropogandaVideoTime, int, 0) \
    VALUE(offlineTime, OfflineTime, int, 0) /* when the player was last seen */ \
    VALUE(hasManager, HasManager, bool, false) \
    VALUE(offlineShopPeopleCount, OfflineShopPeopleCount, int, 0) \
    VALUE(guideIndex, GuideIndex, int, 0) \
    LIST(specialGuideList, SpecialGuideList, std::vector<int>, std::in_place) \
    LIST(talentLevelDic, TalentLevelDic, IdCounts, std::in_place) /* levelled talents */ \
    LIST(getTalentList, GetTalentList, std::vector<int>, std::in_place) /* one-shot talents */ \
    VALUE(eggCount, EggCount, int, 0) \
    VALUE(eggCountDaily, EggCountDaily, int, 0) \
    LIST(activityCard_ContinuousLoginDates, ActivityCard_ContinuousLoginDates, \
         std::vector<std::string>, std::nullopt) \
    LIST(activityCard_UnLockNewFishCount, ActivityCard_UnLockNewFishCount, NamedCounts, std::nullopt) \
    LIST(activityCard_ExchangedCardIDList, ActivityCard_ExchangedCardIDList, std::vector<int>, std::nullopt) \
    VALUE(activityCard_LastLoginDay, ActivityCard_LastLoginDay, int, 0) /* carried */ \
    VALUE(activityCard_AddOnCount, ActivityCard_AddOnCount, int, 0) /* carried */ \
    VALUE(playerExperience, PlayerExperience, std::int64_t, 0) /* carried */ \
    VALUE(activityCard_TotalGetPayPalCard, ActivityCard_TotalGetPayPalCard, float, 0) /* carried */ \
    VALUE(activityCard_TotalGetGooglePlayCard, ActivityCard_TotalGetGooglePlayCard, float, 0) /* carried */ \
    VALUE(activityCard_TodayWatchAdCount, ActivityCard_TodayWatchAdCount, int, 0) \
    VALUE(activityCard_HasShownRuleUI, ActivityCard_HasShownRuleUI, bool, false) \
    VALUE(activityCard_RedeemedFriendCount, ActivityCard_RedeemedFriendCount, int, 0) \
    VALUE(hasPlayedGoldenEgg, HasPlayedGoldenEgg, bool, false) /* carried */ \
    VALUE(goldenEggCoolDownTimeStamp, GoldenEggCoolDownTimeStamp, int, 0) /* carried */ \
    LIST(openedGoldenEggIndexList, OpenedGoldenEggIndexList, std::vector<int>, std::nullopt) /* carried */ \
    VALUE(newInviteModuleRedeemedFriendCount, NewInviteModuleRedeemedFriendCount, int, 0) \
    LIST(newInviteModuleRedeemedRewardIDList, NewInviteModuleRedeemedRewardIDList, std::vector<int>, std::nullopt) \
    VALUE(getRedBagCount, GetRedBagCount, int, 0) /* carried */ \
    VALUE(redBagCD, RedBagCD, int, 0) /* carried */ \
    VALUE(randomRedBagCD, RandomRedBagCD, int, 0) /* carried */ \
    VALUE(gpCash, GpCash, float, 0) /* Google Play card earnings */ \
    VALUE(ppRewardCount, PpRewardCount, int, 0) /* carried */ \
    VALUE(ppRewardSecond, PpRewardSecond, int, 0) /* carried */ \
    VALUE(tmpRewardValue, TmpRewardValue, float, 0) /* carried */ \
    VALUE(privacyState, PrivacyState, int, 0) /* an E_PrivacyState */ \
    VALUE(isRateUs, IsRateUs, bool, false) /* carried */ \
    VALUE(priceLv, PriceLv, int, 0) \
    VALUE(customerLv, CustomerLv, int, 0) \
    VALUE(speedLv, SpeedLv, int, 0) \
    LIST(customerUnlockList, CustomerUnlockList, std::vector<int>, std::in_place) /* kinds of shopper */ \
    VALUE(isFirstGetPPCard, IsFirstGetPPCard, bool, true) \
    VALUE(propogandaAdCount, PropogandaAdCount, int, 0) \
    VALUE(max_score, Max_score, double, 0) /* carried */ \
    VALUE(exp, Exp, int, 0) \
    VALUE(level, Level, int, 1) \
    VALUE(level_progress, Level_progress, int, 0) /* percent */ \
    VALUE(acc_credit, Acc_credit, int, 0) /* diamonds received in all */ \
    VALUE(coin, Coin, double, 500) \
    VALUE(acc_coin, Acc_coin, double, 0) /* carried */ \
    BIG(_coin, _Coin) /* carried */ \
    BIG(_acc_coin, _Acc_coin) /* carried */ \
    VALUE(date, Date, std::string, "") /* of the last start, "yyyyMMdd" */ \
    VALUE(lastLoginDays, LastLoginDays, int, 0) \
    VALUE(offline_timestamp, Offline_timestamp, int, 0) /* kept by the server */ \
    LIST(life, LifeCounts, NamedCounts, std::in_place) /* task counters, for ever; Life() is taken by Tracked */ \
    LIST(daily, Daily, NamedCounts, std::in_place) /* task counters, today */ \
    LIST(claim_achievements, Claim_achievements, TaskClaims, std::in_place) \
    LIST(claim_dailytasks, Claim_dailytasks, TaskClaims, std::in_place) \
    VALUE(data_ver, Data_ver, std::int64_t, 0) /* rises with every upload */ \
    VALUE(gameStartCount, GameStartCount, int, 0) \
    VALUE(lastRedeemTitleTime, LastRedeemTitleTime, std::int64_t, 0) /* device time */ \
    VALUE(loginGameTodayTimes, LoginGameTodayTimes, int, 0) \
    VALUE(raffleGuide_Game, RaffleGuide_Game, bool, false) \
    VALUE(googlePlayCardID, GooglePlayCardID, int, 0) \
    VALUE(totalGooglePlayCardReward, TotalGooglePlayCardReward, float, 0) \
    VALUE(todayGooglePlayCardRewardCount, TodayGooglePlayCardRewardCount, int, 0) \
    VALUE(specCoinRedeemTimes, SpecCoinRedeemTimes, int, 0) \
    VALUE(talentStamp, TalentStamp, std::string, "") /* which change left the talents as they are; see KeepTalent */ \
    LIST(redemptionsOut, RedemptionsOut, std::vector<RedemptionOut>, std::nullopt) /* one a device; see KeepOut */ \
    LIST(moneyOut, MoneyOut, std::vector<MoneyRequest>, std::nullopt) /* oldest first; see MoneyRequests */ \
    LIST(moneyIds, MoneyIds, MoneyRequestIds, std::nullopt) /* no longer read; see MoneyRequestIds */
// clang-format on

// The keys' names, which are also the ids of their change events.
namespace PreferencesMsg {
#define KEY_NAME(key, ...) inline constexpr char key[] = #key;
SAVE_KEYS(KEY_NAME, KEY_NAME, KEY_NAME)
#undef KEY_NAME
}  // namespace PreferencesMsg

// A copy shares its stores, markets and dishes with the record it came from; go through JSON for a snapshot.
struct Preferences {
#define VALUE_FIELD(key, Property, Type, start) Type key = start;
#define LIST_FIELD(key, Property, Type, start) std::optional<Type> key{start};
#define BIG_FIELD(key, Property) std::string key = "0";
    SAVE_KEYS(VALUE_FIELD, LIST_FIELD, BIG_FIELD)
#undef VALUE_FIELD
#undef LIST_FIELD
#undef BIG_FIELD

    void Fields(JsonFields& visit);
};

}  // namespace ProjectApp
