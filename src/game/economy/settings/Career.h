// The settings panel: the player's profile, the sound and vibration switches, and the ways out to other windows.
#pragma once

#include "framework/core/ui/StackingWindowCtrl.h"
#include "ui_bindings/G002_career.h"

namespace ProjectApp {

class CareerUI : public BoundUI<UI::G002_career::com_career> {
    void SetUIInfo(UIInfo& info) override;
    void OnBind() override { panel_ = ui->com_setting; }
    void AddListener() override;
    void OnOpen(const Payload&) override { Refresh(); }

    void Refresh();
    void OnSoundSwitch();

    Handle<UI::G002_career::com_c1> panel_;
};

class CareerModel : public BaseModel {};
class CareerCtrl : public BaseCtrl, public ModuleInstance<CareerCtrl> {};

class CareerUICtrl : public StackingWindowCtrl<CareerUI> {
public:
    CareerUICtrl() : StackingWindowCtrl(UICtrlMsg::CareerUI_Open, UICtrlMsg::CareerUI_Close) {}
};

}  // namespace ProjectApp
