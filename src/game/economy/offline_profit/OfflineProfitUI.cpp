/*
 * Shows the offer held in OfflineProfitModel and turns the player's choice into a multiple of it.
 * Collect hands the ratio to OfflineProfitUICtrl, which pays and closes the window: 1 for the
 * close button, 2 for a completed video, 3 for diamonds. Any other way of closing reaches OnClose,
 * where the controller pays what is still owed.
 */
#include "game/economy/offline_profit/OfflineProfitUI.h"

#include "framework/core/modules/ModuleMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/offline_profit/OfflineProfit.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void OfflineProfitUI::OnOpen(const Payload&) {
    auto& content = *ui->com_offlinesub;
    ui->btn_close->onTap.Add({this, [this] { Collect(1); }});
    content.btn_video->onTap.Add({this, &OfflineProfitUI::OnVideoClick});
    LogicHelp::StatisticEvent("offline_times");

    const OfflineProfitModel& offer = *GetModel<OfflineProfitModel>();
    content.text_time->SetText(Format("{0} Min", offer.totalMin));
    content.text_coin->SetText(LogicHelp::GetTwoPointCurrencyStr(offer.profit));
}

// Whatever closes it, a guide's step among them, the offer is paid as it stands unless it has been collected.
void OfflineProfitUI::OnClose() {
    dynamic_cast<OfflineProfitUICtrl&>(*baseUICtrl).PayUncollected();
}

void OfflineProfitUI::OnVideoClick() {
    LogicHelp::StatisticEvent("offline_ad_click");
    LogicHelp::WatchVideoSucceed({this, [this] {
                                      LogicHelp::StatisticEvent("offline_ad_complete");
                                      Collect(2);
                                  }});
}

void OfflineProfitUI::CollectTripleForDiamonds() {
    const int cost = CommonVOStatic::offlineDiamond;
    // The cost is compared by its size, so -20 and 20 both need 20 spendable diamonds.
    if (CommonGlobal::Instance().SpendableDiamonds() < std::abs(double(cost))) return;
    LogicHelp::StatisticEvent("offline_diamond");
    // Coins are tripled only if the charge went through; otherwise the offer stays open.
    if (LogicHelp::SaveCommonDiamond(cost, "offlineDiamond")) Collect(3);
}

void OfflineProfitUI::Collect(int ratio) {
    // A video's callback can come after the window has closed, when closing has already settled
    // the offer.
    if (IsOpen()) dynamic_cast<OfflineProfitUICtrl&>(*baseUICtrl).Collect(ratio);
}

}  // namespace ProjectApp
