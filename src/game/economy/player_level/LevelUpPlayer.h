// Congratulates the player on a new level. The reward for it comes from MainUICtrl, once the popup has been tapped
// away.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "ui_bindings/G012_universalWindows.h"

namespace ProjectApp {

class LevelUpPlayerUI : public BoundUI<UI::G012_universalWindows::com_playerLevel> {
    void SetUIInfo(UIInfo& info) override { info.isNeedUIMask = true; }
    void OnOpen(const Payload& level) override;
    void OnTap();
};

class LevelUpPlayerModel : public BaseModel {};
class LevelUpPlayerCtrl : public BaseCtrl, public ModuleInstance<LevelUpPlayerCtrl> {};

class LevelUpPlayerUICtrl : public WindowCtrl<LevelUpPlayerUI> {
public:
    LevelUpPlayerUICtrl() : WindowCtrl(UICtrlMsg::LevelUpPlayerUI_Open, UICtrlMsg::LevelUpPlayerUI_Close) {}

    // A newer level takes the place of the one that is showing.
    void OpenUI(const Payload& level) override;
};

}  // namespace ProjectApp
