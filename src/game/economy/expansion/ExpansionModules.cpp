/*
 * Tells the rest of the game when the market's next level can be bought, and opens the windows
 * that follow a purchase. From Game_Start on, each coin change and each market level-up recomputes
 * that answer, which goes to LogicConst and out as a message.
 */
#include "game/economy/expansion/ExpansionModules.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr int kGrantLevel = 5;

// None for a market at its top level.
std::optional<double> NextLevelCost() {
    const auto shop = LogicHelp::GetCurShopData();
    // The sum is made in double and then clamped, so it cannot overflow an int; a market at level
    // 3 looks for the row of level 4.
    const shopUpVO* next =
        shop ? LogicHelp::GetShopUpVOByShopAndLv(shop->id, SaturateCast<int>(shop->lv + 1.0)) : nullptr;
    if (!next) return std::nullopt;
    return LogicHelp::GetDoubleNumByValues(next->consume, next->unit);
}

}  // namespace

void ManagementUICtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &ManagementUICtrl::OnGameStart}, Tier::Once);
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::level, {this, &ManagementUICtrl::OnLevelChange});
}

void ManagementUICtrl::OnGameStart() {
    Listen(UICtrlMsg::ShopLevelUp, {this, &ManagementUICtrl::CheckCanLevelUpShop});
    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin,
           {this, &ManagementUICtrl::CheckCanLevelUpShop});
    CheckCanLevelUpShop();
}

void ManagementUICtrl::OnLevelChange() {
    auto& save = PreferencesMgr::Instance();
    // Only reaching exactly 5 pays. The price is added to the coins, so the player still makes the
    // purchase; a market at its top level has no price and adds nothing.
    if (save.Level() != kGrantLevel) return;
    if (const std::optional<double> cost = NextLevelCost()) save.SetCoin(save.Coin() + *cost);
}

void ManagementUICtrl::CheckCanLevelUpShop() {
    const std::optional<double> cost = NextLevelCost();
    // The empty price is tested first, since it must not be dereferenced.
    CanLevelUpShop.Change(cost && *cost <= PreferencesMgr::Instance().Coin() &&
                          LogicHelp::IsFunctionOpen(E_Function::ShopEntrance));
    LogicConst::canUnlockShop = CanLevelUpShop.Value();
}

void ManagementUICtrl::OnCanLevelUpShopChange() {
    Send(UICtrlMsg::CanLevelUpShop, CanLevelUpShop.Value());
    LogUtil::LogFormat("商店能否升级状态变化：{0}", CanLevelUpShop.Value());
}

void ShopLevelUICtrl::OpenUI(const Payload& args) {
    ui = nullptr;  // A show that is still running closes itself.
    WindowCtrl::OpenUI(args);
}

void StoreUnlockUICtrl::OpenUI(const Payload& store) {
    if (store.Get<std::shared_ptr<StoreData>>()->id == storeVOModel::Instance().GetFirstVOId()) {
        return LogUtil::Log("第一个店铺，不弹解锁UI");
    }
    ui = nullptr;  // A popup that is still open closes itself.
    WindowCtrl::OpenUI(store);
}

}  // namespace ProjectApp
