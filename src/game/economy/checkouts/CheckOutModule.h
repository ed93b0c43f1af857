// The checkouts' module, which also keeps the market's profit per minute and the checkouts' badge up to date.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/checkouts/CheckOutUI.h"

namespace ProjectApp {

class CheckOutModel : public BaseModel {};
class CheckOutCtrl : public BaseCtrl, public ModuleInstance<CheckOutCtrl> {};

class CheckOutUICtrl : public WindowCtrl<CheckOutUI> {
public:
    CheckOutUICtrl() : WindowCtrl(UICtrlMsg::CheckOutUI_Open, UICtrlMsg::CheckOutUI_Close) {}

private:
    void AddListener() override { Listen(CtrlMsg::Game_Start, {this, &CheckOutUICtrl::OnGameStart}); }
    void OnGameStart();
    void OnUpdateProfit2();
    void OnOneMinueProfitChange();
    void OnCheckOutValuleChange();

    BindableProperty<double> OneMinueProfit{0, {this, &CheckOutUICtrl::OnOneMinueProfitChange}};
    BindableProperty<bool> IsCheckOutRed{false, {this, &CheckOutUICtrl::OnCheckOutValuleChange}};
};

}  // namespace ProjectApp
