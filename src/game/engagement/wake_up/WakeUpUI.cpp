#include "game/engagement/wake_up/WakeUpUI.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/messages/PreferencesDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/economy/CommonGlobal.h"
#include "game/engagement/invite/InvitedWakeUpGlobal.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

const std::vector<WakeUpCommission>& Friends() {
    return CommonGlobal::Instance().InfoData().rank_commision.OrEmpty();
}

// While a collection is out, its button waits for the answer.
bool IsCollectionOut() {
    return MoneyRequests::Instance().IsOut(
        [](const MoneyRequest& out) { return out.type == WSNetMsg::C2S_invite_wakeup_collect; });
}

// The collection is checked for before the video, so that a watched one is never refused; one that the video has earned
// while the line went is collected at the next login.
void OnFreeVideo() {
    if (IsCollectionOut() || WeakNetworkCtrl::Instance().IsOffline() || !MoneyRequests::Instance().HasRoom()) return;
    ChannelMgr::Instance().ShowVideoAd([](bool wasWatched) {
        if (!wasWatched) return;
        C2S_invite_wakeup().Send();
        MoneyRequests::Instance().Send(C2S_invite_wakeup_collect());
    });
    ChannelMgr::Instance().SendStatisticEvent("wakeUp_ui_wakeup_btn_click");
}

}  // namespace

void WakeUpItemGCtrl::OnRefreshUI() {
    std::int64_t pending = 0;
    for (const auto& [source, diamonds] : data.pending_commission) pending += diamonds;
    ui->text_playerName->SetText(data.nick);
    ui->text_total->SetText(ToText(data.commission));
    ui->text_pending->SetText(ToText(pending));
    // A reused cell must not wear the last face while this one downloads, or for good if it never comes.
    ui->gld_head->SetSource(CommonGlobal::Instance().GetDefaultHead());
    CommonGlobal::Instance().GetPlayerHead(*ui->gld_head, data.icon);
}

void WakeUpUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void WakeUpUI::AddListener() {
    ui->btn_free->onTap.Add(&OnFreeVideo);
    ui->btn_needHelp->onTap.Add([] { Send(UICtrlMsg::C_OpenWakeUpRuleUI); });
    ui->btn_invited->onTap.Add({this, &WakeUpUI::OnInviteClick});
    ui->btn_close->onTap.Add({this, &WakeUpUI::CtrlCloseUI});
    Listen(CtrlMsg::Info_Updated, {this, &WakeUpUI::SetWakeUpInfo});
    Listen(CtrlMsg::Module_RankCommissionChange, {this, &WakeUpUI::ShowFriends});
    Listen(CollectionDispatcher::Instance(), PreferencesMsg::moneyOut, {this, &WakeUpUI::SetWakeUpInfo});
}

void WakeUpUI::OnOpen(const Payload&) {
    ui->list_friendList->itemRenderer = {this, &WakeUpUI::WakeUpItemRenderList};
    ui->list_friendList->MakeVirtual();
    SetWakeUpInfo();
    ShowFriends();
}

void WakeUpUI::SetWakeUpInfo() {
    const auto& figures = InvitedWakeUpGlobal::Instance();
    ui->text_allFriends->SetText(ToText(figures.Summary()));
    ui->text_activedNumber->SetText(ToText(figures.ActivedNumber()));
    ui->text_receivedReward->SetText(ToText(figures.SummaryTotal()));
    ui->text_pendingReward->SetText(ToText(figures.SummaryPending()));
    ui->btn_free->SetEnabled((figures.ActivedNumber() > 0 || figures.SummaryPending() > 0) && !IsCollectionOut());
    // Anyone may sign up with the player's code, so the server pushes the count of friends and not their list: the
    // window asks for the list as it opens, and again when that count changes.
    if (figures.Summary() == listedCount_) return;
    listedCount_ = figures.Summary();
    C2S_info({C2S_info::field_rank_commision}).Send();
}

void WakeUpUI::ShowFriends() {
    if (!Friends().empty()) ui->list_friendList->SetItemCount(static_cast<int>(Friends().size()));
    ui->cont_friendIsNull->SetPage(Friends().empty() ? ui->Friendisnull_noFriends : ui->Friendisnull_haveFriends);
}

void WakeUpUI::WakeUpItemRenderList(int index, Container& cell) {
    if (index < std::ssize(Friends())) items_.Get(&cell)->SetData(Friends()[index]);
}

void WakeUpUI::OnInviteClick() {
    CtrlCloseUI();
    Send(UICtrlMsg::C_OpenInviteUI);
}

// The answer to our own collection, also when it was sent again after a login; a copy of it announces nothing.
void WakeUpUICtrl::AddServerListener() {
    MoneyRequests::Instance().OnAnswered(
        WSNetMsg::C2S_invite_wakeup_collect,
        [this](const MoneyRequest&, const BaseS2CJsonProto& reply) { OnCollected(reply); });
}

void WakeUpUICtrl::OnCollected(const BaseS2CJsonProto& reply) {
    const int collected = InvitedWakeUpGlobal::Instance().SummaryPending();
    if (!reply.err.empty() || collected <= 0) return;

    // Both figures are taken now: the server's next word changes them before the player has taken the popup.
    const double before = CommonGlobal::Instance().Diamonds();
    const auto flyIn = [=, this] {
        CommonGlobal::Instance().ShowRewardAni(RewardType::diamond, before, before + collected,
                                               {this, &WakeUpUICtrl::OnLanded});
    };
    CommonGlobal::Instance().ShowInterstitialCongratulateView("congratulation_diamond", collected,
                                                              "You've got {0} Diamonds", {this, flyIn});
    ChannelMgr::Instance().SendStatisticEvent("wakeUp_ui_wakeup_btn_click_success");
}

void WakeUpUICtrl::OnLanded() {
    if (IsUIOpen()) ui->SetWakeUpInfo();
    Send(UICtrlMsg::CongratulationUI_Close);
}

void WakeUpRuleUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = info.isNeedUIMaskCloseUIEvent = true;
}

void WakeUpRuleUI::AddListener() {
    ui->btn_close->onTap.Add({this, &WakeUpRuleUI::CtrlCloseUI});
}

}  // namespace ProjectApp
