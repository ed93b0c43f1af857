#include "net/reconnect/ReconnectUI.h"

#include <cmath>

#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/core/ui/UIMgr.h"
#include "net/CommonConst.h"
#include "net/login/LoginCtrl.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"
#include "runtime/scene/Clock.h"

namespace ProjectApp {
namespace {

constexpr float kHelpDelay = 5;
constexpr float kConnectPatience = 10;

bool IsGameSceneShown() {
    return !UIMgr::Instance().IsExistUI("LoadingUI");
}

}  // namespace

void ReconnectUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
    info.isTickUpdate = true;
}

void ReconnectUI::OnOpenBefore(const Payload&) {
    ui->com_btnStatus->btn_retry->onTap.Add({this, &ReconnectUI::OnRetry});
    ui->com_btnStatus->btn_help->onTap.Add({this, &ReconnectUI::OnHelp});
}

void ReconnectUI::OnOpen(const Payload&) {
    CloseWait();
    if (ui->text_code) ui->text_code->SetText(Channel::Current().aid() + "\nver" + Channel::Current().ver());
}

void ReconnectUI::OnClose() {
    TimerUtil::GlobalSimpleTimer().RemoveTimer({this, &ReconnectUI::DelayCallback});
    wSNetState_ = WSNetState::None;
}

void ReconnectUI::Update() {
    SetReconnectStatus(WSNetMgr::Instance().State());
    time_ = std::max(0.f, time_ - Clock::DeltaTime());
    ui->text_time->SetText(Format("Please wait {0}s...", SaturateCast<int>(std::ceil(time_))));
}

void ReconnectUI::SetReconnectStatus(WSNetState state) {
    if (std::exchange(wSNetState_, state) == state) return;
    TimerUtil::GlobalSimpleTimer().AddTimer(kHelpDelay, {this, &ReconnectUI::DelayCallback});
    ui->text_status->SetText(Format("Status :{0}", NameOf(state)));
}

void ReconnectUI::DelayCallback() {
    ui->com_btnStatus->cont_status->SetPage(UI::CS603_gameWindows::com_btnStatus::Status_help);
    ChannelMgr::Instance().SendStatisticEventWithParam("network_error",
                                                       Format("{0},{1}", NameOf(wSNetState_), IsGameSceneShown()));
}

void ReconnectUI::ShowWait(int seconds) {
    ui->text_time->SetAlpha(1);
    time_ = static_cast<float>(seconds);
}

void ReconnectUI::CloseWait() {
    ui->text_time->SetAlpha(0);
}

void ReconnectUI::OnRetry() {
    using enum WSNetState;
    const WSNetState state = WSNetMgr::Instance().State();
    if (state == LoginFailed_MustDelay || state == PreferencesParseError || state == ConfigParseError) return;
    LoginCtrl::Instance().ConnectLogin();
    Send(UICtrlMsg::GameLoadingUI_Open);
}

void ReconnectUI::OnHelp() {
    Channel::Current().feedback(
        Format("Error: Network error: {0}, GameSence Shown: {1}", ui->text_status->Text(), IsGameSceneShown()));
}

void ReconnectUICtrl::AddListener() {
    Listen(UICtrlMsg::ReconnectUI_Open, {this, &ReconnectUICtrl::OpenUI});
    Listen(UICtrlMsg::OpenReconnectFunc, {this, &ReconnectUICtrl::SetReconnectFuncOpen});
    Listen(UICtrlMsg::CloseReconnectFunc, {this, [this] { openStatus_ = false; }});

    for (const CtrlMsg login :
         {CtrlMsg::WeakNetwork_LoginSucceed, CtrlMsg::Login_Succeed, CtrlMsg::Login_ReloginSucceed}) {
        Listen(login, {this, &ReconnectUICtrl::CloseUI});
    }
    Listen(CtrlMsg::Login_ReloginWaitDelay, {this, &ReconnectUICtrl::ShowWaitTextUI});
    Listen(CtrlMsg::Login_ReloginWaitDelayEnd, {this, &ReconnectUICtrl::CloseWaitTextUI});
    Listen(CtrlMsg::EnableReconect, {this, &ReconnectUICtrl::EnableReconnect});

    Listen(ChannelDispatcher::Instance(), ChannelRawMsg::NetworkStatusChanged_False, {this, &ReconnectUICtrl::OpenUI});
    Listen(AppMsg::WebSocketServer_ConnectStart, {this, &ReconnectUICtrl::DelayOpen});
    Listen(AppMsg::WebSocketServer_ConnectSucceed, {this, &ReconnectUICtrl::ConnectSuccess});
    for (const AppMsg trouble : {AppMsg::WebSocketServer_ConnectNoNetwork, AppMsg::WebSocketServer_ConnectFailed,
                                 AppMsg::WebSocketServer_Disconnect, AppMsg::WebSocketServer_Exception,
                                 AppMsg::WebSocketServer_HeatBeatOverTime}) {
        Listen(trouble, {this, &ReconnectUICtrl::ReconnectStatusChange});
    }
}

void ReconnectUICtrl::OpenUI(const Payload& args) {
    if (!openStatus_ || !AppGlobal::IsShowDisconnectionTips || CommonConst::UpdataStatus()) return;
    if (WeakNetworkCtrl::Instance().IsCanShowReconnectUI()) WindowCtrl::OpenUI(args);
}

void ReconnectUICtrl::CloseUI(const Payload&) {
    if (!IsUIOpen()) return;
    WindowCtrl::CloseUI();
    Send(UICtrlMsg::GameLoadingUI_Close);
}

void ReconnectUICtrl::SetReconnectFuncOpen() {
    if (WSNetMgr::Instance().State() == WSNetState::LoginSuccess) return;
    openStatus_ = true;
    OpenUI();
}

void ReconnectUICtrl::ShowWaitTextUI(const Payload& seconds) {
    OpenUI();
    if (IsUIOpen()) ui->ShowWait(seconds.GetOr(0));
}

void ReconnectUICtrl::CloseWaitTextUI() {
    OpenUI();
    if (IsUIOpen()) ui->CloseWait();
}

void ReconnectUICtrl::EnableReconnect() {
    if (!NetConst::IsNetAvailable() && !WSNetMgr::Instance().isConnected) OpenUI();
}

void ReconnectUICtrl::DelayOpen() {
    TimerUtil::GlobalSimpleTimer().AddTimer(kConnectPatience, {this, &ReconnectUICtrl::SetReconnectFuncOpen});
}

void ReconnectUICtrl::ConnectSuccess() {
    TimerUtil::GlobalSimpleTimer().RemoveTimer({this, &ReconnectUICtrl::SetReconnectFuncOpen});
}

void ReconnectUICtrl::ReconnectStatusChange() {
    Send(UICtrlMsg::GameLoadingUI_Close);
    OpenUI();
}

}  // namespace ProjectApp
