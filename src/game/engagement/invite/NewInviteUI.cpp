#include "game/engagement/invite/NewInviteUI.h"

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/FApplication.h"
#include "game/data/MoneyRequests.h"
#include "game/data/StaticSettings.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/engagement/invite/InvitedWakeUpGlobal.h"
#include "game/rewards/cards/CardHistory.h"
#include "net/CommonConfig.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kRewardDelay = 0.5f;
constexpr char kRewardSetting[] = "InputInviteCodePayPalCardReward";

}  // namespace

void NewInviteRewardGCtrl::Init() {
    ui->btn_redeem->onTap.Add({this, &NewInviteRewardGCtrl::OnItemClick});
}

void NewInviteRewardGCtrl::OnRefreshUI() {
    const auto model = GetModel<NewInviteModel>();
    const bool isRedeemed = model->IsRewardRedeemed(*data);
    ui->btn_redeem->SetEnabled(model->CanRedeemReward(*data));
    ui->btn_redeem->text_redeem->SetText(isRedeemed ? "Redeemed" : "Redeem");
    ui->text_amount->SetText(Format("${0:n0}", data->PayPalCardPrice));
    ui->text_inviteCount->SetText(ToText(data->InviteNum, "n0"));
    ui->pb_progress->SetValue(model->GetRewardProgress(*data) * 100);
    ui->pb_progress->text_progress->SetText(Format("{0}/{1}", model->RewardInvitedFriendCount(), data->InviteNum));
    ui->pb_progress->SetVisible(!isRedeemed);
}

void NewInviteRewardGCtrl::OnItemClick() {
    if (GetModel<NewInviteModel>()->CanRedeemReward(*data)) Send(UICtrlMsg::NewInviteEmailUI_Open, data);
}

void NewInviteUI::AddListener() {
    auto& window = *ui->com_inviteWindow;
    window.btn_close->onTap.Add({this, &NewInviteUI::CtrlCloseUI});
    window.btn_get->onTap.Add({this, &NewInviteUI::OnGetClick});
    window.btn_invite->onTap.Add(&ShareInviteCode);
    window.btn_copyCode->onTap.Add(
        [] { Channel::Current().copy(InvitedWakeUpGlobal::Instance().InvitedCode(), "Copy code succeed!"); });
    window.btn_copyLink->onTap.Add(
        [] { Channel::Current().copy(InvitedWakeUpGlobal::Instance().InvitedLink(), "Copy link succeed!"); });
    Listen(CtrlMsg::Info_Updated, {this, &NewInviteUI::RefreshDisplay});
}

void NewInviteUI::OnOpen(const Payload&) {
    RefreshDisplay();
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
}

void NewInviteUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

void NewInviteUI::RefreshDisplay() {
    const auto& invitations = InvitedWakeUpGlobal::Instance();
    const auto model = GetModel<NewInviteModel>();
    auto& window = *ui->com_inviteWindow;
    window.text_code->SetText(invitations.InvitedCode());
    window.text_link->SetText(invitations.InvitedLink());
    window.text_number->SetText(ToText(model->TotalInvitedFriendCount()));
    window.text_invitedCount->SetText(ToText(model->TotalInvitedFriendCount()));

    const bool isInvited = invitations.Invited();
    const bool showsLadder = isInvited && CommonGlobal::Instance().GiftSwitch();
    window.cont_invite->SetPage(isInvited ? window.Invite_Invited : window.Invite_notInvited);
    window.com_inputCode->SetVisible(!isInvited);
    window.com_redeemList->SetVisible(showsLadder);
    window.list_rewards->SetVisible(showsLadder);
    rewardItems_.Fill(*window.list_rewards, model->RewardConfigs());
}

void NewInviteUI::OnGetClick() {
    auto& ctrl = dynamic_cast<NewInviteUICtrl&>(*baseUICtrl);
    ctrl.GetInviteFriendReward(ui->com_inviteWindow->text_inputInviteCode->Text());
}

void NewInviteUICtrl::OnInit() {
    CommonConfig::InviteUI.Set(false);
}

// The acceptance is taken from the answer to our own request, so that one sent again after a login offers the reward
// once, and a copy of the answer offers nothing.
void NewInviteUICtrl::AddServerListener() {
    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_invited, {this, &NewInviteUICtrl::OnS2C_invited});
    Listen(server, WSNetMsg::S2C_update_spec_coin, {this, &NewInviteUICtrl::OnUpdateSpecCoinResp});
    // A server that keeps no ids forgets the reward's request at a login, and it counts as paid, as it always did.
    Listen(CtrlMsg::Login_ReloginSucceed, {this, [this] {
                                               if (GetModel<NewInviteModel>()->isRewardAfterAnswer) OpenReward();
                                           }});
    MoneyRequests::Instance().OnAnswered(
        WSNetMsg::C2S_invited,
        [this](const MoneyRequest& code, const BaseS2CJsonProto& reply) { OnAccepted(code, reply); });
}

void NewInviteUICtrl::GetInviteFriendReward(const std::string& inputCode) {
    if (inputCode.empty()) return CommonGlobal::Instance().ShowTips("Please input currect code");
    entry_.Submit(inputCode);
}

void NewInviteUICtrl::OnS2C_invited(const S2C_invited& reply) {
    entry_.EndWait();
    if (!reply.err.empty()) CommonGlobal::Instance().ShowTips(reply.err);
}

void NewInviteUICtrl::OnAccepted(const MoneyRequest& code, const BaseS2CJsonProto& reply) {
    if (reply.err.empty()) OfferReward(code.request_id, MoneyRequests::Instance().IsStale(reply));
}

// Asked for as the server accepts the code, so that neither a quit before Claim nor a lost line loses it. The server
// takes one code an account, yet every copy of the code's request that is answered comes here, on any device that holds
// one: so each asks under the id made from the code's, which is paid once.
void NewInviteUICtrl::OfferReward(const std::string& code, bool isRepeat) {
    if (!CommonGlobal::Instance().GiftSwitch()) return LogUtil::LogError("黑名单，无法得到首次邀请奖励");

    const auto model = GetModel<NewInviteModel>();
    model->currentRewardType = ActivityCardType::PayPalCard;
    model->currentRewardAmount = CommonVOStatic::InputInviteCodePayPalCardReward.at(1);
    model->isRewardRefused = false;
    const CommonVO* row = CommonVOModel::Instance().GetVOByStaticKey(kRewardSetting);
    if (!row) return LogUtil::LogErrorFormat("[NewInviteUICtrl]The Common table has no row {0}", kRewardSetting);
    model->balanceBeforeReward = CommonGlobal::Instance().PPCashFloat();
    model->heldReward = HeldPayout(HeldBalance::PayPalCard, model->balanceBeforeReward, model->currentRewardAmount);
    const MoneyRequests::Following following(code);
    model->rewardRequest = NewInviteProxy::SendPayPalRewardFromCommonConfig(model->currentRewardAmount, *row);
    model->isRewardRepeated = false;
    model->isRewardAwaited = true;
    model->isRewardAfterAnswer = isRepeat;
    if (!isRepeat) LogicHelp::DelayCall(kRewardDelay, {this, &NewInviteUICtrl::OpenReward});
}

// A moment after the code is accepted, or once the reward is answered where the acceptance came as a repeat: then
// another copy of the code's request, on another device or in a folder put back, may have asked for the reward first.
// Never for a reward answered as a repeat, which that copy has shown (or, where this device's own answer was lost, the
// top bar shows from the login).
void NewInviteUICtrl::OpenReward() {
    const auto model = GetModel<NewInviteModel>();
    const std::string& id = model->rewardRequest;
    const bool isOut = MoneyRequests::Instance().IsOut([&](const MoneyRequest& out) { return out.request_id == id; });
    if (!model->isRewardAwaited || (model->isRewardAfterAnswer && !id.empty() && isOut)) return;
    model->isRewardAwaited = false;
    if (!model->isRewardRepeated) return Send(UICtrlMsg::NewInviteRewardUI_Open);
    model->heldReward = {};
}

// For every reply, whoever asked.
void NewInviteUICtrl::OnUpdateSpecCoinResp(const S2C_update_spec_coin& reply) {
    const auto model = GetModel<NewInviteModel>();
    model->rewardRequest = MoneyRequests::Instance().Latest(model->rewardRequest);
    if (!model->rewardRequest.empty() && MoneyRequests::AnsweredId(reply) == model->rewardRequest) {
        model->isRewardRefused = !reply.err.empty();
        // Told by the answer that settled it, not by a late copy of that answer.
        if (MoneyRequests::Instance().IsFirstAnswer(reply)) {
            model->isRewardRepeated = MoneyRequests::Instance().IsStale(reply);
        }
    }
    if (model->isRewardAfterAnswer) OpenReward();
    if (!reply.err.empty()) {
        // A request that goes again is not refused.
        if (MoneyRequests::Instance().IsFirstAnswer(reply)) CommonGlobal::Instance().ShowTips(reply.err);
        return;
    }
    if (!IsUIOpen()) return;

    const S2C_update_spec_coin_data& data = *reply.data;
    if (data.change > 0) {
        GetModel<ActivityCardSourceModel>()->AddPayPalCardSourceRecord(
            model->currentRewardType, "Invite", Format("+ ${0:f2}", data.change), Format("${0:f2}", data.spec_coin));
    }
    const auto cards = GetModel<ActivityCardModel>();
    if (data.type == ActivityCardModel::PayPalRedeemName) cards->SetPayPalCard(data.spec_coin);
    if (data.type == ActivityCardModel::GooglePlayRedeemName) cards->SetGooglePlayCard(data.spec_coin);

    Send(UICtrlMsg::GameLoadingUI_Close);
    ChannelMgr::Instance().SendStatisticEvent("invite_ui_invite_link_input_success");
    ui->RefreshDisplay();
}

void NewInviteRewardUI::OnOpen(const Payload&) {
    const auto model = GetModel<NewInviteModel>();
    auto& content = *ui->com_c1;
    content.btn_claim->onTap.Add({this, &NewInviteRewardUI::OnClaimClick});
    content.btn_close->SetVisible(false);
    content.text_amount->SetText(Format("${0:f2}", model->currentRewardAmount));
    const bool isGooglePlay = model->currentRewardType == ActivityCardType::GooglePlayCard;
    content.cont_iconType->SetPage(isGooglePlay ? content.IconType_gp : content.IconType_pp);
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    // Heard after the save has let an answered request go, or a login has forgotten it.
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_update_spec_coin, {this, &NewInviteRewardUI::FlyInOnceAnswered});
    Listen(CtrlMsg::Login_ReloginSucceed, {this, &NewInviteRewardUI::FlyInOnceAnswered});
}

void NewInviteRewardUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
    // Closed without its fly-in, the bar shows it all. At quit the models have gone, and nothing is shown any more.
    if (!isFlown_ && !FApplication::IsAppQuit()) GetModel<NewInviteModel>()->heldReward = {};
}

void NewInviteRewardUI::OnClaimClick() {
    isClaimed_ = true;
    FlyInOnceAnswered();
}

// Not while the request is out. One that a server which keeps no ids has forgotten counts as paid, as it always did.
void NewInviteRewardUI::FlyInOnceAnswered() {
    const auto model = GetModel<NewInviteModel>();
    const std::string& id = model->rewardRequest;
    const bool isOut = MoneyRequests::Instance().IsOut([&](const MoneyRequest& out) { return out.request_id == id; });
    if (isFlown_ || !IsOpen() || isOut || !(isClaimed_ || model->isRewardRepeated)) return;
    isFlown_ = true;
    CtrlCloseUI();
    if (id.empty() || model->isRewardRefused || model->isRewardRepeated) {
        model->heldReward = {};
        return;
    }
    if (model->currentRewardType == ActivityCardType::GooglePlayCard) {
        LogicHelp::ShowCoinAnim({}, model->currentRewardAmount);
    } else {
        const double before = model->balanceBeforeReward;
        RewardTrasitionInfo flight(before, before + model->currentRewardAmount, {});
        flight.pays = DiamondPayout::PayPalDollars;
        flight.announced = std::exchange(model->heldReward, {});
        CommonGlobal::Instance().ShowRewardAni(flight);
    }
    Send(CtrlMsg::Info_Updated);
}

void NewInviteEmailUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem_spec_coin, [](const S2C_redeem_spec_coin& reply) {
        if (!reply.err.empty()) CommonGlobal::Instance().ShowTips(reply.err);
    });
}

PayoutOffer NewInviteEmailUICtrl::OfferOf(const Payload& row) const {
    const InviteVO rung = *row.Get<const InviteVO*>();
    const auto model = GetModel<NewInviteModel>();
    return {ActivityCardType::PayPalCard, rung.PayPalCardPrice, [=] { return model->IsRewardRedeemed(rung); }, Payout(),
            rung.id};
}

void NewInviteEmailUICtrl::Book(int id) {
    const InviteVO* rung = InviteVOModel::Instance().GetVO(id);
    if (!rung) return LogUtil::LogErrorFormat("[NewInviteEmailUICtrl]No rung {0} to book", id);
    GetModel<NewInviteModel>()->BookRedemption(*rung);
}

}  // namespace ProjectApp
