/*
 * Runs the PayPal trial window, its server traffic and the list of invited friends. The proxy
 * drops replies that carry an error and hands the rest to the controller, which updates the model
 * and then redraws the window if it is open. The window draws from the model alone; two one-second
 * timers move its countdowns and call for a full redraw when one runs out. Trial progress is
 * requested at game start, and friends' details each time the window is opened with ids on hand.
 */
#include "game/rewards/paypal_trial/PayPalTrialUI.h"

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/redeem/RedeemTypes.h"
#include "game/startup/DateUtils.h"
#include "game/startup/Helpers.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

using namespace UI::CS610_paypalTrial;

void PayPalTrialUI::OnOpenBefore(const Payload&) {
    ui->cont_button->SetPage(com_paypalTrial::Button_2hTimeGray);
    // RefreshButtonState leaves this button's enabled state alone once the online requirement is
    // met, so it has to start disabled.
    ui->btn_watchAdCooling->SetEnabled(false);
    RefreshDisplay();
}

void PayPalTrialUI::AddListener() {
    auto* ctrl = static_cast<PayPalTrialUICtrl*>(baseUICtrl.Get());
    ui->btn_close->onTap.Add({this, &PayPalTrialUI::CtrlCloseUI});
    ui->btn_watchAdCooling->onTap.Add({ctrl, &PayPalTrialUICtrl::OnAdClick});
    ui->btn_get->onTap.Add({ctrl, &PayPalTrialUICtrl::OnGetClick});
    ui->btn_whatsapp->onTap.Add({ctrl, &PayPalTrialUICtrl::OnShareClick});
    ui->btn_friendList->onTap.Add({ctrl, &PayPalTrialUICtrl::OnFriendsClick});
}

void PayPalTrialUI::OnClose() {
    // Both timers belong to the global timer, which goes on after the window closes, and their
    // callbacks draw on this window.
    DisposeTimer(paypalTickTimer);
    DisposeTimer(adTickTimer);
}

// May be called again at any time, since both timers are disposed before they are restarted. The
// amount is converted for display: 5 dollars at a rate of 20 read 100.00 after the currency
// symbol.
void PayPalTrialUI::RefreshDisplay() {
    const CommonGlobal& global = CommonGlobal::Instance();
    ui->btn_watchAdCooling->text_buttonReduce->SetText(Format("-{0}H Time", model->AdReduceHour));
    ui->text_redeemUSD->SetText(Format("{0} {1:f2}", global.Symol(), global.UseRate() * model->PayPalTrialUSD));
    ui->text_requireCoolingTime->SetText(
        Format("( {0}/{1} )", model->CurrentCoolingCount(), PayPalTrialModel::RequireCoolingCount));
    ui->text_requireFriendsCount->SetText(
        Format("( {0}/{1} )", model->CurrentFriendsCount(), model->RequireFriendsCount));
    RefreshButtonState();
    StartPayPalTickTimer();
    StartAdTickTimer();
}

void PayPalTrialUI::RefreshButtonState() {
    // Once the time online is reached, videos no longer matter and only the number of friends
    // decides between the two pages.
    if (model->CurrentCoolingCount() == PayPalTrialModel::RequireCoolingCount) {
        return ui->cont_button->SetPage(model->HasEnoughFriends() ? com_paypalTrial::Button_get
                                                                  : com_paypalTrial::Button_noReached);
    }
    // A video is on offer only while the remaining wait is above the threshold and today's limit
    // is not used up.
    const bool hasVideo = !model->hasReachMinAdCoolingTime() && model->TodayWatchAdCount < model->AdDailyLimitCount;
    // Zero seconds left still counts as cooling, in step with StartAdTickTimer; the button becomes
    // usable at -1.
    const bool isCooling = hasVideo && model->AdSecondsLeft() >= 0;
    ui->cont_button->SetPage(isCooling ? com_paypalTrial::Button_2hTimeGray : com_paypalTrial::Button_2hTime);
    ui->btn_watchAdCooling->SetEnabled(hasVideo && !isCooling);
}

void PayPalTrialUI::StartPayPalTickTimer() {
    DisposeTimer(paypalTickTimer);
    // The zeros come first, so a finished countdown shows them when the next check returns.
    ui->text_hour->SetText("000");
    ui->text_minute->SetText("00");
    ui->text_second->SetText("00");
    if (model->OnlineSecondsLeft() <= 0) return;
    // The timer is stored before the first draw. If the last second passes in between, that draw
    // calls RefreshDisplay, which can then dispose of it.
    paypalTickTimer = TimerUtil::GlobalTimer().AddLoopTimer(1, {this, &PayPalTrialUI::RefreshPayPalCountDown});
    RefreshPayPalCountDown();
}

void PayPalTrialUI::RefreshPayPalCountDown() {
    const std::int64_t left = model->OnlineSecondsLeft();
    // This does not loop: RefreshDisplay comes back to StartPayPalTickTimer, which stops at its
    // own check for time left.
    if (left <= 0) return RefreshDisplay();
    // With 7325 seconds left, the three fields show 02, 02 and 05.
    ui->text_hour->SetText(Format("{0:00}", left / 3600));
    ui->text_minute->SetText(Format("{0:00}", left % 3600 / 60));
    ui->text_second->SetText(Format("{0:00}", left % 60));
}

void PayPalTrialUI::StartAdTickTimer() {
    DisposeTimer(adTickTimer);
    // Zero still starts a timer, so that one more tick follows and finds the button ready.
    if (model->AdSecondsLeft() < 0) return;
    adTickTimer = TimerUtil::GlobalTimer().AddLoopTimer(1, {this, &PayPalTrialUI::RefreshAdCountDown});
}

void PayPalTrialUI::RefreshAdCountDown() {
    const std::int64_t left = model->AdSecondsLeft();
    // At 0 the redraw keeps the button gray and starts a new timer; its tick at -1 redraws again,
    // enables the button if a video is still on offer, and starts no further timer.
    if (left <= 0) return RefreshDisplay();
    ui->text_adCoolingTime->SetText(DateUtils::GetTimeDiffMinuteAndSecond(static_cast<int>(left % 3600)));
}

// The handlers use the controller by reference, so it must outlive the proxy. A reply with an
// error leaves the model as it was.
PayPalTrialProxy::PayPalTrialProxy(PayPalTrialUICtrl& ctrl) : ctrl_(ctrl) {
    auto& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_info, {this, &PayPalTrialProxy::OnInfoUpdate});
    Listen(server, WSNetMsg::S2C_friends_info, {this, [this](const S2C_friends_info& reply) {
                                                    if (reply.err.empty()) ctrl_.OnFriendInfoRespond(reply);
                                                }});
    Listen(server, WSNetMsg::S2C_paypaltrial_reduce_time, {this, [this](const S2C_paypaltrial_reduce_time& reply) {
                                                               if (reply.err.empty()) ctrl_.OnReduceTimeResp(reply);
                                                           }});
}

void PayPalTrialProxy::OnInfoUpdate(const S2C_info& reply) {
    if (!reply.err.empty()) return;
    // Either part may be absent from a reply, and what is known about an absent part stays as it
    // is.
    if (reply.data->paypal_trial) ctrl_.OnPayPalTrialInfoUpdate(*reply.data->paypal_trial);
    if (reply.data->invite) ctrl_.OnInviteInfoUpdate(*reply.data->invite);
}

void PayPalTrialUICtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &PayPalTrialUICtrl::OnGameStart});
}

void PayPalTrialUICtrl::OnGameStart() {
    C2S_info request;
    // Asks for the trial's part only, not the whole player record.
    request.data.fields = {C2S_info::field_paypal_trial};
    request.Send();
}

void PayPalTrialUICtrl::OpenUI(const Payload& args) {
    if (!CommonGlobal::Instance().GiftSwitch()) return;
    ChannelMgr::Instance().SendStatisticEvent("paypaltrial_entry_click");
    // The window opens without waiting for this answer. It shows the friends already in the model
    // until OnFriendInfoRespond redraws it. With no ids known there is nothing to ask.
    if (!friends.empty()) {
        C2S_friends_info request;
        request.data.uids = friends;
        request.Send();
    }
    WindowCtrl::OpenUI(args);
}

void PayPalTrialUICtrl::OnAdClick() {
    ChannelMgr::Instance().SendStatisticEvent("paypaltrial_ad_click");
    ChannelMgr::Instance().ShowVideoAd({this, &PayPalTrialUICtrl::OnWatchVideoFinish});
}

void PayPalTrialUICtrl::OnWatchVideoFinish(bool isWatched) {
    // An unfinished video sends nothing and starts no cooling.
    if (!isWatched) return;
    ChannelMgr::Instance().SendStatisticEvent("paypaltrial_ad_success");
    C2S_paypaltrial_reduce_time().Send();
    // The cooling begins without waiting for the reply, so the redraw in OnReduceTimeResp already
    // finds it in the model.
    model->StartAdCooling();
}

void PayPalTrialUICtrl::OnGetClick() {
    ChannelMgr::Instance().SendStatisticEvent("paypaltrial_redeem");
    // Nothing is paid here; the redeem window takes over with PayPal chosen.
    Send(UICtrlMsg::C_OpenRedeemUI, RedeemType::paypal);
}

void PayPalTrialUICtrl::OnShareClick() {
    ChannelMgr::Instance().PayPalTrialShare();
}

void PayPalTrialUICtrl::OnFriendsClick() {
    // An empty list gets a tip instead of an empty window.
    if (model->FriendInfos.empty()) return CommonGlobal::Instance().ShowTips("You haven't invited friends yet.");
    Send(UICtrlMsg::PayPalTrialFriendsUI_Open);
}

void PayPalTrialUICtrl::OnPayPalTrialInfoUpdate(const PayPalTrialInfo& info) {
    LogUtil::Log("[PayPalTrialUICtrl] OnPayPalTrialInfoUpdate() info:" + ToJsonText(info));
    // The model comes first, because the redraw reads it and the two messages announce the change.
    model->TakeProgress(info);
    Redraw();
    Send(UICtrlMsg::SetPayPalTrialButtonDisplay);
    Send(CtrlMsg::FreshPayPalCard);
}

// Other players' ids and names stay out of the log.
void PayPalTrialUICtrl::OnInviteInfoUpdate(const Invite& invite) {
    // Only stores the ids; their details are requested by the next OpenUI.
    friends = invite.friends;
    LogUtil::LogFormat("[PayPalTrialUICtrl] OnInviteInfoUpdate() friends:{0}", friends.size());
}

void PayPalTrialUICtrl::OnFriendInfoRespond(const S2C_friends_info& reply) {
    const auto& result = reply.data->result;
    LogUtil::LogWarningFormat("[PayPalTrialUICtrl] OnFriendInfoRespond() friends:{0}", result.size());
    // Each answer replaces the whole list, so repeated answers do not count a friend twice. The
    // friend count therefore follows the entries received, not the ids sent.
    model->FriendInfos.clear();
    for (const FriendInfo& one : result) {
        // The values are matched by position: the icon becomes headUrl, the nick userName, and the
        // invite code stays empty.
        model->FriendInfos.push_back({one.uid, one.icon, one.nick, "", one.valid_online_time});
    }
    Redraw();
}

void PayPalTrialUICtrl::OnReduceTimeResp(const S2C_paypaltrial_reduce_time& reply) {
    // The reply's new waiting time is not read here; the deadline moves when the next progress
    // report is taken.
    if (reply.data->status == 0) Redraw();
}

void PayPalTrialUICtrl::Redraw() {
    // Replies also arrive while the window is closed. The model keeps them, and the next opening
    // draws them.
    if (IsUIOpen()) ui->RefreshDisplay();
}

void PayPalTrialFriendItemGCtrl::Init() {
    // The handler reads data at the tap, so it acts on whichever friend the item shows at that
    // time.
    ui->btn_Inviting->onTap.Add({this, &PayPalTrialFriendItemGCtrl::OnInviteClick});
}

void PayPalTrialFriendItemGCtrl::OnRefreshUI() {
    const bool isWoken = CommonExtention::Contasins(woken_, data.uid);
    // Both cases set the page, since an item reused for another friend would otherwise keep the
    // old one.
    ui->cont_invit->SetPage(isWoken ? com_friendItem::Invit_invited : com_friendItem::Invit_inviting);
    ui->text_userName->SetText(data.userName);
    const CommonGlobal& global = CommonGlobal::Instance();
    // The default picture goes in first, so that a reused item does not show the previous friend's
    // while the new one is fetched.
    ui->gld_usericon->SetSource(global.GetDefaultHead());
    global.GetPlayerHead(*ui->gld_usericon, data.headUrl, {}, false);
}

void PayPalTrialFriendItemGCtrl::OnInviteClick() {
    CommonGlobal::Instance().ShowTips("Wake Up Success");
    // Remembering the uid lets OnRefreshUI choose the invited page again when this friend is
    // redrawn.
    woken_.push_back(data.uid);
    ui->cont_invit->SetPage(com_friendItem::Invit_invited);
}

void PayPalTrialFriendsUI::OnOpen(const Payload&) {
    ui->btn_close->onTap.Add({this, &PayPalTrialFriendsUI::CtrlCloseUI});
    // The list becomes virtual before it is filled, so that a few items serve all the rows as they
    // scroll into view.
    ui->list_friends->MakeVirtual();
    friendItems.Fill(*ui->list_friends, GetModel<PayPalTrialModel>()->FriendInfos);
}

}  // namespace ProjectApp
