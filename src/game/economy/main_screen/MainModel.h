// The three idle upgrades, and the slots and containers of the merge area.
#pragma once

#include <deque>
#include <map>

#include "framework/core/ObjectPool.h"
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/DataRules.h"

namespace Runtime {
class Container;
class WidgetPool;
}  // namespace Runtime

namespace ProjectApp {

class BagItem;
class CookingItem;
class PreferencesMgr;

// One idle upgrade: its level in the save, and its two columns of the idle table.
struct UpgradeTrack {
    static const UpgradeTrack kCustomer, kPrice, kSpeed;

    int Level() const;
    // The level is that of the last row with a bonus.
    bool IsMax() const;
    double NextCost() const;
    void Raise() const;

    int (PreferencesMgr::*getLevel)() const;
    void (PreferencesMgr::*setLevel)(int);
    float idleVO::*bonus;
    LargeNumber idleVO::*cost;
};

class MainModel : public BaseModel, public IdleRules {
public:
    static constexpr int BAG_COLUMN = 5, BAG_ROW = 4;
    static constexpr int OFFSET_X = 11, OFFSET_Y = 11;  // The gaps between slots.
    static inline const Vec3 offset{20, 190, 0};        // The corner of the first slot.
    static inline Vec2 itemSize{0, 0};
    static inline Vec2 gh_outPos{0, 0};
    static inline int curBagCount = 0;

    static Handle<MainModel> GetModel() { return Corvel::GetModel<MainModel>(); }

    static bool IsMaxPriceLv() { return UpgradeTrack::kPrice.IsMax(); }
    static bool IsMaxCustomerLv() { return UpgradeTrack::kCustomer.IsMax(); }
    static bool IsMaxSpeedLv() { return UpgradeTrack::kSpeed.IsMax(); }
    static double GetPriceLvConsume() { return UpgradeTrack::kPrice.NextCost(); }
    static double GetCustomerLvConsume() { return UpgradeTrack::kCustomer.NextCost(); }
    static double GetSpeedLvConsume() { return UpgradeTrack::kSpeed.NextCost(); }

    // The centre of a slot. A size that is given becomes `itemSize`.
    static Vec2 GetPosByIndex(int index, Vec2 size);
    static Vec2 GetPosByIndex(int index) { return GetPosByIndex(index, itemSize); }
    static Vec2 GetRandomPos();
    static Vec2 GetRandomPos(Vec2 size);   // Between slots 0 and 1.
    static Vec2 GetRandomPos2(Vec2 size);  // Between slots 0 and 9.

    // The first free slot for the dishes of `curStoreData`, or -1.
    int GetFreeIndex() const;
    // The item whose widget shows that object, or null.
    std::shared_ptr<BagItem> FindBagItem(const SceneObject& object) const;

    int upgradeCount = 0;  // Upgrades bought since the last PayPal card.

    // For the merge area to fill.
    ObjectPool<CookData> cookDataPool;
    Handle<Container> ui;
    std::shared_ptr<WidgetPool> pool;
    std::map<Widget*, std::shared_ptr<BagItem>> bagItems;
    std::vector<std::shared_ptr<BagItem>> bagItemList;
    std::vector<std::shared_ptr<CookingItem>> cookingItemList;
    std::deque<std::shared_ptr<CookingItem>> cookingPool;
    std::shared_ptr<StoreData> curStoreData;
};

}  // namespace ProjectApp
