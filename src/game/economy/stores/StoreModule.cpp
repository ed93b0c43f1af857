/*
 * Adds to the save whatever the market's level calls for. A new game gets a default market and
 * announces it with UnLockShop, which leads into OnShopDataChange just as a level-up does; a game
 * with saved markets calls that method directly at start. It adds the level's store and the first
 * checkout only where they are missing, so repeated calls don't duplicate them.
 */
#include "game/economy/stores/StoreModule.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/startup/Helpers.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr int kFirstCheckOutId = 1;

void UnlockCustomersOf(int storeId) {
    const newStoreVO* row = newStoreVOModel::Instance().Require(storeId);
    if (!row) return;

    auto& save = PreferencesMgr::Instance();
    std::vector<int>& unlocked = save.CustomerUnlockList();
    // The list can only grow in the loop, so comparing sizes tells whether to save. With 1 and 2
    // unlocked and a row of 2 and 3, only 3 is added and the size goes from 2 to 3.
    const size_t before = unlocked.size();
    for (const int customer : row->unlock) {
        if (!CommonExtention::Contasins(unlocked, customer)) unlocked.push_back(customer);
    }
    if (unlocked.size() > before) save.SaveCustomerUnlockList();
}

void AddStore(int storeId) {
    UnlockCustomersOf(storeId);

    auto& save = PreferencesMgr::Instance();
    // This pointer shares the record in the saved list, so the id set next is saved with it and
    // listeners receive that same record.
    const auto store = save.StoreList().emplace_back(std::make_shared<StoreData>());
    store->id = storeId;
    save.SaveStoreList();
    Send(UICtrlMsg::UnLockStore, store);
    LogicHelp::StatisticState("store", save.StoreList().size());
}

void AddFirstCheckOut(ShopData& shop) {
    const auto checkOut = shop.checkOutList.emplace_back(std::make_shared<CheckOutData>());
    checkOut->id = kFirstCheckOutId;
    PreferencesMgr::Instance().SaveShopList();
    Send(UICtrlMsg::UnlockCheckOut, checkOut);
}

}  // namespace

void StoreUICtrl::AddListener() {
    Listen(CtrlMsg::Game_StartBefore, {this, &StoreUICtrl::OnGameStartBefore});
    Listen(UICtrlMsg::UnLockShop, {this, &StoreUICtrl::OnShopDataChange});
    Listen(UICtrlMsg::ShopLevelUp, {this, &StoreUICtrl::OnShopDataChange});
}

void StoreUICtrl::OnGameStartBefore() {
    auto& save = PreferencesMgr::Instance();
    if (!save.ShopList().empty()) {
        // Repairs a save that lacks its newest store or its first checkout.
        if (const auto shop = LogicHelp::GetCurShopData()) OnShopDataChange(shop);
        return;
    }

    const auto shop = save.ShopList().emplace_back(std::make_shared<ShopData>());
    shop->id = CommonVOStatic::defaultShopId;
    save.SaveShopList();
    Send(UICtrlMsg::UnLockShop, shop);
    // The current market is set after the message, so a handler that runs during the send must use
    // the market in its payload.
    save.SetCurShopId(shop->id);
}

void StoreUICtrl::OnShopDataChange(const Payload& market) {
    ShopData& shop = *market.Get<std::shared_ptr<ShopData>>();
    LogUtil::LogFormat("商店变化：{0}-Lv.{1}", shop.id, shop.lv);
    // A market at level 1 is taken as the furthest one reached, with no comparison against the
    // previous maximum.
    if (shop.lv == 1) PreferencesMgr::Instance().SetMaxShopId(shop.id);

    const shopUpVO* level = LogicHelp::GetShopUpVOByShopAndLv(shop.id, shop.lv);
    // A level may have no row, or name a store that is already owned; neither adds anything.
    if (level && !LogicHelp::HasStore(level->unlock)) AddStore(level->unlock);
    if (shop.checkOutList.empty()) AddFirstCheckOut(shop);
}

}  // namespace ProjectApp
