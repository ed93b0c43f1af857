/*
 * Pages through the market's stores and sells waiter levels for coins. SetPage picks the store
 * that the rates and the waiter purchase use, and also publishes it through StoreModel, so the
 * shelf slots act on the page being shown. Opening therefore loads the list and sets a page before
 * it shows any rate.
 */
#include "game/economy/stores/StoreUI.h"

#include <charconv>

#include "framework/core/modules/ModuleMgr.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/stores/StoreModel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kHoldDelay = 0.5f;
constexpr float kHoldInterval = 0.02f;

// The work places at the store's counter in the market as it is now; none when the market has no such counter.
int CounterPlaces(int storeId) {
    const auto shop = LogicHelp::GetCurShopData();
    const MarketModelVO* market = shop ? shop->GetModelVo() : nullptr;
    if (!market) return 0;

    // The underscore is part of the match, so store 1 does not take the counter \"12_3\" for its
    // own.
    const std::string prefix = Format("{0}_", storeId);
    for (const std::string& counter : market->counters) {
        if (!counter.starts_with(prefix)) continue;
        int model = 0;
        // The digits after the prefix are the row's id: for store 2, \"2_15\" looks up row 15.
        // Without digits the id stays 0.
        std::from_chars(counter.data() + prefix.size(), counter.data() + counter.size(), model);
        const CounterPeopleVO* row = CounterPeopleVOModel::Instance().Require(model);
        return row ? row->peopleCount : 0;
    }
    return 0;
}

}  // namespace

void StoreUI::AddListener() {
    ui->btn_close->onTap.Add({this, &StoreUI::CtrlCloseUI});
    ui->btn_lastPage->onTap.Add({this, [this] { SetPage(curPage - 1); }});
    ui->btn_nextPage->onTap.Add({this, [this] { SetPage(curPage + 1); }});

    // The other level button buys nothing: a store's own level is earned at its counter.
    ui->btn_upgrade2->onTap.Add({this, &StoreUI::OnWaiterLevelUp});
    LongPressGesture& hold = ui->btn_upgrade2->LongPress();
    hold.delay = kHoldDelay;
    hold.interval = kHoldInterval;
    // After half a second's hold this ticks every 0.02 seconds, up to 50 levels a second, so
    // OnWaiterLevelUp checks limits and coins on every call.
    hold.onTick.Add({this, &StoreUI::OnWaiterLevelUp});

    Listen(UICtrlMsg::StoreProduct, {this, &StoreUI::SetTotalPrice});
    Listen(UICtrlMsg::UpdateOneMinueProfit, {this, &StoreUI::OnUpdateOneMinueData});
}

void StoreUI::OnOpen(const Payload& storeId) {
    AudioMgr::Instance().PlayDynamicEffect("openshop");
    ChannelMgr::Instance().SendStatisticEvent("Main_StoreEntrance_Click");

    storeList = LogicHelp::GetCurShopStores();
    // With no stores there is no page to set, and storeData would stay unset for the rates below.
    if (storeList.empty()) return CtrlCloseUI();
    const auto asked = std::ranges::find(storeList, storeId.GetOr(0), &StoreData::id);
    // For stores 3, 5 and 8, an id of 5 opens page 1. An id that is not in the list opens page 0.
    SetPage(asked == storeList.end() ? 0 : asked - storeList.begin());
    OnUpdateOneMinueData();

    LogicHelp::SetPosDic("StoreLevelBtn", ui->btn_upgrade->Center());
    LogicHelp::SetPosDic("StoreCloseBtn", ui->btn_close->Center());
}

void StoreUI::SetPage(int page) {
    // A page off either end makes at() throw. Hiding the arrows keeps taps in range: of three
    // pages, the first shows only the next arrow and the last only the previous one.
    storeData = storeList.at(page);
    curPage = page;
    GetModel<StoreModel>()->curStoreData = storeData;
    ui->btn_lastPage->SetVisible(page > 0);
    ui->btn_nextPage->SetVisible(page + 1 < std::ssize(storeList));
}

void StoreUI::OnUpdateOneMinueData() {
    ui->text_frequency->SetText(Format("{0:f1}/Min", storeData->OneMinueGuestCount()));
}

void StoreUI::SetTotalPrice() {
    ui->text_totalPrice->SetText(LogicHelp::GetTwoPointCurrencyStr(storeData->GetOneMiniueProfit()));
}

void StoreUI::OnFloatValue(float price) {
    ui->text_sellPrice->SetText(LogicHelp::GetTwoPointCurrencyStr(price));
}

void StoreUI::OnWaiterLevelUp() {
    // Two limits apply, the store's own maximum and the places at its counter. With 3 places, a
    // waiter level of 3 rises no further, however many coins there are.
    if (storeData->IsMaxWaiterLv() || storeData->waiterLv >= CounterPlaces(storeData->id)) return;
    auto& save = PreferencesMgr::Instance();
    // Asked for on each call, since a held button may have raised the level a moment ago.
    const double cost = storeData->GetLevelUpWaiterCost();
    if (save.Coin() < cost) return;

    save.SetCoin(save.Coin() - cost);
    ++storeData->waiterLv;
    AudioMgr::Instance().PlayDynamicEffect("clerk");
    save.SaveStoreList();
    Send(UICtrlMsg::StoreWaiterLevelUp, storeData);
}

}  // namespace ProjectApp
