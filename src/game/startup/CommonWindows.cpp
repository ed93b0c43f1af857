/*
 * Runs the loading bar, the toast and the wait spinner in answer to application messages. The
 * loading controller passes progress on to its bar, and turns start-up errors or a stalled
 * download into the reconnect window. The toast closes itself when its animation ends. The wait
 * window goes through stages driven by timers: open with the spinner hidden, spinner shown, and
 * then, if the request has a limit, time-out.
 */
#include "game/startup/CommonWindows.h"

#include "framework/core/timers/TimerUtil.h"
#include "platform/Channel.h"

namespace ProjectApp {
namespace {

constexpr float kBarSeconds = 0.3f;
constexpr float kStallSeconds = 5;
constexpr float kSpinnerDelay = 0.5f;
constexpr float kWaitSeconds = 5;

}  // namespace

void LoadingUI::OnOpen(const Payload&) {
    ui->text_severStatus->SetText(Channel::CurrType() == ChannelType::LocalDebug ? "TestServer" : "");
    ui->pb_loading->SetValue(0);
}

// Starts from what the bar shows now: a bar on its way from 20 to 60 that has reached 45 goes on
// from 45 to the new value. The running tween is killed first, or two of them would write to the
// bar. Unscaled time keeps it moving when the game's time is slowed or stopped.
void LoadingUI::SetLoadingValue(int percent, float seconds, Action callback) {
    ProgressBar* bar = &*ui->pb_loading;
    barTween_.Kill();
    barTween_ = Tween::Value(static_cast<float>(bar->Value()), percent, seconds, {bar, &ProgressBar::SetValue})
                    .Unscaled()
                    .OnComplete(std::move(callback));
}

void LoadingUICtrl::AddListener() {
    Listen(AppMsg::UI_DisplayLoadingUI, {this, &LoadingUICtrl::OpenUI});
    Listen(AppMsg::UI_HideLoadingUI, {this, &LoadingUICtrl::CloseUI});
    Listen(AppMsg::UI_SetLoadingUIProgress, {this, &LoadingUICtrl::OnProgress});
    Listen(AppMsg::WebSocket_PreferencesParseError, {this, &LoadingUICtrl::OpenReconnectUI});
    Listen(AppMsg::System_ConfigInitError, {this, &LoadingUICtrl::OpenReconnectUI});

    // A download of the tables has stalled unless a login follows it soon.
    const Action onStall{this, &LoadingUICtrl::OpenReconnectUI};
    // The timer is removed by the same Action that added it, which is why onStall has a name and
    // is not written out as a lambda in each place.
    Listen(AppMsg::Http_RequestConfiging, [=] { TimerUtil::GlobalSimpleTimer().AddTimer(kStallSeconds, onStall); });
    for (const CtrlMsg login : {CtrlMsg::Login_Succeed, CtrlMsg::Login_ReloginSucceed}) {
        Listen(login, [=] { TimerUtil::GlobalSimpleTimer().RemoveTimer(onStall); });
    }
}

void LoadingUICtrl::OnProgress(const Payload& percent) {
    // Progress reported while the window is closed is dropped.
    if (IsUIOpen()) ui->SetLoadingValue(percent.Get<int>(), kBarSeconds);
}

void LoadingUICtrl::OpenReconnectUI() {
    Send(UICtrlMsg::C_OpenReconnectUI);
}

void TipsUI::OnOpen(const Payload& text) {
    ui->com_tipContent->text_content->SetText(text.GetOr<std::string>(""));
    ui->com_tipContent->tra_rise->Play({this, &TipsUI::CtrlCloseUI});
}

void TipsUICtrl::AddListener() {
    Listen(AppMsg::UI_ShowTipsUI, {this, &TipsUICtrl::OpenUI});
}

void GameLoadingUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
}

void GameLoadingUI::OnOpen(const Payload& request) {
    // An opening that brings no request counts as one with a limit.
    request_ = request.GetOr(WaitTimeActionClass{kWaitSeconds});
    // The image may still be visible from the wait before.
    ui->img_loading->SetVisible(false);
    TimerUtil::GamePlaySimpleTimer().AddTimer(kSpinnerDelay, {this, &GameLoadingUI::ShowSpinner});
}

void GameLoadingUI::OnClose() {
    // Both timers are removed, whatever stage the wait has reached. A timer left behind could show
    // the spinner too early in the next wait, or end that wait before its time.
    TimerUtil::GamePlaySimpleTimer().RemoveTimer({this, &GameLoadingUI::ShowSpinner});
    TimerUtil::GamePlaySimpleTimer().RemoveTimer({this, &GameLoadingUI::OnTimeOut});
}

void GameLoadingUI::ShowSpinner() {
    ui->img_loading->SetVisible(true);
    ui->tra_loading->Play();
    // The request's time only says whether there is a limit; the limit is always the same.
    if (request_.waitTime > 0)
        TimerUtil::GamePlaySimpleTimer().AddTimer(kWaitSeconds, {this, &GameLoadingUI::OnTimeOut});
}

void GameLoadingUI::OnTimeOut() {
    request_.action();
    CtrlCloseUI();
}

// These come on top of the open and close messages that the constructor names.
void GameLoadingUICtrl::AddListener() {
    Listen(UICtrlMsg::MumWaitUI_Open, {this, &GameLoadingUICtrl::OpenUI});
    Listen(AppMsg::UI_DisplayWaitTimeUI, {this, &GameLoadingUICtrl::OpenUI});
    Listen(AppMsg::UI_HideWaitUI, {this, &GameLoadingUICtrl::CloseUI});
}

}  // namespace ProjectApp
