/*
 * Runs a loop timer from a login until the connection drops, sending a heartbeat on a tick only if
 * the last one was answered. One flag joins the two halves: Beat clears it, and a reply without an
 * error sets it again. The login reply and the heartbeat replies both pass their time through the
 * same check before it becomes the game's server clock.
 */
#include "net/login/HeartBeatCtrl.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/timers/TimerUtil.h"
#include "net/login/LoginModel.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

constexpr const char* kDelayStatistic = "networkavailable_delay";
constexpr double kMaxReportedDelayMs = 60000;

// A missing time reads as 0, and a clock set to that would end up in the save's buff and offline time stamps.
void UpdateServerCurrTime(int timestamp) {
    if (timestamp <= 0) return LogUtil::LogError("[HeartBeatCtrl]The reply lacks the server's time");
    DateTimeMgr::Instance().SetServerCurrTimestamp(timestamp);
}

}  // namespace

void HeartBeatCtrl::AddListener() {
    Listen(CtrlMsg::Login_Succeed, {this, &HeartBeatCtrl::OnLoginSucceed});
    Listen(CtrlMsg::Login_ReloginSucceed, {this, &HeartBeatCtrl::OnLoginSucceed});
    Listen(AppMsg::WebSocketServer_Disconnect, {this, &HeartBeatCtrl::StopBeating});
}

void HeartBeatCtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_heartbeat, {this, &HeartBeatCtrl::OnS2C_heartbeat},
           Tier::Priority);
}

void HeartBeatCtrl::OnLoginSucceed() {
    // A beat left unanswered on the old connection would otherwise keep the flag clear, and no
    // tick after the relogin would send.
    hasServerHeartBeat_ = true;
    UpdateServerCurrTime(GetModel<LoginModel>()->loginData->now);
    // The handle holds a single timer, so the old loop has to end before a new one is assigned to
    // it.
    StopBeating();
    heartBeatTimer_ =
        TimerUtil::GlobalTimer().AddLoopTimer(static_cast<float>(heartBeatTime_), {this, &HeartBeatCtrl::Beat});
}

void HeartBeatCtrl::Beat() {
    if (!std::exchange(hasServerHeartBeat_, false)) return;
    if (C2S_heartbeat().Send()) ChannelMgr::Instance().StartStatisticTimeEvent(kDelayStatistic);
}

void HeartBeatCtrl::OnS2C_heartbeat(const S2C_heartbeat& reply) {
    if (!reply.err.empty()) return;
    hasServerHeartBeat_ = true;
    UpdateServerCurrTime(reply.data.OrEmpty().time);
    ChannelMgr::Instance().EndStatisticTimeEvent(kDelayStatistic, kMaxReportedDelayMs, false);
}

}  // namespace ProjectApp
