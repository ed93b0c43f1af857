// What opens over the raffle window: its rules, a prize or free ticket to claim, past winners and the ticket banner.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/engagement/raffle/Raffle.h"
#include "ui_bindings/C504_raffle.h"

namespace ProjectApp {

void ShowRaffleWinner(const HistoryInfo& winner, TextField& name, Loader& head, Loader& flag);

class RaffleRulesUI : public BoundUI<UI::C504_raffle::com_lotteryRules> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnCloseUIAnimEnd() override { Send(CtrlMsg::NextRafflePopupsProcess); }
    void ShowPageMark() { ui->cont_lotteryRules->SetPage(ui->list_lotteryList->FirstItemInView()); }
};

// Opens once in a save's life.
class RaffleRulesUICtrl : public Switched<CommonConfig::RaffleUI, WindowCtrl<RaffleRulesUI>> {
public:
    RaffleRulesUICtrl() : Switched(UICtrlMsg::RaffleRulesUI_Open, UICtrlMsg::RaffleRulesUI_Close) {}
    void OpenUI(const Payload& args) override;

private:
    void AddListener() override { Listen(CtrlMsg::OpenRaffleRules, {this, &RaffleRulesUICtrl::OpenUI}); }
};

enum class RaffleRewardPop { freeTacket, reward };

// However it is closed, it claims what it showed.
class RaffleRewardPopUI : public BoundUI<UI::C504_raffle::com_raffleRewardPop> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override { ui->btn_claim->onTap.Add({this, &RaffleRewardPopUI::CtrlCloseUI}); }
    void OnOpen(const Payload& kind) override;
    void OnCloseUIAnimEnd() override;

    bool isPrize_ = false;
};

// The claim goes out when the popup has shrunk away. Until it is answered, a state that comes in is older than the
// claim and would offer again what has just been claimed, so the popup stays shut.
class RaffleRewardPopUICtrl : public Switched<CommonConfig::RaffleUI, WindowCtrl<RaffleRewardPopUI>> {
public:
    RaffleRewardPopUICtrl() : Switched(UICtrlMsg::C_OpenRaffleRewardUI, UICtrlMsg::C_CloseRaffleRewardUI) {}
    void OpenUI(const Payload& kind) override;
    void CloseUI(const Payload& args) override;
    void SetClaiming(bool isClaiming) { isClaiming_ = isClaiming; }

private:
    void AddListener() override;
    void AddServerListener() override;

    Handle<RaffleRewardPopUI> closing_;
    bool isClaiming_ = false;
};

class RaffleLotteryRankItemGCtrl : public BaseGCtrl<UI::C504_raffle::com_lotteryRankItem, HistoryInfo> {
public:
    void OnRefreshUI() override;
};

class LotteryRankUI : public BoundUI<UI::C504_raffle::com_lotteryRank> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override { ui->btn_close->onTap.Add({this, &LotteryRankUI::CtrlCloseUI}); }
    void OnOpen(const Payload&) override;

    ItemList<RaffleLotteryRankItemGCtrl> winners_;
};

struct LotteryRankUICtrl : Switched<CommonConfig::RaffleUI, WindowCtrl<LotteryRankUI>> {
    LotteryRankUICtrl() : Switched(UICtrlMsg::C_OpenLotteryRankUI, UICtrlMsg::C_CloseLotteryRankUI) {}
};

class TicketBannerUI : public BoundUI<UI::C504_raffle::com_getTicketBannerAnim> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Highest; }
    void OnOpen(const Payload& count) override;
};

// Several banners may show at once, so the close message carries the one it means, as a Handle<TicketBannerUI>.
class TicketBannerUICtrl : public Switched<CommonConfig::RaffleUI, BaseUICtrl> {
public:
    void OpenUI(const Payload& count) override;
    void CloseUI(const Payload& banner) override;

private:
    void AddListener() override;

    std::vector<std::shared_ptr<TicketBannerUI>> banners_;
};

}  // namespace ProjectApp
