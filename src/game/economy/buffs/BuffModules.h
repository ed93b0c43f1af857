// The buffs' controllers: one that raises the offers and watches the timed boosts, and those of their two windows.
#pragma once

#include "framework/core/Bindable.h"
#include "framework/core/messages/PreferencesDispatcher.h"
#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/buffs/BuffConfirmUI.h"
#include "game/economy/buffs/BuffUpgradeUI.h"

namespace ProjectApp {

class BuffCtrl : public BaseCtrl, public ModuleInstance<BuffCtrl> {};

// It has no window: the offers stand in the world.
class BuffUICtrl : public BaseUICtrl {
public:
    void OpenUI(const Payload&) override {}
    void CloseUI(const Payload&) override {}

private:
    // The handlers use model without a check, so it must be set before the first message reaches
    // them.
    void OnInit() override { model = BuffModel::GetModel(); }
    void AddListener() override;
    void OnGameStart();
    void OnLevelChange(const ChangeValue<int>& level);
    void OnStoreGuestCountChange(const Payload& store);
    void OnCheckOutGuestCountChange(const Payload& checkOut);
    void OnBuffTipDataChange(const Payload& offer);

    void PollBoosts();
    void OnSuperBuffChange();
    void OnPropogandaBuffChange();

    Handle<BuffModel> model;
    // Both flags start as false, so a boost still running from an earlier session counts as a
    // change at the first poll and its handler can set the state up.
    BindableProperty<bool> isSuperBuff{false, {this, &BuffUICtrl::OnSuperBuffChange}};
    BindableProperty<bool> isPropogandaBuff{false, {this, &BuffUICtrl::OnPropogandaBuffChange}};
};

// Empty because the window gets its offer in the opening message, and the offer's state lives in
// BuffModel.
class BuffConfirmModel : public BaseModel {};
class BuffConfirmCtrl : public BaseCtrl, public ModuleInstance<BuffConfirmCtrl> {};

class BuffConfirmUICtrl : public WindowCtrl<BuffConfirmUI> {
public:
    BuffConfirmUICtrl() : WindowCtrl(UICtrlMsg::BuffConfirmUI_Open, UICtrlMsg::BuffConfirmUI_Close) {}

    // Expects a BuffTipPtr in the payload and checks it before the window opens.
    void OpenUI(const Payload& offer) override;
};

// Empty as well: the window reads levels and ratios from the save, the tables and BuffModel.
class BuffUpgradeModel : public BaseModel {};
class BuffUpgradeCtrl : public BaseCtrl, public ModuleInstance<BuffUpgradeCtrl> {};

class BuffUpgradeUICtrl : public WindowCtrl<BuffUpgradeUI> {
public:
    BuffUpgradeUICtrl() : WindowCtrl(UICtrlMsg::BuffUpgradeUI_Open, UICtrlMsg::BuffUpgradeUI_Close) {}
};

}  // namespace ProjectApp
