/*
 * Holds the rules of the saved dishes, stores, checkouts and markets: what merging, selling and
 * levelling do, and what they cost or earn. Prices, times and limits are worked out from table
 * rows and the levels in the record, with talents and buffs on top where they apply. A dish moves
 * between the merge area and a shelf by being copied into a new record while the old one leaves
 * its list. The lists, coins and experience belong to PreferencesMgr, and changes are announced to
 * the UI by messages.
 */
#include "game/data/SavedRecords.h"

#include "framework/core/LogUtil.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/DataRules.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "runtime/widgets/Widget.h"

namespace ProjectApp {
namespace {

constexpr int kFirstRewardLevel = 5;
constexpr int kSecondRewardLevel = 10;

PreferencesMgr& Saved() {
    return PreferencesMgr::Instance();
}

// Levels come from the save, where they can be anything.
int Plus(int level, int offset) {
    // Added as double and then clamped, so a level at the int limit plus 1 stays at the limit.
    return SaturateCast<int>(static_cast<double>(level) + offset);
}

// One cell of a row that ought to be there; zero when it is not.
template <class Table, class Row, class T>
T Cell(int id, T Row::*column) {
    const Row* row = Table::Instance().Require(id);
    return row ? row->*column : T();
}

// The cost of going on from `level`, out of a row that lists one for each level.
template <class Table>
double CostFromLevel(int storeId, int level) {
    const auto* row = Table::Instance().Require(storeId);
    // The list starts with the cost of leaving level 1, so level 3 reads entry 2. A level without
    // an entry gives kUnaffordable.
    const auto* cost = row ? ElementOf(*row, row->cost, Plus(level, -1)) : nullptr;
    return cost ? *cost : DataRules::kUnaffordable;
}

// The row of the next level holds the price and the store's row the factor that scales it. kNone
// means that there is no further level to buy; kUnaffordable means that the store's own row is
// missing.
double NextDevelopCost(const StoreData& store, int level, LargeNumber storeDevelopVO::*cost, float storeVO::*factor) {
    const storeDevelopVO* next = storeDevelopVOModel::Instance().GetVO(Plus(level, 1));
    if (!next || (next->*cost).empty()) return StoreData::kNone;
    const storeVO* row = store.storeVo();
    return row ? DataRules::GetDoubleNumByUnitArray2(next->*cost) * row->*factor : DataRules::kUnaffordable;
}

// Positions count from 0. The result is 0 when the store has no dish there.
int DishAt(const StoreData& store, int position) {
    const storeVO* row = store.storeVo();
    const int* dish = row ? ElementOf(*row, row->unlocks, position) : nullptr;
    return dish ? *dish : 0;
}

// Level 1 takes productSpeed alone and each further level adds addTime: 10 and 2 give 14 seconds
// at level 3.
float BatchSeconds(const foodVO& food, int lv) {
    return food.productSpeed + food.addTime * (lv - 1.0f);
}

template <class Test>
int CountOnShelves(Test test) {
    int count = 0;
    for (const auto& store : Saved().StoreList()) count += std::ranges::count_if(store->saleList, test);
    return count;
}

// Copies only what makes up the dish. The slot index and the cooking time stay those of the target
// record.
template <class To, class From>
void CopyDish(To& to, const From& from) {
    to.id = from.id;
    to.lv = from.lv;
    to.strengthLv = from.strengthLv;
}

// A move changes both lists, so both are queued for saving before the views are told.
void PublishShelfMove() {
    Saved().SaveBagDataList();
    Saved().SaveStoreList();
    Send(UICtrlMsg::RefreshBagData);
    Send(UICtrlMsg::RefreshStoreSaleList);
}

void CountTopDish(const BagData& mergedAway) {
    TaskCounters::SaveTask("Get_N_10_Cook", 1);
    const auto isTop = [](const auto& dish) { return dish->lv == kSecondRewardLevel; };
    // The dish being merged away is still in the bag here. Leaving it out by its address gives the
    // count as it will be after the merge.
    const auto staysTop = [&](const auto& dish) { return dish.get() != &mergedAway && isTop(dish); };
    DataRules::StatisticState("commodity_lv_10",
                              std::ranges::count_if(Saved().BagDataList(), staysTop) + CountOnShelves(isTop));
}

// Gives the rewards of levels 5 and 10 once per dish id. The flags live in the dish's own record,
// so a second item that reaches the level, or a merge that adds only strength, gets nothing more.
void GrantLevelReward(const std::shared_ptr<BagData>& item) {
    if (item->lv != kFirstRewardLevel && item->lv != kSecondRewardLevel) return;
    const auto dish = FindById(Saved().CookDataList(), item->id);
    if (!dish) return;
    bool& isGranted = item->lv == kFirstRewardLevel ? dish->firstReward : dish->secondReward;
    if (isGranted) return;

    // Marked before the message goes out, so a listener already finds the reward taken.
    isGranted = true;
    Saved().SaveCookDataList();
    Send(UICtrlMsg::CookLevelReward, item);
}

}  // namespace

// Merge area

void BagData::Combine(std::shared_ptr<BagData> data) {
    // Merges `data` into this item. The pointer is taken by value, which keeps the other item
    // alive after it has left the bag list.
    if (id != data->id) return LogUtil::LogError("id is not equal!!");

    const auto self = shared_from_this();
    if (DataRules::IsBagMaxLv(*data)) {
        // A dish at its top level gains strength instead: 2 merged with 3 gives 2 + 3 + 1 = 6,
        // while lv stays as it is.
        strengthLv = Plus(strengthLv, Plus(data->strengthLv, 1));
        Send(UICtrlMsg::StrengthCombine, self);
    } else {
        lv = Plus(lv, 1);
        if (lv == kSecondRewardLevel) CountTopDish(*data);
    }
    std::erase(Saved().BagDataList(), data);
    GrantLevelReward(self);

    const Ints& experience = CommonVOStatic::magerExe;
    // With an empty list the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (experience.empty()) return;
    // Read after the level has risen, so the first entry belongs to a merge that made level 2 and
    // level 5 reads entry 3. Levels past the end earn the last entry.
    Saved().SetExp(Plus(Saved().Exp(), experience[std::clamp<int>(Plus(lv, -2), 0, experience.size() - 1)]));
}

void BagData::SetByStoreItemData(const StoreShelvesData& data) {
    CopyDish(*this, data);
}

void BagData::Trash() {
    std::erase(Saved().BagDataList(), shared_from_this());
    Send(UICtrlMsg::RefreshBagData);
}

// Shelf entries

void StoreShelvesData::SetByBagData(const BagData& data) {
    CopyDish(*this, data);
}

void StoreShelvesData::OffSale() {
    // The store is looked up by the dish, and it does the move. Nothing happens when no store is
    // found.
    if (const auto store = DataRules::GetStoreDataByCookId(id)) store->OffSale(shared_from_this());
}

// The share of the current batch that is done: 3 seconds of a 12-second batch give 0.25. It is not
// capped at 1 here.
float StoreShelvesData::GetProgress() const {
    const foodVO* food = foodVOModel::Instance().Require(id);
    return food ? duration / BatchSeconds(*food, lv) : 0;
}

// Stores

const storeVO* StoreData::storeVo() const {
    return storeVOModel::Instance().Require(id);
}

// The need of the current level times the store's ratio. If either row is missing this is 0, and
// AddExp then holds the experience at 0.
int StoreData::FullExp() const {
    const float needExp = Cell<newStoreDevelopVOModel>(lv, &newStoreDevelopVO::needExp);
    return SaturateCast<int>(needExp * Cell<newStoreVOModel>(id, &newStoreVO::expRatio));
}

bool StoreData::IsMaxLevel() const {
    return lv >= newStoreDevelopVOModel::Instance().GetLastVOId();
}

void StoreData::AddExp(int amount) {
    // Experience stops at the full bar and the surplus is dropped: 90 + 30 with a bar of 100 gives
    // 100. The level does not rise here; that takes a call of AddLevel.
    exp = std::max(0, std::min(Plus(exp, amount), FullExp()));
}

void StoreData::AddLevel() {
    if (IsMaxLevel()) return;
    exp = 0;
    ++lv;
    Send(UICtrlMsg::StoreLevelUp, shared_from_this());
}

double StoreData::ProductPrice() const {
    const newStoreVO* row = newStoreVOModel::Instance().Require(id);
    // The price is a number with its unit, so a cell without a second element counts as no price.
    if (!row || !ElementOf(*row, row->shopValue, 1)) return 0;
    // The bonuses are added before they multiply the base: 0.5 per level at level 4 and a
    // PriceValue of 1 give 2 + 1 + 1 = 4 times the price.
    const float factor = row->shopLevelValue * lv + 1 + IdleRules::PriceValue();
    return DataRules::GetDoubleNumByUnitArray2(row->shopValue) * factor;
}

float StoreData::BuyTimeRatio() const {
    return Cell<newStoreVOModel>(id, &newStoreVO::shopTimeRatio);
}

float StoreData::GetBalanceTime(float originTime) const {
    // The store's ratio lengthens the time and the speed bonus divides it: 10 seconds with 0.2 and
    // 1 give 1.2 * 10 / 2 = 6.
    return (1 + BuyTimeRatio()) * originTime / (1 + IdleRules::SpeedValue());
}

// Follows the store's level, not waiterLv.
int StoreData::GetWaiterCount() const {
    return Cell<newStoreDevelopVOModel>(lv, &newStoreDevelopVO::waiterCoent);
}

float StoreData::GetWaiterBalanceRatio() const {
    return Cell<storeDevelopVOModel>(balanceLv, &storeDevelopVO::shopSpeed);
}

float StoreData::GetBalanceTime() const {
    return BuffState::Current().isQuickBuyBuff ? 0 : BalanceTimeWithoutBuff();
}

float StoreData::BalanceTimeWithoutBuff() const {
    const float talent = DataRules::GetTalentRatio(E_TalentType::StoreBalance);
    // Both bonuses share one divisor, so they add up instead of multiplying: 6 seconds with 0.5
    // and 0.5 give 3.
    return Cell<storeVOModel>(id, &storeVO::speed) / (1 + GetWaiterBalanceRatio() + talent);
}

// Adds up, over the shelves, the seconds that one portion takes: a batch of 4 in 12 seconds adds
// 3. Shelves whose dish has no row, or whose batch is empty, add nothing.
float StoreData::GetUpSaleCookTime() const {
    float seconds = 0;
    for (const auto& shelf : saleList) {
        const foodVO* food = foodVOModel::Instance().Require(shelf->id);
        if (!food) continue;
        const float batch = food->outputNum + (shelf->lv - 1.0) * food->addOutput +
                            static_cast<double>(shelf->strengthLv) * food->strengthOutput;
        if (batch != 0) seconds += BatchSeconds(*food, shelf->lv) / batch;
    }
    return seconds;
}

// With 3 seconds of cooking, a guestBuyRatio of 2 and 2 waiters this is 60 / 6 * 2 = 20 guests.
// Empty shelves give 0 instead of a division by zero.
float StoreData::OneMinueGuestCount() const {
    const float seconds = GetUpSaleCookTime() * CommonVOStatic::guestBuyRatio;
    return seconds == 0 ? 0 : 60 / seconds * GetWaiterCount();
}

double StoreData::GetOneMiniueProfit() const {
    // Instant service has no finite rate, so the figure stays what it is without the quick-buy buff.
    const float seconds = BalanceTimeWithoutBuff();
    if (seconds == 0) return 0;

    double profit = 0;
    for (const auto& shelf : saleList) {
        // A shelf that earns 5 a guest, with 2 waiters and 30 seconds a guest, adds 5 * 2 * 60 /
        // 30 = 20.
        profit += DataRules::GetProfitByShelvesData(*shelf) * GetWaiterCount() * 60.0 / seconds;
    }
    return profit * (BuffState::GuestBalanceRatio(true) + 1 + DataRules::GetTalentRatio(E_TalentType::CheckOutProfit));
}

void StoreData::SetGuestCount(int count) {
    // The new count is stored before the message, which goes out only when the value has changed.
    if (std::exchange(guestCount_, count) != count) Send(UICtrlMsg::StoreGuestCountChange, shared_from_this());
}

// Dishes that have no shelf here are passed over. The view is refreshed once, after the last mark.
void StoreData::MarkShelves(const CookManifest& dishes, bool isShoping) {
    for (const auto& [dish, count] : dishes) {
        if (const auto shelf = FindById(saleList, dish)) shelf->isShoping = isShoping;
    }
    Send(UICtrlMsg::RefreshStoreSaleList);
}

double StoreData::GetLevelUpCost() const {
    const float talent = DataRules::GetTalentRatio(E_TalentType::Manager, id, DataRules::kManagerCostLine);
    // The talent divides the cost, so a ratio of 0.25 turns 100 into 80.
    return CostFromLevel<foodLevelVOModel>(id, lv) / (1 + talent);
}

double StoreData::GetLevelUpWaiterCost() const {
    return CostFromLevel<upWaiterVOModel>(id, waiterLv);
}

// The cost row has one entry per waiter level, so its length is the limit; without a row it is 0.
int StoreData::GetMaxWaiterCount() const {
    return Cell<upWaiterVOModel>(id, &upWaiterVO::cost).size();
}

double StoreData::GetLevelUpGridCost() const {
    return NextDevelopCost(*this, gridLv, &storeDevelopVO::latticeConsume, &storeVO::lattice);
}

int StoreData::GetGridCount() const {
    return Cell<storeDevelopVOModel>(gridLv, &storeDevelopVO::lattice);
}

int StoreData::GetMaxGridCount() const {
    // Rows past the last grid level have 0 in this column, so the last row that is not 0 holds the
    // limit.
    const auto* top = storeDevelopVOModel::Instance().FindLast([](const auto& row) { return row.lattice != 0; });
    return top ? top->lattice : 0;
}

double StoreData::GetLevelUpBalanceCost() const {
    return NextDevelopCost(*this, balanceLv, &storeDevelopVO::shopSpeedConsume, &storeVO::guestRatio);
}

bool StoreData::IsMaxBalanceLv() const {
    const auto* top = storeDevelopVOModel::Instance().FindLast([](const auto& row) { return row.shopSpeed != 0; });
    // With no balance level in the table at all, the store counts as being at the top.
    return !top || balanceLv == top->id;
}

// Maps each dish to the store level at which its own levels end, as a running total in unlock
// order: maximums of 10, 15 and 20 give 10, 25 and 45. Built at the first call and kept, so the
// store's id must be set before that.
const OrderedMap<int, int>& StoreData::MaxLevelDic() const {
    if (!maxLevelDic_.empty()) return maxLevelDic_;
    int level = 0;
    for (const int dish : Cell<storeVOModel>(id, &storeVO::unlocks)) {
        level = Plus(level, Cell<foodVOModel>(dish, &foodVO::levelMax));
        maxLevelDic_[dish] = level;
    }
    return maxLevelDic_;
}

int StoreData::GetCurLvByCookId(int cookId) const {
    const int* lastLevel = MaxLevelDic().Find(cookId);
    // Takes off the levels that belonged to earlier dishes. With totals of 10 and 25, store level
    // 12 puts the second dish at 12 + 15 - 25 = 2. A dish that the store has not reached yet gets
    // 0 or less.
    if (lastLevel) return SaturateCast<int>(double(lv) + Cell<foodVOModel>(cookId, &foodVO::levelMax) - *lastLevel);
    LogUtil::LogErrorFormat("[StoreData]Store {0} does not sell dish {1}", id, cookId);
    return 0;
}

int StoreData::GetCurCookMaxLv() const {
    return MaxLevelDic().GetOr(GetCurCookId());
}

double StoreData::GetCookSellPrice(int cookId) const {
    const int level = GetCurLvByCookId(cookId);
    // An unknown dish is logged by the level lookup above and then costs 0.
    return MaxLevelDic().Contains(cookId) ? DataRules::GetDishPrice(cookId, level, id) : 0;
}

int StoreData::GetCurCook() const {
    // Store level 1 stands for the first dish, at position 0, which puts the next one at position
    // `lv`.
    return DishAt(*this, Plus(lv, -1));
}

int StoreData::GetNextCook() const {
    return DishAt(*this, lv);
}

int StoreData::GetFreeIndex() const {
    const int slots = GetGridCount();
    // Checked by number first, so a saved shelf whose index lies outside the grid still takes up
    // room.
    if (std::ssize(saleList) >= slots) return kNone;
    // The lowest gap wins: with slots 0, 1 and 3 taken, 2 is returned.
    for (int slot = 0; slot < slots; ++slot) {
        if (std::ranges::none_of(saleList, [=](const auto& shelf) { return shelf->index == slot; })) return slot;
    }
    return kNone;
}

// Gives the new shelf entry, or null when the store is full. An index passed in is used as it is,
// so it must be a free slot.
std::shared_ptr<StoreShelvesData> StoreData::UpSale(std::shared_ptr<BagData> data, int index) {
    if (index == kNone) index = GetFreeIndex();
    if (index == kNone) {
        DataRules::ShowSimpleTips("Store has no empty place!!");
        return nullptr;
    }
    DataRules::StatisticEvent("store_sale");
    DataRules::StatisticState("commodity_on_sale", CountOnShelves([](const auto&) { return true; }));

    // `data` is a copy of the pointer, so the dish can still be read below after it has left the
    // bag.
    std::erase(Saved().BagDataList(), data);
    const auto shelf = saleList.emplace_back(std::make_shared<StoreShelvesData>());
    shelf->index = index;
    shelf->SetByBagData(*data);
    PublishShelfMove();

    if (const auto dish = FindById(Saved().CookDataList(), data->id)) {
        dish->isRed = false;
        Send(UICtrlMsg::RefreshCookRedPoint, dish);
    }
    Send(UICtrlMsg::UpSaleSucceed);
    AudioMgr::Instance().PlayDynamicEffect("up");
    return shelf;
}

void StoreData::OffSale(std::shared_ptr<StoreShelvesData> data, const Widget* from) {
    const int type = DataRules::GetTypeByCookId(data->id);
    // Tested before anything is removed, so a full bag leaves the dish on its shelf.
    if (DataRules::IsBagFull(type)) return DataRules::ShowSimpleTips("This Kind Of Bag Is Full,Clean Your Bag First!!");
    // Only an entry that was really on a shelf of this store becomes a bag item, so a repeated
    // call cannot duplicate the dish.
    if (std::erase(saleList, data) == 0) {
        return DataRules::ShowSimpleTips(Format("删除不存在的data ID:{0} lv:{1}", data->id, data->lv));
    }

    const auto item = std::make_shared<BagData>();
    item->index = DataRules::GetFreeBagIndex(type);
    item->SetByStoreItemData(*data);
    if (from) item->fromPos = from->CenterOnScreen();
    AudioMgr::Instance().PlayDynamicEffect("down");
    Saved().BagDataList().push_back(item);
    PublishShelfMove();
}

// Checkouts

const CheckoutVO* CheckOutData::vo() const {
    return CheckoutVOModel::Instance().Require(id);
}

void CheckOutData::SetGuestCount(int count) {
    if (std::exchange(guestCount_, count) != count) Send(UICtrlMsg::CheckOutGuestCountChange, shared_from_this());
}

// The result is the seconds per guest, so lower is faster: 8 with 0.25 a level at level 4 and no
// talent gives 8 / 2 = 4. It is 0 under the quick-balance buff, if `useBuff` asks for it, and
// without a row.
float CheckOutData::GetRecieveSpeed(bool useBuff) const {
    const CheckoutVO* row = vo();
    if (!row || (useBuff && BuffState::Current().isQuickBalanceBuff)) return 0;
    return row->initialSped / (DataRules::GetTalentRatio(E_TalentType::CheckOutSpeed) + row->upSped * lv + 1);
}

float CheckOutData::GetRecievePeopleCount() const {
    // Asked for without the buff, whose 0 would turn the rate into 0. At 4 seconds a guest the
    // rate is 0.25 a second.
    const float seconds = GetRecieveSpeed(false);
    return seconds == 0 ? 0 : 1 / seconds;
}

// Pays the coins into the save at each call, so it must run once per payment and not to preview
// one. The amount comes from all stores' shelves and doubles while SuperSecond is not 0.
double CheckOutData::GetBalanceMoney(const CookManifest&) const {
    const double pay = DataRules::GetAllStoreUpsaleProfit() * (BuffState::SuperSecond() != 0 ? 2 : 1);
    Saved().SetCoin(Saved().Coin() + pay);
    AudioMgr::Instance().PlayDynamicEffect("money");
    return pay;
}

double CheckOutData::GetUnlockCost() const {
    const CheckoutVO* row = vo();
    return row ? DataRules::GetDoubleNumByUnitArray2(row->unlock) : DataRules::kUnaffordable;
}

bool CheckOutData::CanUnlcok() const {
    return Saved().Coin() >= GetUnlockCost();
}

double CheckOutData::GetLevelUpCost() const {
    const CheckoutVO* row = vo();
    const storeDevelopVO* next = storeDevelopVOModel::Instance().Require(Plus(lv, 1));
    if (!row || !next) return DataRules::kUnaffordable;
    const float talent = DataRules::GetTalentRatio(E_TalentType::CheckOutConsume);
    // The price stands in the row of the level to be reached: 1000 with an upRatio of 2 and a
    // talent of 0.25 costs 2000 / 1.25 = 1600.
    return DataRules::GetDoubleNumByUnitArray2(next->cashier) * row->upRatio / (1 + talent);
}

bool CheckOutData::IsMaxLv() const {
    // A missing row reads as a maximum of 0, so such a checkout cannot be levelled.
    return lv >= Cell<CheckoutVOModel>(id, &CheckoutVO::levelMax);
}

bool CheckOutData::CanLevelUp() const {
    // The maximum is tested first, so no cost is looked up for a checkout that is done.
    return !IsMaxLv() && Saved().Coin() >= GetLevelUpCost();
}

// Markets

int ShopData::GetShopLvId() const {
    return DataRules::GetShopLevelUpIdByShopIdAndLv(id, lv);
}

const MarketModelVO* ShopData::GetModelVo() const {
    // Model rows go by the id that market and level make together, so the model can change with
    // `lv`.
    return MarketModelVOModel::Instance().Require(GetShopLvId());
}

bool ShopData::IsMaxLv() const {
    return lv == DataRules::GetShopMaxLv(id);
}

}  // namespace ProjectApp
