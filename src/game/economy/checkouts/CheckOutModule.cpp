/*
 * Polls the stores' profit and the checkouts' badge from game start on, and passes changes on
 * through two bindable properties whose handlers send the messages.
 */
#include "game/economy/checkouts/CheckOutModule.h"

#include "framework/core/LogUtil.h"
#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kPollSeconds = 0.5f;

}  // namespace

void CheckOutUICtrl::OnGameStart() {
    LogicHelp::LoopDelayCall(kPollSeconds, {this, &CheckOutUICtrl::OnUpdateProfit2}, Tween::kForever);
}

void CheckOutUICtrl::OnUpdateProfit2() {
    double profit = 0;
    // Sums over the current shop's stores; with none, the profit is 0.
    for (const auto& store : LogicHelp::GetCurShopStores()) profit += store->GetOneMiniueProfit();
    OneMinueProfit.Change(profit);
    IsCheckOutRed.Change(LogicHelp::IsCheckOutRed());
}

void CheckOutUICtrl::OnOneMinueProfitChange() {
    // Stored before the message, which carries no value, so listeners can read the new figure from
    // LogicConst.
    LogicConst::OneMinueProfit = OneMinueProfit.Value();
    Send(UICtrlMsg::UpdateOneMinueProfit);
}

void CheckOutUICtrl::OnCheckOutValuleChange() {
    LogUtil::LogFormat("收银台红点变化：{0}", IsCheckOutRed.Value());
    Send(UICtrlMsg::CheckOutRedChange, IsCheckOutRed.Value());
}

}  // namespace ProjectApp
