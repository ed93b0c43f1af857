/*
 * Fills the invite window and handles a typed referral code from tap to reward. InviteUI holds no
 * figures of its own: it copies them from the shared globals. ReferralCodeUI hands the typed text
 * to ReferralCodeUICtrl, which submits it through entry_ and waits for S2C_invited. A refusal
 * turns the popup to its error page. A success shows the congratulation view, then flies the
 * diamonds in, then closes the popup, which also moves the game-start popups on.
 */
#include "game/engagement/invite/OlderInviteUI.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/economy/CommonGlobal.h"
#include "game/engagement/invite/InvitedWakeUpGlobal.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// The code is read from the global at the tap, not from the button's label, as the link is below.
void OnCopyCode() {
    Channel::Current().copy(InvitedWakeUpGlobal::Instance().InvitedCode(), "copy code succeed!");
    ChannelMgr::Instance().SendStatisticEvent("invite_ui_invitecode_copy_btn_click");
}

void OnCopyLink() {
    Channel::Current().copy(InvitedWakeUpGlobal::Instance().InvitedLink(), "copy link succeed!");
    ChannelMgr::Instance().SendStatisticEvent("invite_ui_invite_link_copy_btn_click");
}

}  // namespace

void InviteUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void InviteUI::AddListener() {
    ui->btn_wakeUp->onTap.Add({this, &InviteUI::OnWakeUpClick});
    ui->btn_invitationCode->onTap.Add(&OnCopyCode);
    ui->btn_invitationLink->onTap.Add(&OnCopyLink);
    ui->btn_beinvited->onTap.Add([] { Send(UICtrlMsg::C_OpenReferralCodeUI); });
    ui->btn_shareInvited->onTap.Add(&ShareInviteCode);
    ui->btn_close->onTap.Add({this, &InviteUI::CtrlCloseUI});
    // Keeps an open window current: the same refresh runs at opening and at each update.
    Listen(CtrlMsg::Info_Updated, {this, &InviteUI::RefreshDisplay});
}

void InviteUI::RefreshDisplay() {
    const auto& invitations = InvitedWakeUpGlobal::Instance();
    // Read once and used for two controllers of the same name, one inside com_invitedStatus and
    // one on the window itself, so both show the same page.
    const int giftPage = CommonGlobal::Instance().GiftSwitchInt();
    ui->com_invitedStatus->text_diamondsNumber->SetText(invitations.InvitedObtainString());
    ui->com_invitedStatus->cont_invitedStatus->SetPage(giftPage);
    ui->cont_invitedStatus->SetPage(giftPage);
    ui->btn_invitationCode->text_invitationCode->SetText(invitations.InvitedCode());
    ui->btn_invitationLink->text_invitationLink->SetText(invitations.InvitedLink());
    // A player who has already been invited can't enter another code from here.
    ui->btn_beinvited->SetEnabled(!invitations.Invited());
    ui->btn_beinvited->SetTitle(Format("BE  INVITED + {0}", invitations.BeInviteReward()));
    ui->text_friendNumber->SetText(ToText(invitations.Summary()));
    ui->text_invatationRewards->SetText(invitations.InviteTotalObtainString());
}

void InviteUI::OnWakeUpClick() {
    Send(UICtrlMsg::C_OpenWakeUpUI);
    CtrlCloseUI();
}

void ReferralCodeUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = info.isNeedUIAnimation = true;
}

void ReferralCodeUI::AddListener() {
    ui->btn_inviteGo->onTap.Add({this, &ReferralCodeUI::OnGoClick});
    ui->btn_close->onTap.Add({this, &ReferralCodeUI::CtrlCloseUI});
}

void ReferralCodeUI::OnOpen(const Payload&) {
    ui->text_invateRewards->SetText(Format("+ {0}", InvitedWakeUpGlobal::Instance().BeInviteReward()));
}

void ReferralCodeUI::OnGoClick() {
    // The cast is to a reference, so it throws std::bad_cast if this view is ever owned by a
    // controller of another type.
    dynamic_cast<ReferralCodeUICtrl&>(*baseUICtrl).OnInvitedGoEvent(ui->textp_InputCode->Text());
}

void ReferralCodeUI::ShowError() {
    ui->cont_ErrTextShow->SetPage(ui->Errtextshow_haveErr);
}

// A further way to open the popup, beside the open message that the constructor hands to the base.
void ReferralCodeUICtrl::AddListener() {
    Listen(CtrlMsg::OpenReferralCode, {this, &ReferralCodeUICtrl::OpenUI});
}

void ReferralCodeUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_invited, {this, &ReferralCodeUICtrl::OnS2C_invited});
}

// The message follows the base close and doesn't depend on the popup having been open. The close
// after a won reward passes through here too.
void ReferralCodeUICtrl::CloseUI(const Payload& args) {
    WindowCtrl::CloseUI(args);
    Send(CtrlMsg::NextGameStartProcess);
}

// An empty code is refused on the spot and never reaches entry_. The tap is counted in either
// case.
void ReferralCodeUICtrl::OnInvitedGoEvent(const std::string& code) {
    if (!code.empty()) {
        entry_.Submit(code);
    } else if (IsUIOpen()) {
        ui->ShowError();
    }
    ChannelMgr::Instance().SendStatisticEvent("invite_ui_invite_link_input_btn_click");
}

void ReferralCodeUICtrl::OnS2C_invited(const S2C_invited& reply) {
    // Comes before the error check, so that a refusal ends the wait as well.
    entry_.EndWait();
    if (!reply.err.empty()) {
        // The player may have closed the popup before the reply came.
        if (IsUIOpen()) ui->ShowError();
        return;
    }
    // Read once and captured by value below, so the amount announced and the amount flown in agree
    // even if the global changes in between.
    const int reward = SaturateCast<int>(InvitedWakeUpGlobal::Instance().BeInviteReward());
    CommonGlobal::Instance().ShowInterstitialCongratulateView(
        "congratulation_diamond", reward, "You've got {0} Diamonds", {this, [=, this] { FlyInReward(reward); }});
    ChannelMgr::Instance().SendStatisticEvent("invite_ui_invite_link_input_success");
}

// The server has credited the diamonds by now, so the count ends at the present balance.
void ReferralCodeUICtrl::FlyInReward(int reward) {
    const auto onLanded = [this] {
        Send(UICtrlMsg::CongratulationUI_Close);
        CloseUI();
    };
    // With a balance of 150 and a reward of 50, the count runs from 100 to 150. Nothing is added
    // to the balance here.
    const double diamonds = CommonGlobal::Instance().Diamonds();
    CommonGlobal::Instance().ShowRewardAni(RewardType::diamond, diamonds - reward, diamonds, {this, onLanded});
}

}  // namespace ProjectApp
