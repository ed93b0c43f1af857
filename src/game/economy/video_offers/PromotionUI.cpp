/*
 * Draws a random cash amount when the window opens, shows it, and passes the same amount on once
 * the video has been watched. It is kept in a member between the two steps, so the text and the
 * reward agree.
 */
#include "game/economy/video_offers/PromotionUI.h"

#include "framework/core/DateTimeMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void PromotionUI::AddListener() {
    ui->btn_close->onTap.Add({this, &PromotionUI::CtrlCloseUI});
    ui->btn_watch->onTap.Add({this, [this] { LogicHelp::WatchVideoSucceed({this, &PromotionUI::OnVideoWatched}); }});
}

void PromotionUI::OnOpen(const Payload&) {
    value = LogicHelp::GetDecimalNum(LogicHelp::GetRandomByArray(CommonVOStatic::adPayple), 2);
    ui->Text_paypalNumber->SetText(Format("$ {0}", value));
}

void PromotionUI::OnVideoWatched() {
    auto& save = PreferencesMgr::Instance();
    const double now = DateTimeMgr::Instance().GetServerCurrTimestamp();
    // This time and the count below are two of the conditions that PromotionUICtrl::Poll tests, so
    // both are stored before the window closes.
    save.SetNextPropogandaVideoTime(SaturateCast<int>(now + CommonVOStatic::buffCdTime));
    save.SetPropogandaAdCount(SaturateCast<int>(save.PropogandaAdCount() + 1.0));

    const CommonVO* row = CommonVOModel::Instance().GetVOByStaticKey("adPayple");
    LogicHelp::GetPpCard(value, row, CommonVO::Field::staticValue, false);
    CtrlCloseUI();
}

}  // namespace ProjectApp
