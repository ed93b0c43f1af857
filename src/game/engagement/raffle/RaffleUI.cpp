/*
 * Fills the raffle window from RaffleModel and turns taps into messages. RaffleUICtrl opens the
 * window and then starts the popup process; when its finish is announced, the window starts a loop
 * that keeps asking for the raffle's state. News of fresh state or history reaches the controller,
 * which passes it on only while the window is open. Refresh then redraws the winner, the pool and
 * the three prize and three ticket cells, each of which uses its own index to look up its chance
 * or price.
 */
#include "game/engagement/raffle/RaffleUI.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/messages/PreferencesDispatcher.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/data/MoneyRequests.h"
#include "game/economy/CommonGlobal.h"
#include "game/engagement/raffle/RafflePopups.h"
#include "net/CommonConst.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

using namespace UI::C504_raffle;

constexpr float kRefreshSeconds = 10;

// A blank cell keeps its place, so that the podium keeps its shape.
void SetBlank(Widget& cell, bool isBlank) {
    // Both settings change together: an invisible cell could otherwise still take taps. Passing
    // false restores a cell that was blank before.
    cell.SetAlpha(isBlank ? 0 : 1);
    cell.SetTouchable(!isBlank);
}

}  // namespace

void RaffleLotteryItemGCtrl::OnRefreshUI() {
    SetBlank(*ui, !data);
    if (!data) return;
    const Handle<RaffleModel> model = GetModel<RaffleModel>();
    const auto kind = static_cast<RewardType>(data->type);
    // Until the state has arrived, OrEmpty stands in for it, so a missing state is treated like
    // one without tickets.
    const bool hasTicket = model->extraInfo.OrEmpty().ticket != 0;
    ui->text_rewardsNumber->SetText(Format(kind == RewardType::cash ? "${0}" : "{0}", data->value));
    // The rate is a fraction: 0.125 is shown as "12.50%". Without a ticket the model's rate is not
    // asked for.
    ui->text_percentage->SetText(hasTicket ? Format("{0:f2}%", model->GetWinPrizeRate(index) * 100) : "0%");
    ui->cont_rewardType->SetPage(kind == RewardType::diamond ? com_lotteyAwardsChance::Rewardtype_diamond
                                                             : com_lotteyAwardsChance::Rewardtype_cash);
    // The level page follows the cell's place in the list, not the prize, so the prizes must be
    // filled in page order.
    ui->cont_levelAwards->SetPage(index);
}

void RaffleBuyTicketItemGCtrl::Init() {
    ui->btn_buy->onTap.Add({this, &RaffleBuyTicketItemGCtrl::OnBuy});
}

void RaffleBuyTicketItemGCtrl::OnRefreshUI() {
    SetBlank(*ui, !data);
    if (!data) return;
    const Handle<RaffleModel> model = GetModel<RaffleModel>();
    // The model decides by place whether this row is paid for with a video; such a row shows the
    // fixed freeTicket count instead of its own.
    const bool isForAdvert = model->CanADBuyTickets(index);
    const int tickets = isForAdvert ? RaffleModel::freeTicket : data->tickets;
    ui->text_ticketNumber->SetText(CommonConst::default_X + std::to_string(tickets));
    ui->btn_buy->text_number->SetText(std::to_string(model->GetTicketPrice(index)));
    // Buying stops for all rows during a reveal. An advert ticket that is still out blocks only
    // the advert row; rows with a price stay enabled.
    ui->btn_buy->SetEnabled(!model->RevealedingStatus() && !(isForAdvert && RaffleModel::IsAdvertTicketOut()));
    ui->btn_buy->cont_video->SetPage(isForAdvert ? btn_buy::Video_video : btn_buy::Video_normal);
}

// The advert's ticket is checked for before its video, so that a watched one is never refused.
void RaffleBuyTicketItemGCtrl::OnBuy() {
    // A row with a price only reports its index here. The checks below concern the advert row
    // alone.
    if (!GetModel<RaffleModel>()->CanADBuyTickets(index)) return Send(CtrlMsg::BuyTicketMsg, index);
    if (RaffleModel::IsAdvertTicketOut() || WeakNetworkCtrl::Instance().IsOffline() ||
        !MoneyRequests::Instance().HasRoom()) {
        return;
    }
    // The callback captures nothing, so it does not depend on this cell still existing when the
    // video ends.
    ChannelMgr::Instance().ShowVideoAd([](bool wasWatched) {
        if (wasWatched) Send(CtrlMsg::GetFreeOrADTicketMsg, true);
    });
}

void RaffleUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isTickUpdate = true;
}

void RaffleUI::AddListener() {
    ui->btn_more->onTap.Add([] { RaffleUICtrl::ShowLotteryRank(); });
    ui->btn_close->onTap.Add({this, &RaffleUI::CtrlCloseUI});
    Listen(CtrlMsg::RafflePopupsProcessFinish, {this, &RaffleUI::StartRefreshLoop});
    // The buy buttons depend on whether an advert ticket is out, so they are redrawn when this
    // message comes.
    Listen(CollectionDispatcher::Instance(), PreferencesMsg::moneyOut, {this, &RaffleUI::Refresh});
}

void RaffleUI::StartRefreshLoop() {
    // The old timer goes first, so that a second finish message restarts the loop instead of
    // adding another.
    DisposeTimer(refreshTimer_);
    refreshTimer_ = TimerUtil::GlobalTimer().AddLoopTimer(kRefreshSeconds, [] { Send(CtrlMsg::ReqRaffleExtraInfo); });
}

void RaffleUI::Refresh() {
    // Everything below reads extraInfo directly, so nothing is drawn before the first state
    // arrives.
    if (!model_->extraInfo) return;
    RefreshWinner();
    prizes_.Fill(*ui->list_lotteyAwardsChance,
                 {RaffleModel::GetPrize(0), RaffleModel::GetPrize(1), RaffleModel::GetPrize(2)});

    // Progress is a fraction, scaled to percent for the bar: 0.4 becomes 40.
    ui->com_pend->pb_lotteryProgress->SetValue(model_->extraInfo->progress * 100);
    ui->com_pend->cont_lotteryStatus->SetPage(model_->RevealedingStatus() ? com_pend::Lotterystatus_lotteryOn
                                                                          : com_pend::Lotterystatus_lotteryOff);

    ui->text_ticketNumber->SetText(std::to_string(model_->extraInfo->ticket));
    tiers_.Fill(*ui->list_ticketAndDiamond,
                {RaffleModel::GetTier(0), RaffleModel::GetTier(1), RaffleModel::GetTier(2)});
}

void RaffleUI::RefreshWinner() {
    if (!model_->historyList) return;
    const std::vector<HistoryInfo>& history = model_->historyList->history;
    com_playerPortraitLottery& portrait = *ui->com_palyer;
    if (history.empty()) {
        // An empty history does not wipe out a winner who has already been shown; the question
        // mark is only for a window that has had none.
        if (hasShownWinner_) return;
        ui->text_winNumber->SetText("?");
        return portrait.cont_haveWinner->SetPage(com_playerPortraitLottery::Havewinner_noWinner);
    }

    // The last entry is taken as the winner to show, so the order of the history matters.
    const HistoryInfo& winner = history.back();
    hasShownWinner_ = true;
    ui->text_luckDraw->SetText(std::to_string(winner.NO));
    ui->text_winNumber->SetText(std::to_string(winner.price));
    ShowRaffleWinner(winner, *portrait.text_playerID, *portrait.gld_playerPortrait, *portrait.gld_flag);
    portrait.cont_haveWinner->SetPage(com_playerPortraitLottery::Havewinner_haveWinner);
}

void RaffleUI::Update() {
    if (!model_->RevealedingStatus()) return;
    const std::int64_t left = DateTimeMgr::Instance().GetServerCurrTimeInterval(model_->extraInfo->reveal_time);
    // A reveal time that has passed gives a negative interval, which is held at zero: -3 is shown
    // as 0.
    ui->com_pend->text_lotteryTime->SetText(DateTimeMgr::GetIntervalHMSTextEn(std::max<std::int64_t>(left, 0)));
}

void RaffleUICtrl::AddListener() {
    Listen(CtrlMsg::OpenRaffle, {this, &RaffleUICtrl::OpenUI});
    Listen(CtrlMsg::FreshRaffleExtraInfo, {this, &RaffleUICtrl::OnState});
    Listen(CtrlMsg::FreshRaffleHistoryInfo, {this, &RaffleUICtrl::OnHistory});
}

void RaffleUICtrl::OpenUI(const Payload& args) {
    if (!CommonGlobal::Instance().GiftSwitch()) return CommonGlobal::Instance().ShowTips("Function not open");
    // A second open request ends here, so that the popup process is not started again over an open
    // window.
    if (IsUIOpen()) return;
    WindowCtrl::OpenUI(args);
    Send(CtrlMsg::InitRafflePopupsProcess);
}

void RaffleUICtrl::CloseUI(const Payload& args) {
    WindowCtrl::CloseUI(args);
    Send(CtrlMsg::NextGameStartProcess);
}

void RaffleUICtrl::ShowLotteryRank() {
    Send(UICtrlMsg::C_OpenLotteryRankUI);
    ChannelMgr::Instance().SendStatisticEvent("raffle_watch_more_people_btn_click");
}

void RaffleUICtrl::OnState() {
    if (!IsUIOpen()) return;
    // This runs on each fresh state, ahead of the redraw.
    IsNeedShowRewardPop();
    ui->Refresh();
}

void RaffleUICtrl::OnHistory() {
    if (IsUIOpen()) ui->RefreshWinner();
}

void RaffleUICtrl::IsNeedShowRewardPop() {
    const auto& state = GetModel<RaffleModel>()->extraInfo.OrEmpty();
    // At most one popup is asked for: a ranked player's reward comes before the free ticket, even
    // when both are due.
    if (state.rank != 0 && state.last_reward == 1) {
        Send(UICtrlMsg::C_OpenRaffleRewardUI, RaffleRewardPop::reward);
    } else if (state.is_free == 1) {
        Send(UICtrlMsg::C_OpenRaffleRewardUI, RaffleRewardPop::freeTacket);
    }
}

}  // namespace ProjectApp
