/*
 * Runs the double-money window, where a label counts down the time left and a video adds to it. A
 * timer repaints the label each second while the window is open, and the watch button follows a
 * flag on BuffModel that FastMergeUICtrl sets and announces by message.
 */
#include "game/economy/video_offers/FastMergeUI.h"

#include "framework/core/DateTimeMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/buffs/BuffModel.h"
#include "net/login/WeakNetworkCtrl.h"

namespace ProjectApp {

void FastMergeUI::AddListener() {
    ui->btn_close->onTap.Add({this, &FastMergeUI::CtrlCloseUI});
    ui->btn_watch->onTap.Add({this, &FastMergeUI::OnVideoClick});
    Listen(UICtrlMsg::SuperBuffCanVideoChange, {this, &FastMergeUI::RefreshButton});
}

void FastMergeUI::OnOpen(const Payload&) {
    loopTween = LogicHelp::LoopDelayCall(1, {this, &FastMergeUI::RefreshCountdown}, Tween::kForever);
    RefreshButton();
    RefreshCountdown();
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
}

void FastMergeUI::OnClose() {
    // The loop is set to repeat forever, so closing the window has to end it.
    loopTween.Kill();
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

// Grey but not disabled, so that a tap can be told why.
void FastMergeUI::RefreshButton() {
    ui->btn_watch->SetGreyed(!BuffModel::GetModel()->isDoubleBuffCanVideo);
}

void FastMergeUI::RefreshCountdown() {
    ui->text_cd->SetText(DateTimeMgr::GetIntervalHMSTextEn(BuffModel::SuperSecond()));
}

void FastMergeUI::OnVideoClick() {
    if (!BuffModel::GetModel()->isDoubleBuffCanVideo) return LogicHelp::ShowSimpleTips("Video is in CD");
    LogicHelp::WatchVideoSucceed({this, &FastMergeUI::OnVideoWatched});
}

void FastMergeUI::OnVideoWatched() {
    const double now = DateTimeMgr::Instance().GetServerCurrTimestamp();
    // Stored before DoubleMoneySucceed goes out, because FastMergeUICtrl polls on that message and
    // compares this time with the clock.
    PreferencesMgr::Instance().SetNextSuperVideoTime(SaturateCast<int>(now + CommonVOStatic::doubleMoneyAdTime));
    BuffModel::AddSuperTime(CommonVOStatic::doubleMoneyTime);
    // The window may have closed by now; the buff and the cool-down count either way.
    if (IsOpen()) RefreshCountdown();
    Send(UICtrlMsg::DoubleMoneySucceed);
}

}  // namespace ProjectApp
