// The records inside the save (markets, stores, checkouts, dishes) and the rules they carry.
//
// The save, the windows and the world share them by identity: make them with make_shared, and expect a
// shared_ptr as the parameter of a message about one. Saving a change is up to the caller, unless a rule says
// otherwise. A rule whose table row or cell is missing logs an error and refuses: a cost is then infinite, anything
// else 0.
#pragma once

#include <memory>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Json.h"
#include "runtime/base/Math.h"

namespace Runtime {
class Widget;
}

namespace ProjectApp {

struct CheckoutVO;
struct MarketModelVO;
struct StoreShelvesData;
struct storeVO;

template <class Record>
using RecordList = std::vector<std::shared_ptr<Record>>;

// The first record with that id, or null.
template <class Record>
std::shared_ptr<Record> FindById(const RecordList<Record>& records, int id) {
    for (const auto& record : records) {
        if (record->id == id) return record;
    }
    return nullptr;
}

// How many of each dish a shopper wants or has bought.
using CookManifest = OrderedMap<int, int>;

// A kind of dish.
struct CookData {
    int id = 0;
    bool isUnlock = false;
    bool firstReward = false;   // The level 5 reward has been granted.
    bool secondReward = false;  // The level 10 reward has been granted.
    JSON_FIELDS(id, isUnlock, firstReward, secondReward)

    bool isRed = false;
};

// A dish being cooked for the merge area.
struct CookingData {
    int id = 0;
    int lv = 0;
    int index = 0;       // The slot it will take.
    float duration = 0;  // Seconds cooked so far.
    JSON_FIELDS(id, lv, index, duration)

    bool isShowing = false;
    float progress = 0;
    Vec2 pos{0, 0};
    bool canShow = false;
};

// A dish in the merge area.
struct BagData : std::enable_shared_from_this<BagData> {
    int id = 0;
    int lv = 0;
    int strengthLv = 0;  // Raised by merging at the dish's highest level.
    int index = 0;       // Its slot.
    JSON_FIELDS(id, lv, strengthLv, index)

    Vec2 fromPos{0, 0};  // Where on the screen it flies in from.

    // Merges `data` into this one, and takes it out of the merge area.
    void Combine(std::shared_ptr<BagData> data);
    void SetByStoreItemData(const StoreShelvesData& data);
    void Trash();
};

// A dish on a store's shelf.
struct StoreShelvesData : std::enable_shared_from_this<StoreShelvesData> {
    int id = 0;
    int lv = 0;
    int strengthLv = 0;
    float duration = 0;  // Seconds of production so far.
    int index = 0;       // Its slot.
    JSON_FIELDS(id, lv, strengthLv, duration, index)

    bool isShoping = false;

    void SetByBagData(const BagData& data);
    void OffSale();
    float GetProgress() const;
};

struct StoreData : std::enable_shared_from_this<StoreData> {
    // As a slot: whichever is free. As a cost: the track has no further level.
    static constexpr int kNone = -1;

    int id = 0;
    int lv = 1;
    int waiterLv = 1;
    int gridLv = 1;  // Shelf level.
    RecordList<StoreShelvesData> saleList;
    int exp = 0;
    int balanceLv = 1;  // Service level.
    JSON_FIELDS(id, lv, waiterLv, gridLv, saleList, exp, balanceLv)

    const storeVO* storeVo() const;

    // Experience and level
    int FullExp() const;
    bool IsFullExp() const { return exp >= FullExp(); }
    bool IsMaxLevel() const;
    void AddExp(int amount);
    void AddLevel();

    // What this store adds to every shopper's payment.
    double ProductPrice() const;
    float BuyTimeRatio() const;
    // Seconds to serve a shopper whose own time is `originTime`.
    float GetBalanceTime(float originTime) const;
    int GetWaiterCount() const;

    // The figures of the store windows, which go by the shelves
    float GetWaiterBalanceRatio() const;
    float GetBalanceTime() const;
    float GetUpSaleCookTime() const;
    float OneMinueGuestCount() const;
    double GetOneMiniueProfit() const;

    // Shoppers in its queue
    int GuestCount() const { return guestCount_; }
    void SetGuestCount(int count);
    void ComeGuest() {}
    void BeginBuy(const CookManifest& cookIdDic) { MarkShelves(cookIdDic, true); }
    void FinishBuy(const CookManifest& cookIdDic) { MarkShelves(cookIdDic, false); }

    // Upgrades
    double GetLevelUpCost() const;
    double GetLevelUpWaiterCost() const;
    int GetMaxWaiterCount() const;
    bool IsMaxWaiterLv() const { return waiterLv == GetMaxWaiterCount(); }
    double GetLevelUpGridCost() const;
    int GetGridCount() const;
    int GetMaxGridCount() const;
    double GetLevelUpBalanceCost() const;
    bool IsMaxBalanceLv() const;

    // Its dishes. MaxLevelDic gives the store level at which each one ends.
    const OrderedMap<int, int>& MaxLevelDic() const;
    void SetMaxLevelDic(OrderedMap<int, int> levels) { maxLevelDic_ = std::move(levels); }
    int GetCurLvByCookId(int cookId) const;
    int GetCurCookMaxLv() const;
    double GetCookSellPrice(int cookId) const;
    double GetCookSellPrice() const { return GetCookSellPrice(GetCurCookId()); }
    int GetCookIndex() const { return lv; }
    int GetCurCook() const;
    int GetCurCookId() const { return GetNextCook(); }
    int GetNextCook() const;

    // Shelves. UpSale and OffSale save the merge area and the stores themselves.
    int GetFreeIndex() const;
    bool IsFull() const { return GetFreeIndex() == kNone; }
    // Null when the store is full.
    std::shared_ptr<StoreShelvesData> UpSale(std::shared_ptr<BagData> data, int index = kNone);
    // The dish flies into the merge area from the centre of `from`.
    void OffSale(std::shared_ptr<StoreShelvesData> data, const Widget* from = nullptr);

private:
    float BalanceTimeWithoutBuff() const;
    void MarkShelves(const CookManifest& dishes, bool isShoping);

    int guestCount_ = 0;
    mutable OrderedMap<int, int> maxLevelDic_;
};

struct CheckOutData : std::enable_shared_from_this<CheckOutData> {
    int id = 0;
    int lv = 0;
    JSON_FIELDS(id, lv)

    const CheckoutVO* vo() const;

    // Shoppers in its queue.
    int GuestCount() const { return guestCount_; }
    void SetGuestCount(int count);

    // Seconds to settle one shopper.
    float GetRecieveSpeed(bool useBuff) const;
    // Shoppers per second.
    float GetRecievePeopleCount() const;
    // Settles a shopper and gives the coins paid, which are the same whatever it bought.
    double GetBalanceMoney(const CookManifest& basket) const;

    double GetUnlockCost() const;
    bool CanUnlcok() const;
    double GetLevelUpCost() const;
    bool IsMaxLv() const;
    bool CanLevelUp() const;

private:
    int guestCount_ = 0;
};

// A market.
struct ShopData {
    int id = 0;
    int lv = 1;
    RecordList<CheckOutData> checkOutList;
    JSON_FIELDS(id, lv, checkOutList)

    // The row of its level in the shopUp and MarketModel tables.
    int GetShopLvId() const;
    const MarketModelVO* GetModelVo() const;
    bool IsMaxLv() const;
};

}  // namespace ProjectApp
