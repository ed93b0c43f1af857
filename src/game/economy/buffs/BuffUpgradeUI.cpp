/*
 * Fills one window layout with the title and two figures of either timed boost, chosen by the bool
 * it is opened with.
 */
#include "game/economy/buffs/BuffUpgradeUI.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/buffs/BuffModel.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void BuffUpgradeUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Tips;
    info.isNeedUIMask = true;
}

void BuffUpgradeUI::OnOpen(const Payload& isSuper) {
    ui->btn_tap->onTap.Add({this, &BuffUpgradeUI::CtrlCloseUI});
    LogicHelp::ShowSpark(*ui->gh_spark);
    // The payload must hold a bool, as it is read without a fallback.
    isSuper.Get<bool>() ? ShowSuper() : ShowPropaganda();
}

void BuffUpgradeUI::ShowSuper() {
    const superVO* row = superVOModel::Instance().Require(PreferencesMgr::Instance().SuperLv());
    if (row) ui->text_title->SetText(row->dex);
    // False asks for the level's worth even when the boost is not running; true would give 0 then.
    ui->text_value1->SetText(Format("+{0}", BuffModel::CookLvAdd(false)));
    // The ratio is a fraction: 0.25 shows as +25%.
    ui->text_value2->SetText(Format("+{0:f0}%", BuffModel::SpeedCookRatio(false) * 100));
}

void BuffUpgradeUI::ShowPropaganda() {
    const propagandaVO* row = propagandaVOModel::Instance().Require(PreferencesMgr::Instance().PropagandaLv());
    if (row) ui->text_title->SetText(row->dex);
    // The rate is per second, so 0.5 guests shows as 30.0/m.
    ui->text_value1->SetText(Format("{0:f1}/m", LogicHelp::GetNpcCountPerSecond() * 60));
    ui->text_value2->SetText(Format("{0:f0}%", BuffModel::GuestBalanceRatio(false) * 100));
}

}  // namespace ProjectApp
