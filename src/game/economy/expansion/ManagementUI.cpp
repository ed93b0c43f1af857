/*
 * Lists the levels of the current market and sells the next one. Opening the window turns the
 * level table into entries, each drawn as bought, next or later. A purchase raises the saved
 * market level, takes the coins and sends the messages that close the window and start the level
 * show. Coin changes recolour the prices without rebuilding the list.
 */
#include "game/economy/expansion/ManagementUI.h"

#include "framework/core/LogUtil.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

constexpr int kFoodIcons = 3;
constexpr Color kAffordable = Color::FromRgb(0x006e00);
constexpr Color kTooDear = Color::FromRgb(0xff0000);

// With the market at level 3, level 3 is bought (hook), 4 is for sale (normal) and 5 is later
// (gray).
E_Construct StateOf(int level, const ShopData& shop) {
    if (level <= shop.lv) return E_Construct::hook;
    return level - 1 == shop.lv ? E_Construct::normal : E_Construct::gray;
}

}  // namespace

void StoreUnlockItem::OnRefreshUI() {
    ui->cont_construct->SetPage(static_cast<int>(data.type));
    // The entry was made from a row of this same table, so its row is taken to exist.
    const shopUpVO& level = *LogicHelp::GetShopUpVOByShopAndLv(data.shopId, data.lv);
    if (const storeVO* store = storeVOModel::Instance().Require(level.unlock)) {
        ui->text_name->SetText(store->name);
        if (data.type != E_Construct::gray) ui->text_desc->SetText(store->dexc);
        ui->gld_icon->SetTexture(LogicHelp::GetNTexture(LogicHelp::GetStoreIconPath(store->iconId, kFoodIcons)));
    }

    cost = LogicHelp::GetDoubleNumByValues(level.consume, level.unit);
    ui->btn_level->text_cost->SetText(LogicHelp::GetTwoPointCurrencyStr(cost));
    SetCostColor();

    if (data.type != E_Construct::normal) return;
    const auto markButton = [this] { LogicHelp::SetPosDic("ShopLevelBtn", CenterInWindow(*ui->btn_level)); };
    // The button is measured one frame's time later, when the list has been filled and scrolled;
    // measured here, it could still move.
    LogicHelp::DelayCall(Clock::DeltaTime(), {this, markButton}).SetTarget(*ui);
}

void StoreUnlockItem::SetCostColor() {
    ui->btn_level->text_cost->SetTextColor(CanBuy() ? kAffordable : kTooDear);
    ui->btn_level->FindController("cont_affordable")->SetPage(CanBuy());
}

bool StoreUnlockItem::CanBuy() const {
    return cost <= PreferencesMgr::Instance().Coin();
}

void StoreUnlockItem::Unlock() {
    auto& save = PreferencesMgr::Instance();
    const auto shop = FindById(save.ShopList(), data.shopId);
    if (!shop || !CanBuy()) return;
    // The shop's last row counts as its top level, so the table must keep each shop's levels in
    // rising order.
    const shopUpVO* top =
        shopUpVOModel::Instance().FindLast([&](const shopUpVO& row) { return row.shopId == shop->id; });
    if (shop->lv >= top->shopLevel) return LogUtil::LogError("商店最大等级");

    // The level goes up before the coins change, so that coin listeners already see the new level.
    // The show opened by the last message reads this level too.
    ++shop->lv;
    save.SaveShopList();
    save.SetCoin(save.Coin() - cost);
    AudioMgr::Instance().PlayDynamicEffect("money");
    Send(UICtrlMsg::ManagementUI_Close);
    Send(UICtrlMsg::ShopLevelUp, shop);
    Send(UICtrlMsg::BeginSwitchShopProcedure);
}

void ManagementUI::AddListener() {
    ui->btn_close->onTap.Add({this, &ManagementUI::CtrlCloseUI});
    Listen(UICtrlMsg::ShopLevelUp, {this, &ManagementUI::InitStoreUnlockItems});
    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin, {this, &ManagementUI::OnCoinChange});
}

void ManagementUI::OnOpen(const Payload&) {
    ChannelMgr::Instance().SendStatisticEvent("Main_ManageEntrance_Click");
    shop_ = LogicHelp::GetCurShopData();
    // InitStoreUnlockItems dereferences the shop, so without one the window closes first.
    if (!shop_) return CtrlCloseUI();

    InitStoreUnlockItems();
    LogicHelp::SetPosDic("ManagementCloseBtn", ui->btn_close->Center());

    // A guide step that waits for this window begins only after it has opened.
    List* list = ui->list_expansion.Get();
    LogicHelp::DelayCall(Clock::DeltaTime(), {list, [list] { list->SetScrollable(!LogicConst::isGuiding); }});
}

void ManagementUI::InitStoreUnlockItems() {
    std::vector<StoreUnLockData> levels;
    for (const shopUpVO& row : shopUpVOModel::Instance().GetList()) {
        if (row.shopId == shop_->id) levels.push_back({row.shopId, row.shopLevel, StateOf(row.shopLevel, *shop_)});
    }
    entries_.Fill(*ui->list_expansion, std::move(levels));
    for (const auto& entry : entries_) {
        // At the top level no entry is normal, and the list stays where it is.
        if (entry->data.type == E_Construct::normal) ui->list_expansion->ScrollIntoView(entry->index);
    }
}

void ManagementUI::OnCoinChange() {
    for (const auto& entry : entries_) entry->SetCostColor();
}

}  // namespace ProjectApp
