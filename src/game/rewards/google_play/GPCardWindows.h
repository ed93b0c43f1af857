// The popup that offers the next Google Play card for a video, and the window that shows their total.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/rewards/RewardRequests.h"
#include "game/rewards/google_play/GPCardExchangeModel.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS611_googleplayCard.h"

namespace ProjectApp {

class GPCardCongratulationUICtrl;

class GPCardCongratulationUI : public BoundUI<UI::CS611_googleplayCard::com_gpCardCongratulations> {
public:
    // Closes the popup when the last card has landed.
    void FlyOut();

private:
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;
    void OnFlyOutEnd();
    GPCardCongratulationUICtrl& Ctrl() const;

    std::vector<Handle<Widget>> cards_;
};

class GPCardCongratulationUICtrl : public WindowCtrl<GPCardCongratulationUI> {
public:
    GPCardCongratulationInfo Info;  // Of the latest request; all defaults when it came with none.

    GPCardCongratulationUICtrl()
        : WindowCtrl(UICtrlMsg::GPCardCongratulationUI_Open, UICtrlMsg::GPCardCongratulationUI_Close) {}

    void OpenUI(const Payload& info) override;
    // The value on offer, in dollars.
    float AddGooglePlayCard() const;
    void OnClaimClick();

private:
    bool IsSwitchedOn() const override { return bool(CommonConfig::GooglePlayCardUI); }
    void OnInit() override { exchangeModel = GetModel<GPCardExchangeModel>(); }
    void OnWatchAdFinish(bool success);

    Handle<GPCardExchangeModel> exchangeModel;
};

class GPCardExchangeUI : public BoundUI<UI::CS611_googleplayCard::com_gpCardExchange> {
    void SetUIInfo(UIInfo& info) override { info.isNeedUIAnimation = true; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
};

class GPCardExchangeUICtrl : public WindowCtrl<GPCardExchangeUI> {
public:
    GPCardExchangeUICtrl() : WindowCtrl(UICtrlMsg::GPCardExchangeUI_Open, UICtrlMsg::GPCardExchangeUI_Close) {}

private:
    bool IsSwitchedOn() const override { return bool(CommonConfig::GooglePlayCardUI); }
};

}  // namespace ProjectApp
