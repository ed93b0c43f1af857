/*
 * Works out prices and limits of the idle upgrades and places things on the slot grid. An
 * UpgradeTrack holds only member pointers, so one set of methods serves all three upgrades,
 * reading the level from the save and the numbers from the idle table. The position methods share
 * the static `itemSize`, which the last size passed in overwrites.
 */
#include "game/economy/main_screen/MainModel.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicConst.h"
#include "runtime/base/Random.h"
#include "runtime/widgets/Pieces.h"

namespace ProjectApp {
namespace {

// The two slots are opposite corners of the rectangle: slot 9 is the fifth column of the second
// row, so it spans two full rows, while slot 1 leaves the height fixed.
Vec2 RandomPointUpTo(int lastSlot, Vec2 size) {
    const Vec2 first = MainModel::GetPosByIndex(0, size);
    const Vec2 last = MainModel::GetPosByIndex(lastSlot, size);
    return {Random::Range(first.x, last.x), Random::Range(first.y, last.y)};
}

}  // namespace

const UpgradeTrack UpgradeTrack::kCustomer{&PreferencesMgr::CustomerLv, &PreferencesMgr::SetCustomerLv,
                                           &idleVO::clientTime, &idleVO::clientConsume};
const UpgradeTrack UpgradeTrack::kPrice{&PreferencesMgr::PriceLv, &PreferencesMgr::SetPriceLv, &idleVO::coinValue,
                                        &idleVO::coinConsume};
const UpgradeTrack UpgradeTrack::kSpeed{&PreferencesMgr::SpeedLv, &PreferencesMgr::SetSpeedLv, &idleVO::clientSpeed,
                                        &idleVO::speedConsume};

int UpgradeTrack::Level() const {
    return (PreferencesMgr::Instance().*getLevel)();
}

bool UpgradeTrack::IsMax() const {
    const idleVO* top = idleVOModel::Instance().FindLast([this](const idleVO& row) { return row.*bonus != 0; });
    return top && top->id == Level();
}

double UpgradeTrack::NextCost() const {
    const idleVO* row = idleVOModel::Instance().Require(Level());
    // A level without a row gets a price that cannot be paid, so a missing row blocks the
    // purchase.
    return row ? DataRules::GetDoubleNumByUnitArray2(row->*cost) : DataRules::kUnaffordable;
}

// Neither checks the limit nor takes the coins; the caller does both first.
void UpgradeTrack::Raise() const {
    (PreferencesMgr::Instance().*setLevel)(Level() + 1);
}

Vec2 MainModel::GetPosByIndex(int index, Vec2 size) {
    itemSize = size;
    // Slot 7 with a size of 100 by 100 is column 2, row 1: 20 + 2 * 111 + 50 = 292 across and 190
    // + 111 + 50 = 351 down.
    const Vec2 cell(index % BAG_COLUMN, index / BAG_COLUMN);
    return Vec2(offset) + cell * (size + Vec2(OFFSET_X, OFFSET_Y)) + size / 2.f;
}

Vec2 MainModel::GetRandomPos() {
    return LogicConst::isGuiding ? GetPosByIndex(curBagCount) : GetRandomPos(itemSize);
}

Vec2 MainModel::GetRandomPos(Vec2 size) {
    return RandomPointUpTo(1, size);
}

Vec2 MainModel::GetRandomPos2(Vec2 size) {
    return RandomPointUpTo(9, size);
}

int MainModel::GetFreeIndex() const {
    const storeVO* store = curStoreData ? curStoreData->storeVo() : nullptr;
    return store ? DataRules::GetFreeBagIndex(store->type) : -1;
}

std::shared_ptr<BagItem> MainModel::FindBagItem(const SceneObject& object) const {
    for (const auto& [widget, item] : bagItems) {
        const Graph* holder = widget->As<Graph>();
        if (holder && holder->Object() == &object) return item;
    }
    return nullptr;
}

}  // namespace ProjectApp
