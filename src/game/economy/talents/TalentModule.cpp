/*
 * Opens the talent window only once its function is unlocked, and registers what happens when the
 * server refuses or keeps a talent's charge.
 */
#include "game/economy/talents/TalentModule.h"

#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"

namespace ProjectApp {

void TalentUICtrl::OpenUI(const Payload& args) {
    if (!LogicHelp::IsFunctionOpen(E_Function::Talent)) return LogicHelp::ShowSimpleTips(LogicConst::NotOpenStr);
    WindowCtrl::OpenUI(args);
}

void TalentUICtrl::AddListener() {
    // TalentItem::Buy puts this same name into its undo record; the two must match for the answer
    // to reach these handlers.
    MoneyRequests::Instance().OnRefused(kUndoName, &LogicHelp::TakeBackTalent);
    MoneyRequests::Instance().OnKept(kUndoName, &LogicHelp::KeepTalent);
    Listen(CtrlMsg::Game_StartBefore, {this, &TalentUICtrl::OnGameStartBefore});
    Listen(CtrlMsg::NewDays, [] { PreferencesMgr::Instance().SetEggCountDaily(0); });
}

// Not saved here: the zeros go up with the first talent that is bought.
void TalentUICtrl::OnGameStartBefore() {
    IdCounts& levels = PreferencesMgr::Instance().TalentLevelDic();
    for (const TalentVO& talent : TalentVOModel::Instance().GetList()) {
        // Levels already recorded are left alone, and talents without isLevel get no entry.
        if (talent.isLevel && !levels.Contains(talent.id)) levels[talent.id] = 0;
    }
}

}  // namespace ProjectApp
