// The egg machine, which draws a talent for diamonds, and the popup that shows what it drew.
#pragma once

#include "framework/core/ui/StackingWindowCtrl.h"
#include "game/data/EconomyRows.h"
#include "game/data/Preferences.h"
#include "runtime/anim/Skeleton.h"
#include "ui_bindings/G023_super.h"

namespace ProjectApp {

class GashaponUI : public BoundUI<UI::G023_super::com_super> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Highest; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;

    void LoadEggMan();
    void Refresh();
    void ShowOffer();
    bool CanPay() const;
    void Draw();
    MoneyUndo Grant();
    void OnAnimationEnd(const TrackEntry& entry);
    void ShowResult();

    Handle<Skeleton> eggMan_;
    std::vector<const TalentVO*> pool_;    // What the next egg may hold.
    const consumeVO* consumeVo = nullptr;  // Its price.
    const TalentVO* vo = nullptr;          // What the last one held.
    int drawnLevel_ = 0;                   // Its level after the draw: below it, the draw was taken back.
};

// It opens with the talent's row.
class GashaponConfirmUI : public BoundUI<UI::G023_super::com_superWindows> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& drawn) override;
};

class GashaponModel : public BaseModel {};
class GashaponCtrl : public BaseCtrl, public ModuleInstance<GashaponCtrl> {
public:
    // What takes back a draw whose charge the server refused.
    static constexpr char kUndoName[] = "eggDraw";

private:
    void AddListener() override;
};

class GashaponUICtrl : public StackingWindowCtrl<GashaponUI> {
public:
    GashaponUICtrl() : StackingWindowCtrl(UICtrlMsg::GashaponUI_Open, UICtrlMsg::GashaponUI_Close) {}

    // Refused until the player's level has opened the machine.
    void OpenUI(const Payload& args) override;
};

class GashaponConfirmModel : public BaseModel {};
class GashaponConfirmCtrl : public BaseCtrl, public ModuleInstance<GashaponConfirmCtrl> {};

class GashaponConfirmUICtrl : public StackingWindowCtrl<GashaponConfirmUI> {
public:
    GashaponConfirmUICtrl()
        : StackingWindowCtrl(UICtrlMsg::GashaponConfirmUI_Open, UICtrlMsg::GashaponConfirmUI_Close) {}
};

}  // namespace ProjectApp
