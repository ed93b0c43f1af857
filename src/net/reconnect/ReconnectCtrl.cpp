/*
 * Restores a lost connection by logging in again after a growing delay. Socket failures, a
 * returning network, an app that resumes and a periodic check all lead to AutoReConnectLogin,
 * which sets a timer; when that runs out, OnDelayOver makes the attempt. The flag
 * isAutoReConnecting_ holds back further requests until the state is reset, which StartAfresh does
 * before it tries again.
 */
#include "net/reconnect/ReconnectCtrl.h"

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/timers/TimerUtil.h"
#include "net/WSNetMgr.h"
#include "net/login/LoginCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

constexpr int kMaxDelay = 60;

// Without a network an attempt could not succeed; NetworkStatusChanged_True starts one when it
// returns.
bool IsDownButReachable() {
    return !WSNetMgr::Instance().isConnected && NetConst::IsNetAvailable();
}

}  // namespace

void ReconnectCtrl::AddListener() {
    Listen(ChannelDispatcher::Instance(), ChannelRawMsg::NetworkStatusChanged_True, {this, &ReconnectCtrl::StartAfresh},
           Tier::Priority);
    Listen(MainThreadMsg::App_Pause_False, {this, &ReconnectCtrl::OnAppResume}, Tier::Priority);
    Listen(AppMsg::WebSocketServer_ConnectFailed, {this, &ReconnectCtrl::AutoReConnectLogin}, Tier::Priority);
    Listen(AppMsg::WebSocketServer_Disconnect, {this, &ReconnectCtrl::AutoReConnectLogin}, Tier::Priority);
    Listen(AppMsg::WebSocketServer_Exception, {this, &ReconnectCtrl::OnSocketException}, Tier::Priority);
    Listen(CtrlMsg::Game_Start, {this, &ReconnectCtrl::OnGameStart});
}

void ReconnectCtrl::ResumeAutoReConnectState() {
    isAutoReConnecting_ = false;
    autoReConnectTimes_ = 0;
    autoReConnectDelayTime_ = 1;
}

void ReconnectCtrl::StartAfresh() {
    ResumeAutoReConnectState();
    AutoReConnectLogin();
}

// Ignored until start-up has reached ConnectLogin, and also while the socket is still up.
void ReconnectCtrl::OnAppResume() {
    const bool hasReachedLogin = App::GetCurrProgressStateValue() >= static_cast<int>(ProgressState::ConnectLogin);
    if (hasReachedLogin && IsDownButReachable()) StartAfresh();
}

void ReconnectCtrl::OnSocketException() {
    ChannelMgr::Instance().SendStatisticEventWithParam("networkavailable_connect_error", Channel::Current().network());
    AutoReConnectLogin();
}

void ReconnectCtrl::OnGameStart() {
    checkTimer_ = TimerUtil::GlobalTimer().AddLoopTimer(checkTime, {this, &ReconnectCtrl::CheckConnection});
}

// Catches what the socket events leave undone, but leaves an attempt that is still connecting
// alone.
void ReconnectCtrl::CheckConnection() {
    if (IsDownButReachable() && !WSNetMgr::Instance().isConnecting) StartAfresh();
}

void ReconnectCtrl::AutoReConnectLogin() {
    const bool isPaused = App::IsAppPause();
    const bool isConnected = WSNetMgr::Instance().isConnected;
    const bool isNetAvailable = NetConst::IsNetAvailable();
    const bool isDelayLogin = LoginCtrl::Instance().isDelayLogining;
    LogUtil::LogFormat(
        "[LoginCtrl]AutoReConnectLogin IsAppPause:{0} IsConnected:{1} IsNetAvailable:{2} isDelayLogin:{3} "
        "isAutoReConnecting:{4}",
        isPaused, isConnected, isNetAvailable, isDelayLogin, isAutoReConnecting_);

    if (isConnected) return;  // Its login still holds; cleared now, nothing would renew it.
    // Cleared ahead of the next checks, so that the login counts as lost even when no attempt can
    // start now, as NetworkErrorUI relies on.
    AppGlobal::IsLoginSucceed = false;
    if (isPaused || !isNetAvailable || isDelayLogin || isAutoReConnecting_) return;

    isAutoReConnecting_ = true;
    // The first pass after a reset keeps the delay of 1; further ones wait 2, 4, 8, 16, 32 and
    // then 60, as 64 is cut to kMaxDelay.
    if (++autoReConnectTimes_ > 1) autoReConnectDelayTime_ = std::min(autoReConnectDelayTime_ * 2, kMaxDelay);
    TimerUtil::GlobalSimpleTimer().AddTimer(static_cast<float>(autoReConnectDelayTime_),
                                            {this, &ReconnectCtrl::OnDelayOver});
}

void ReconnectCtrl::OnDelayOver() {
    LoginCtrl& login = LoginCtrl::Instance();
    // Things may have changed during the delay, so the state is read again before logging in.
    if (WSNetMgr::Instance().isConnected || login.isDelayLogining) return;
    // When ConnectLogin returns true, the flag stays set and the outcome is left to the socket
    // events. Only a refusal while the network is there goes on to another, longer delay.
    if (login.ConnectLogin() || !IsDownButReachable()) return;

    // Another attempt is still under way.
    isAutoReConnecting_ = false;
    AutoReConnectLogin();
}

}  // namespace ProjectApp
