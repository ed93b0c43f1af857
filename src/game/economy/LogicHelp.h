// The game's rules and the small services that its screens share. It holds no state: every rule reads the tables and
// the save at the moment of the call. The rules that saved records need themselves are in its base, DataRules.
#pragma once

#include "game/data/DataRules.h"
#include "game/economy/LogicConst.h"
#include "game/rewards/RewardRequests.h"
#include "runtime/tween/Tween.h"

namespace Runtime {
class Graph;
class Material;
class Skeleton;
class Texture;
}  // namespace Runtime

namespace ProjectApp {

// The limit and the costs of anything that has levels.
struct DevelopProperty {
    Delegate<bool(int)> MaxLevelFunc;
    Delegate<double(int)> LevelUpCostFunc;

    bool IsMaxLevel(int Lv) const { return MaxLevelFunc(Lv); }
    double LevelUpCost(int Lv) const { return LevelUpCostFunc(Lv); }
};

// A lookup that misses gives null, or an empty text.
class LogicHelp : public DataRules {
public:
    // The points of the world that the guide can show.
    enum class E_WorldPos {
        MeatStore,
        BillBoard,
        CheckOut,
        OrderTruck,
        ATM,
        ShopEntrance,
        FishStore,
        PeopleBus,
        FastFactory,
    };
    // The opening level of a feature that no level opens.
    static constexpr int kNeverOpens = 999;

    // Talents
    static int GetTalentLevelByVo(const TalentVO& vo);
    static bool IsMaxTalentLevel(E_TalentType type, int storeId = 0);
    // There is nothing more to gain from it, for now.
    static bool IsFullTalent(const TalentVO& vo);
    // Grants it, or its next level, and gives what TakeBackTalent needs to take exactly this grant back, in this run
    // or a later one.
    static JsonValue GetTalent(const TalentVO& vo);
    static void TakeBackTalent(const JsonValue& grant);
    // Keeps such a grant, as the device's save has it, in a save that the device takes in place of its own while the
    // grant's charge is out (MoneyRequests::OnKept).
    // What of the grant stands in the taken save is written back into `grant`.
    static void KeepTalent(const Preferences& device, Preferences& taken, JsonValue& grant);

    // Markets, stores and checkouts
    static std::shared_ptr<ShopData> GetCurShopData();
    static std::shared_ptr<ShopData> GetMaxShopData();
    // The live list. Throws when no market is saved.
    static RecordList<CheckOutData>& GetCurCheckOutList();
    static const shopUpVO* GetShopUpVOByShopAndLv(int shopId, int lv);
    static const shopVO* GetShopVoByStoreId(int storeId);
    static bool HasStore(int id);
    // The saved stores of the market being played, in saved order.
    static RecordList<StoreData> GetCurShopStores();
    // The coins cover a checkout's next level, or the next checkout.
    static bool IsCheckOutRed();
    static double GetProfitByStore(int storeId);
    static float GetNpcCountPerSecond();
    static float GetNpcCreateSpeed();  // Seconds between shoppers.

    // Features that player levels open
    static bool IsFunctionOpen(E_Function func);
    static int GetFunctionOpenLevel(E_Function func);

    // Numbers. Both ends of a range can be drawn.
    static std::string GetTwoPointCurrencyStr(double currencyNum);
    static float GetDecimalNum(double num, int decCount);  // Cut, not rounded.
    static float GetRandomByArray(const Floats& arr);
    static int GetRandomByArray(const Ints& arr);
    static bool GetResultByChance(float chance);

    // Dishes and the merge area
    static int GetCookCheckOutLvByCookId(int cookId);
    static RecordList<BagData> GetBagDatasByStoreId(int storeId);
    static bool IsEnoughBagData(int id, int lv, int count);
    static bool IsCookUpSale(int /*id*/) { return true; }
    // Below zero when x goes on sale before y.
    static int SortBagData(const BagData& x, const BagData& y);
    // The first to go on sale in the store that the store window shows.
    static std::shared_ptr<BagData> GetQuickUpSaleData();
    // Takes all of them or, when there are too few, none.
    static void ConsumeBagData(int id, int lv, int count);
    static void GoToBagByCook(int cookId, Vec3 worldPos);
    static void GoToBagByStoreId(int storeId);

    // Adverts. The answer is true for a video that was watched to its end.
    static void WatchVideo(Delegate<void(bool)> action);
    static void WatchVideoSucceed(Action action);

    // Reward popups
    static void GetGpCard(float value, Action action, bool isWatchVideo);
    static void GetPpCard(float value, const BaseVO* vo, std::string keyString, bool isWatchVideo);
    static bool IsGpCard();
    static void ShowGpCongratulation(Action onfinish);

    // Changes the diamonds by `cost`, citing the Common row of that static key. False when the request was not sent.
    static bool SaveCommonDiamond(int cost, std::string_view id);
    // Fly-ins, which run `action` exactly once as they land. The coin slot holds the Google Play card's dollars.
    static void ShowCoinAnim(Action action, double offset);
    static void ShowDiadmondAnim(Action action, double offset, DiamondPayout pays);

    // On unscaled time. `times` may be Tween::kForever.
    static Tween DelayCall(float time, Action callback);
    static Tween LoopDelayCall(float duration, Action callback, int times);

    // Places for the guide. World points are zero while there is no world.
    static void SetPosDic(const std::string& key, Vec3 position) { LogicConst::dicPos[key] = position; }
    static void SetPosDic(const std::string& key, Vec2 position) { SetPosDic(key, Vec3(position, 0)); }
    static Vec3 GetGuideWorldPosByType(E_WorldPos type);
    static Vec3 GetGuideWorldPosByName(std::string_view name);
    static Vec2 GetLogicPos(const Widget& widget);

    // Presentation
    static std::shared_ptr<Texture> GetNTexture(const std::string& path);
    static Color GetColorByHtml(std::string_view html);  // White for a text that is no colour.
    // For a figure such as Skeleton/spark. The graph destroys it when it is disposed.
    static void ShowSkeletonAnim(Graph& graph, SceneObject& figure);
    // Plays Skeleton/spark there.
    static void ShowSpark(Graph& graph);
    static void SetAnim(Skeleton& skeleton, std::string_view animName, bool isLoop);
    static Vec2 BezierCurve(Vec2 from, Vec2 to, Vec2 center, float t);
    static void SetShaderProgress(Material* material, float progress);

    // Resource paths
    static std::string GetNoDishIconPathById(int cookId);
    static std::string GetBoxIconPathById(int cookId);
    static std::string GetCookIconPathByIdAndLv(int id, int lv);
    static std::string GetNumIconPathByNum(int num);
    static std::string GetIconPathByTalentVo(const TalentVO& vo);
    static std::string GetStoreIconPath(std::string_view id, int iconIndex);
    static std::string GetStoreIconPath(int id, int iconIndex);
};

}  // namespace ProjectApp
