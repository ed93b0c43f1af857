// A strip of the player's balances, with ways into the redeem windows. It is switched off in favour of the top bar.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS609_basicInfo.h"

namespace ProjectApp {

class BasicInfoUI : public BoundUI<UI::CS609_basicInfo::com_basicInfo> {
protected:
    // Picks the parts that this game's strip shows. Whatever is left empty is skipped.
    void OnBind() override;

    Handle<Controller> cont_uiStatus, cont_RedeemTitle, cont_gpCard;
    Handle<Widget> img_diamond, img_coin, img_cash;
    Handle<Widget> btn_diamond, btn_coin, btn_cash, btn_redeemTitle, btn_gpCard, btn_lv;
    Handle<TextField> text_diamonds, text_coin, text_cash, text_symol, text_gpCard, text_level;
    Handle<ProgressBar> pb_lv;

private:
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void OnOpenBefore(const Payload&) override;
    void AddListener() override;
    void OnOpen(const Payload&) override;

    void OnRedeemTitleClick();
    void ShowDiamonds();
    void ShowLevel();
    void ShowCoins();
    void ShowCash();
    void ShowGPCard();
    void ShowStatus();
};

class BasicInfoUICtrl : public Switched<CommonConfig::BasicInfoUI, WindowCtrl<BasicInfoUI>> {
public:
    BasicInfoUICtrl() : Switched(UICtrlMsg::BasicInfoUI_Open, UICtrlMsg::BasicInfoUI_Close) {}

private:
    void AddListener() override { Listen(CtrlMsg::Game_StartBefore, {this, &BasicInfoUICtrl::OpenUI}); }
};

}  // namespace ProjectApp
