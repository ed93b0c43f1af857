#include "net/login/HeartBeatCtrl.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/timers/TimerUtil.h"
#include "net/login/LoginModel.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

constexpr const char* kDelayStatistic = "networkavailable_delay";
constexpr double kMaxReportedDelayMs = 60000;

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
    hasServerHeartBeat_ = true;
    DateTimeMgr::Instance().SetServerCurrTimestamp(GetModel<LoginModel>()->loginData->now);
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
    DateTimeMgr::Instance().SetServerCurrTimestamp(reply.data->time);
    ChannelMgr::Instance().EndStatisticTimeEvent(kDelayStatistic, kMaxReportedDelayMs, false);
}

}  // namespace ProjectApp
