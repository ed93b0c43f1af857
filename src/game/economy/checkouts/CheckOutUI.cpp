/*
 * Builds the checkout list from the table and the saved records, and handles opening and levelling
 * checkouts. InitItems makes the rows; each row draws itself from its data and changes the save
 * when tapped. Unlocking and levelling send messages that bring control back to InitItems, so the
 * rows are rebuilt from the saved list. A change of coins or of a queue redraws existing rows
 * without rebuilding them.
 */
#include "game/economy/checkouts/CheckOutUI.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kHoldDelay = 0.5f;
// After the first half second, a held button ticks about 25 times a second.
constexpr float kHoldInterval = 0.04f;

std::string PerMinuteText(float perSecond) {
    // A speed of 0.25 guests a second gives 15.0/M.
    return Format("{0:f1}/M", 60 * perSecond);
}

bool IsMarketFull() {
    const auto shop = LogicHelp::GetCurShopData();
    const MarketModelVO* market = shop->GetModelVo();
    // With no market row the answer is full, which keeps the employ button disabled.
    return !market || std::ssize(shop->checkOutList) >= market->checkoutMax;
}

}  // namespace

void CheckOutItem::Init() {
    ui->com_buildCashier->btn_employ->onTap.Add({this, &CheckOutItem::OnEmployClick});
    ui->btn_upgrade->onTap.Add({this, &CheckOutItem::OnLevelUpClick});
    LongPressGesture& hold = ui->btn_upgrade->LongPress();
    hold.delay = kHoldDelay;
    hold.interval = kHoldInterval;
    // Holding runs the same handler as a tap, so OnLevelUpClick has to check for itself whether
    // another level is allowed.
    hold.onTick.Add({this, &CheckOutItem::OnLevelUpClick});
}

void CheckOutItem::OnRefreshUI() {
    // The enum's value is the page index, so the order of E_CheOutType must match the pages of the
    // control.
    ui->cont_cashier->SetPage(static_cast<int>(data.type));
    data.type == E_CheOutType::Employ ? SetEmploy() : SetUpgrade();
}

void CheckOutItem::SetEmploy() {
    auto& offer = *ui->com_buildCashier;
    const bool isFull = IsMarketFull();
    offer.btn_employ->text_cost->SetText(LogicHelp::GetTwoPointCurrencyStr(data.data->GetUnlockCost()));
    // The guide lifts the CanUnlcok condition but not the market's limit.
    offer.btn_employ->SetEnabled(!isFull && (LogicConst::isGuiding || data.data->CanUnlcok()));
    offer.text_unlockTip->SetVisible(isFull);
    LogicHelp::SetPosDic("UnlockCheckoutBtn", CenterInWindow(*offer.btn_employ));
}

void CheckOutItem::SetUpgrade() {
    const CheckOutData& checkOut = *data.data;
    auto& button = *ui->btn_upgrade;
    button.cont_upgrade->SetPage(static_cast<int>(checkOut.IsMaxLv() ? E_UpgradeState::hook : E_UpgradeState::normal));
    // At the last level the price and the enabled state are left as they were, since there is no
    // further level to price.
    if (!checkOut.IsMaxLv()) {
        button.text_cost->SetText(LogicHelp::GetTwoPointCurrencyStr(checkOut.GetLevelUpCost()));
        button.SetEnabled(checkOut.CanLevelUp());
    }
    ui->text_lv->SetText(Format("Lv.{0}", checkOut.lv));
    ui->text_guest->SetText(ToText(checkOut.GuestCount()));
    ui->text_speed->SetText(PerMinuteText(checkOut.GetRecievePeopleCount()));
}

// The button is enabled only when this is allowed. The guide's checkout is a gift.
void CheckOutItem::OnEmployClick() {
    auto& save = PreferencesMgr::Instance();
    // Holds its own pointer, because the coin and unlock messages below redraw or refill the rows,
    // and this row's data may be replaced meanwhile.
    const std::shared_ptr<CheckOutData> checkOut = data.data;
    if (!LogicConst::isGuiding) save.SetCoin(save.Coin() - checkOut->GetUnlockCost());

    RecordList<CheckOutData>& owned = LogicHelp::GetCurCheckOutList();
    // The record joins the list before the save and the message: InitItems finds owned checkouts
    // in that list and would otherwise offer this one again.
    owned.push_back(checkOut);
    save.SaveShopList();
    Send(UICtrlMsg::UnlockCheckOut, checkOut);
    LogicHelp::StatisticEvent("cashier_unlock");
    LogicHelp::StatisticState("cashier", owned.size());
}

void CheckOutItem::OnLevelUpClick() {
    CheckOutData& checkOut = *data.data;
    // Ticks of a held button can arrive after the coins have run out or the last level is reached.
    if (!checkOut.CanLevelUp()) return;

    auto& save = PreferencesMgr::Instance();
    // Taken before the level rises, so the player pays the price of the step that the row was
    // showing.
    const double cost = checkOut.GetLevelUpCost();
    LogicHelp::StatisticState(Format("cashier_lv_0{0}", index + 1), checkOut.lv);
    // The level first: the coins' change redraws the row, which must not grey a button that has just reached its top.
    ++checkOut.lv;
    save.SetCoin(save.Coin() - cost);
    LogicHelp::StatisticEvent("cashier_lv_up");
    save.SaveShopList();
    Send(UICtrlMsg::LevelUpCheckOut, data);
}

void CheckOutUI::AddListener() {
    ui->btn_close->onTap.Add({this, &CheckOutUI::CtrlCloseUI});
    Listen(UICtrlMsg::UnlockCheckOut, {this, &CheckOutUI::InitItems});
    Listen(UICtrlMsg::LevelUpCheckOut, {this, &CheckOutUI::InitItems});
    Listen(UICtrlMsg::CheckOutGuestCountChange, {this, &CheckOutUI::OnGuestCountChange});
    // A change of coins can make a price affordable or not, so the rows update their buttons.
    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin, {&rows_, &ItemList<CheckOutItem>::Refresh});
}

void CheckOutUI::OnOpen(const Payload&) {
    ChannelMgr::Instance().SendStatisticEvent("Main_CheckOutEntrance_Click");
    LogicHelp::StatisticEvent("cashier_click");
    InitItems();
    LogicHelp::SetPosDic("CheckoutCloseBtn", ui->btn_close->Center());
}

void CheckOutUI::InitItems() {
    const auto& table = CheckoutVOModel::Instance();
    std::vector<CheckOutItemData> entries;
    for (const CheckoutVO& row : table.GetList()) {
        const auto owned = FindById(LogicHelp::GetCurCheckOutList(), row.id);
        // Checkouts are opened in table order, so the first one not owned ends the owned rows.
        if (!owned) break;
        entries.push_back({E_CheOutType::Upgrade, owned});
    }
    // Written before the employ row is added, which would count as an owned checkout. With 2 of 6
    // owned it reads 2/6.
    ui->com_cashUp->text_num->SetText(Format("{0}/{1}", entries.size(), table.GetCount()));

    // The number of owned rows is also the index of the next one: with 2 owned, index 2 is the
    // third row. When all are owned there is no such row, and the list ends without an offer.
    if (const CheckoutVO* next = table.GetVOByIndex(entries.size())) {
        // A new record with just its id set. It belongs to this row alone until OnEmployClick puts
        // it into the saved list.
        entries.push_back({E_CheOutType::Employ, std::make_shared<CheckOutData>()});
        entries.back().data->id = next->id;
    }
    rows_.Fill(*ui->list_items, std::move(entries));
    SetTotalSpeed();
}

void CheckOutUI::SetTotalSpeed() {
    float perSecond = 0;
    // Adds the raw speeds and formats the sum, so rounding in the rows does not build up in the
    // total.
    for (const auto& checkOut : LogicHelp::GetCurCheckOutList()) perSecond += checkOut->GetRecievePeopleCount();
    ui->com_cashUp->text_speed->SetText(PerMinuteText(perSecond));
}

void CheckOutUI::OnGuestCountChange(const Payload& checkOut) {
    for (const auto& row : rows_) {
        // Compares pointers, not ids: owned rows share their records with the saved list, so just
        // the row of that checkout is redrawn.
        if (row->data.data == checkOut.Get<std::shared_ptr<CheckOutData>>()) row->OnRefreshUI();
    }
}

}  // namespace ProjectApp
