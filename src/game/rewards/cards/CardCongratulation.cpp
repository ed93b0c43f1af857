/*
 * Sends the requests that raise a card balance, and follows up their replies. SavePayPalSpecCoin
 * cites the table cell that justifies the change and leaves the sending to MoneyRequests. The
 * controller hears the replies, closes the popup on success and announces the change with
 * Info_Updated. The popup holds the network online from OnOpen to OnClose, so the two calls must
 * stay paired.
 */
#include "game/rewards/cards/CardCongratulation.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {

std::string ActivityCardCongratulationProxy::SavePayPalSpecCoin(float change, const BaseVO& vo,
                                                                std::string_view fieldName,
                                                                std::string_view redeemTypeName, bool isOwed) {
    // The empty result tells the caller that nothing was sent. isOwed lifts only the limit on open
    // requests; a row without a table is turned away either way.
    if (!vo.dataVOModel || (!isOwed && !MoneyRequests::Instance().HasRoom())) return {};
    const ConfPos cell = PreferencesMgr::GetConfigPos(vo, fieldName);
    C2S_update_spec_coin request;
    request.data = {.type = std::string(redeemTypeName), .change = change, .from = cell.Joined(), .conf_pos = cell};
    return MoneyRequests::Instance().Send(request);
}

bool ActivityCardCongratulationModel::CanAddActivityCard() const {
    return CommonGlobal::Instance().GiftSwitch();
}

void ActivityCardCongratulationUI::OnOpen(const Payload&) {
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
}

void ActivityCardCongratulationUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

void ActivityCardCongratulationUICtrl::OpenUI(const Payload& args) {
    if (GetModel<ActivityCardCongratulationModel>()->CanAddActivityCard()) WindowCtrl::OpenUI(args);
}

void ActivityCardCongratulationUICtrl::OnClaimClick() {
    ChannelMgr::Instance().ShowVideoAd([] {});
}

void ActivityCardCongratulationUICtrl::AddListener() {
    Listen(CtrlMsg::ServerNewDays, [] { PreferencesMgr::Instance().SetActivityCard_TodayWatchAdCount(0); });
}

void ActivityCardCongratulationUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_update_spec_coin,
           {this, &ActivityCardCongratulationUICtrl::OnUpdateSpecCoinResp});
}

// For every reply, whoever asked. The save manager stores the new balance.
void ActivityCardCongratulationUICtrl::OnUpdateSpecCoinResp(const S2C_update_spec_coin& reply) {
    // An error leaves the popup open and shows the server's text. Only a success goes on to close
    // it and to send Info_Updated.
    if (!reply.err.empty()) return CommonGlobal::Instance().ShowTips(reply.err);
    CloseUI();
    Send(CtrlMsg::Info_Updated);
}

}  // namespace ProjectApp
