/*
 * Runs the popups around the raffle window from the state that RaffleModel holds. The reward popup
 * sends its claim as a message to RaffleCtrl once its closing animation ends, and its controller
 * keeps it shut until that claim is settled. The rules popup is a step in RaffleCtrl's sequence
 * and must report back whether it opens or not. Ticket banners are independent of each other and
 * remove themselves when their animation ends.
 */
#include "game/engagement/raffle/RafflePopups.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/WSNetDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/startup/Pictures.h"

namespace ProjectApp {
namespace {

using namespace UI::C504_raffle;

void MakePopup(UIInfo& info, bool isAnimated) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isNeedUIAnimation = isAnimated;
}

}  // namespace

void ShowRaffleWinner(const HistoryInfo& winner, TextField& name, Loader& head, Loader& flag) {
    const CommonGlobal& global = CommonGlobal::Instance();
    name.SetText(winner.name);
    head.SetSource(global.GetDefaultHead());  // A reused cell must not wear the last face while this one downloads.
    global.GetPlayerHead(head, winner.icon);
    flag.SetSource(CommonLoadMgr::GetFlag(winner.country));
}

void RaffleRulesUI::SetUIInfo(UIInfo& info) {
    MakePopup(info, true);
}

void RaffleRulesUI::AddListener() {
    ui->btn_close->onTap.Add({this, &RaffleRulesUI::CtrlCloseUI});
    ui->list_lotteryList->onScrollEnd.Add({this, &RaffleRulesUI::ShowPageMark});
}

void RaffleRulesUI::OnOpen(const Payload&) {
    ui->list_lotteryList->itemRenderer = [](int page, Container& cell) {
        dynamic_cast<com_rules&>(cell).gld_ruleImg->SetSource(
            CommonLoadMgr::LoadGameUiUrl(RaffleModel::RaffleRules[page]));
    };
    // The count is the size of RaffleRules, so the renderer's page index stays within that table.
    // ShowPageMark uses the same index for the page marks.
    ui->list_lotteryList->SetItemCount(RaffleModel::RaffleRules.size());
}

void RaffleRulesUICtrl::OpenUI(const Payload& args) {
    PreferencesMgr& save = PreferencesMgr::Instance();
    // RaffleCtrl's sequence is waiting on this step, so a skipped popup must still send the
    // message that closing it would have sent. Without it the sequence would stop here.
    if (save.RaffleGuide_Game()) return Send(CtrlMsg::NextRafflePopupsProcess);
    WindowCtrl::OpenUI(args);
    save.SetRaffleGuide_Game(true);
}

void RaffleRewardPopUI::SetUIInfo(UIInfo& info) {
    MakePopup(info, true);
}

void RaffleRewardPopUI::OnOpen(const Payload& kind) {
    // Remembered for OnCloseUIAnimEnd, which has no payload to tell it what to claim. A missing
    // payload counts as a free ticket.
    isPrize_ = kind.GetOr(RaffleRewardPop::freeTacket) == RaffleRewardPop::reward;
    com_content& content = *ui->com_content;
    if (!isPrize_) {
        content.text_cashNumberClaimed->SetText(std::to_string(CommonGlobal::Instance().ConfData().daily_free));
        return content.cont_lottery->SetPage(com_content::Lottery_freeTicket);
    }

    const auto& state = GetModel<RaffleModel>()->extraInfo.OrEmpty();
    const bool isDiamonds = static_cast<RewardType>(state.reward_type) == RewardType::diamond;
    content.text_cashNumberClaimed->SetText(isDiamonds ? std::to_string(state.credit) : Format("${0}", state.USDs));
    // Ranks count from 1 and pages from 0, so rank 1 gives page 0. A rank of 0 or less is also
    // shown as page 0, and one past the end as Lottery_comfort.
    content.cont_lottery->SetPage(std::clamp(state.rank, 1, com_content::Lottery_comfort + 1) - 1);
    content.FindController("cont_currency")->SetPage(isDiamonds ? 0 : 1);
}

// Claiming until the claim is answered; one that could not go is offered again by the next state.
void RaffleRewardPopUI::OnCloseUIAnimEnd() {
    // Must precede the IsOut check below, which looks for the request that this message makes
    // RaffleCtrl send. RaffleCtrl sends nothing while offline; isOut can then be false, and the
    // popup stays free to open again.
    Send(isPrize_ ? CtrlMsg::GetRaffleRewardMsg : CtrlMsg::GetFreeOrADTicketMsg);
    const std::string& claim =
        isPrize_ ? WSNetMsg::C2S_get_common_raffle_reward : WSNetMsg::C2S_common_raffle_pool_free_ticket;
    const bool isOut = MoneyRequests::Instance().IsOut([&](const MoneyRequest& out) { return out.type == claim; });
    dynamic_cast<RaffleRewardPopUICtrl&>(*baseUICtrl).SetClaiming(isOut);
}

void RaffleRewardPopUICtrl::OpenUI(const Payload& kind) {
    // Two stretches are covered: closing_ from the close until the view reports isClose, when the
    // claim may not have gone out yet, and isClaiming_ from the claim until its answer.
    if (isClaiming_ || (closing_ && !closing_->isClose)) return;
    WindowCtrl::OpenUI(kind);
}

void RaffleRewardPopUICtrl::CloseUI(const Payload& args) {
    // Noted before the base closes the view. A second close while none is open leaves the earlier
    // handle in place.
    if (IsUIOpen()) closing_ = ui.get();
    WindowCtrl::CloseUI(args);
}

void RaffleRewardPopUICtrl::AddListener() {
    // A claim that could not be sent has no reply.
    Listen(AppMsg::WebSocketServer_Disconnect, {this, [this] { SetClaiming(false); }});
    Listen(CtrlMsg::Login_ReloginSucceed, {this, [this] { SetClaiming(false); }});
}

// Either reply lifts the block, with or without an error, since neither handler reads it.
void RaffleRewardPopUICtrl::AddServerListener() {
    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_get_common_raffle_reward, {this, [this] { SetClaiming(false); }});
    Listen(server, WSNetMsg::S2C_common_raffle_pool_free_ticket, {this, [this] { SetClaiming(false); }});
}

void RaffleLotteryRankItemGCtrl::OnRefreshUI() {
    ui->text_days->SetText(DateTimeMgr::GetIntervalDateSimpleString(data.revealed_time));
    ui->text_lottey->SetText(Format("${0}", data.price));
    ui->text_ticket->SetText(std::to_string(data.ticket));
    ShowRaffleWinner(data, *ui->text_playerName, *ui->gld_head, *ui->gld_country);
}

void LotteryRankUI::SetUIInfo(UIInfo& info) {
    MakePopup(info, false);
}

void LotteryRankUI::OnOpen(const Payload&) {
    const std::vector<HistoryInfo>& history = GetModel<RaffleModel>()->historyList.OrEmpty().history;
    // A virtual list reuses its cells as it scrolls, which is why ShowRaffleWinner resets the head
    // picture first.
    ui->list_lotteryList->MakeVirtual();
    winners_.Fill(*ui->list_lotteryList, history);
    // Also shown while no history has arrived, as OrEmpty then yields an empty list.
    ui->Child("gp_empty")->SetVisible(history.empty());
}

void TicketBannerUI::OnOpen(const Payload& count) {
    ui->com_getTicket->text_number->SetText(std::to_string(count.GetOr(RaffleModel::freeTicket)));
    // The banner passes a handle to itself, so that its own entry is removed and not that of
    // another still showing.
    ui->tra_appear->Play({this, [this] { baseUICtrl->CloseUI(Handle<TicketBannerUI>(this)); }});
}

// The base here is BaseUICtrl, not a WindowCtrl given its messages in the constructor, so both are
// registered by hand.
void TicketBannerUICtrl::AddListener() {
    Listen(UICtrlMsg::TicketBannerUI_Open, {this, &TicketBannerUICtrl::OpenUI});
    Listen(UICtrlMsg::TicketBannerUI_Close, {this, &TicketBannerUICtrl::CloseUI});
}

void TicketBannerUICtrl::OpenUI(const Payload& count) {
    banners_.emplace_back(MakeInitialised<TicketBannerUI>(this))->Open(count);
}

void TicketBannerUICtrl::CloseUI(const Payload& banner) {
    TicketBannerUI* closing = banner.GetOr(Handle<TicketBannerUI>()).Get();
    // A close message that carries no banner changes nothing.
    if (!closing) return;
    closing->Close();
    // Drops the controller's shared ownership, which may be the last, so the banner must not be
    // used after this.
    std::erase_if(banners_, [=](const auto& open) { return open.get() == closing; });
}

}  // namespace ProjectApp
