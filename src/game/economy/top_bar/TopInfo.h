// The bar above most windows: the player's level, the coins and the two card balances, on which rewards land.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/G006_top.h"

namespace ProjectApp {

class TopInfoUI : public BoundUI<UI::G006_top::com_topTitle> {
    void SetUIInfo(UIInfo& info) override {
        info.layerType = UILayerType::Highest;
        info.isBackdrop = true;
    }
    void OnBind() override { bar_ = ui->com_top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;

    void SetRewardConst();
    void SetCoins();
    void SetLevel();
    void SetCards();
    void OnClickBtnHead();
    void OnShowExpEffect(const Payload& worldPosition);
    void FlyWaitingStar();
    void OnExpArrived();
    void OnShowCashEffect();

    Handle<UI::G006_top::com_top> bar_;
    Tween scaleTween;
    std::optional<Vec3> waitingStar_;  // The world point that the next star flies from.
};

class TopInfoModel : public BaseModel {};
class TopInfoCtrl : public BaseCtrl, public ModuleInstance<TopInfoCtrl> {};

class TopInfoUICtrl : public WindowCtrl<TopInfoUI> {
    void AddListener() override { Listen(CtrlMsg::Game_Start, {this, &TopInfoUICtrl::OpenUI}); }
};

}  // namespace ProjectApp
