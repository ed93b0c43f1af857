// The raffle window: the latest winner, the prizes with their chances, the pool, and the tickets on sale.
#pragma once

#include "framework/core/timers/Timer.h"
#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/engagement/raffle/Raffle.h"
#include "ui_bindings/C504_raffle.h"

namespace ProjectApp {

// Both kinds of cell are left blank when they have no row.
class RaffleLotteryItemGCtrl : public BaseGCtrl<UI::C504_raffle::com_lotteyAwardsChance, const RaffleReward*> {
public:
    void OnRefreshUI() override;
};

// A row is sold for its price or given for a video; the model is asked again at the tap, so the
// choice does not rest on what was last drawn.
class RaffleBuyTicketItemGCtrl : public BaseGCtrl<UI::C504_raffle::com_ticketAndDiamond, const RaffleTicket*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void OnBuy();
};

class RaffleUI : public BoundUI<UI::C504_raffle::com_raffle> {
public:
    void Refresh();
    // Public apart from Refresh, because the history arrives in its own message and changes only
    // the winner.
    void RefreshWinner();

private:
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override { Refresh(); }
    void Update() override;
    // The loop runs on the global timer, so it has to be stopped here or it would go on asking
    // after the window has closed.
    void OnClose() override { DisposeTimer(refreshTimer_); }
    void StartRefreshLoop();

    Handle<RaffleModel> model_ = GetModel<RaffleModel>();
    ItemList<RaffleLotteryItemGCtrl> prizes_;
    ItemList<RaffleBuyTicketItemGCtrl> tiers_;
    TimerHandle refreshTimer_;
    // Set by the first winner drawn and not reset by a later empty history.
    bool hasShownWinner_ = false;
};

class RaffleUICtrl : public Switched<CommonConfig::RaffleUI, WindowCtrl<RaffleUI>> {
public:
    RaffleUICtrl() : Switched(UICtrlMsg::C_OpenRaffleUI, UICtrlMsg::C_CloseRaffleUI) {}

    void OpenUI(const Payload& args) override;
    // Closing also sends the message that moves the game's start process on, so closing by another
    // route would skip that step.
    void CloseUI(const Payload& args) override;
    static void ShowLotteryRank();

private:
    void AddListener() override;
    void OnState();
    void OnHistory();
    void IsNeedShowRewardPop();
};

}  // namespace ProjectApp
