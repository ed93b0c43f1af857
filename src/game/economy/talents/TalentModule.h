// The talents' module, which also gives new talents their level and starts the egg machine's day.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/talents/TalentUI.h"

namespace ProjectApp {

class TalentModel : public BaseModel {};
class TalentCtrl : public BaseCtrl, public ModuleInstance<TalentCtrl> {};

class TalentUICtrl : public WindowCtrl<TalentUI> {
public:
    TalentUICtrl() : WindowCtrl(UICtrlMsg::TalentUI_Open) {}

    // What takes back a talent level whose charge the server refused.
    static constexpr char kUndoName[] = "talent";

    void OpenUI(const Payload& args) override;

private:
    void AddListener() override;
    void OnGameStartBefore();
};

}  // namespace ProjectApp
