/*
 * Shows the level reached and, when tapped, sends ClosePlayerLevelUI before closing itself.
 */
#include "game/economy/player_level/LevelUpPlayer.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void LevelUpPlayerUI::OnOpen(const Payload& level) {
    // A payload without a level falls back to the saved one.
    ui->text_lv->SetText(Format("Level.{0}", level.GetOr(PreferencesMgr::Instance().Level())));
    ui->btn_tap->onTap.Add({this, &LevelUpPlayerUI::OnTap});
    LogicHelp::SetPosDic("LevelClose", ui->btn_tap->Center());
}

void LevelUpPlayerUI::OnTap() {
    Send(UICtrlMsg::ClosePlayerLevelUI);
    CtrlCloseUI();
}

void LevelUpPlayerUICtrl::OpenUI(const Payload& level) {
    // Closing first makes the popup open afresh, so that OnOpen writes the newer level.
    CloseUI();
    WindowCtrl::OpenUI(level);
}

}  // namespace ProjectApp
