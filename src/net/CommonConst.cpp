/*
 * Keeps three flags in one shared object and sends a message when a flag reaches the value that
 * lets others go on: true for broadcasts, false for the update prompt and the reward animation.
 * The flag is stored before the message goes out, so a listener reads the new value.
 */
#include "net/CommonConst.h"

#include "framework/core/LogUtil.h"
#include "framework/core/app/App.h"
#include "framework/core/messages/Dispatchers.h"

namespace ProjectApp {
namespace {

struct CommonFlags {
    bool openBroadcastFunc = true;
    bool updataStatus = false;
    bool rewardAniStatus = false;
};

}  // namespace

bool CommonConst::OpenBroadcastFunc() {
    return Static<CommonFlags>().openBroadcastFunc;
}

void CommonConst::SetOpenBroadcastFunc(bool on) {
    Static<CommonFlags>().openBroadcastFunc = on;
    if (!on) return;
    LogUtil::Log("我冲洗开启了大喇叭");
    Send(CtrlMsg::EnableBroadcast);
}

bool CommonConst::UpdataStatus() {
    return Static<CommonFlags>().updataStatus;
}

void CommonConst::SetUpdataStatus(bool isUp) {
    Static<CommonFlags>().updataStatus = isUp;
    if (isUp) return;
    LogUtil::Log("我关闭了更新界面");
    // On a weak network the prompt's closing does not send the reconnect message.
    if (!App::GetIsWeakNetwork()) Send(CtrlMsg::EnableReconect);
}

bool CommonConst::RewardAniStatus() {
    return Static<CommonFlags>().rewardAniStatus;
}

void CommonConst::SetRewardAniStatus(bool isRunning) {
    Static<CommonFlags>().rewardAniStatus = isRunning;
    if (isRunning) return;
    LogUtil::Log("我停止了动画界面");
    Send(CtrlMsg::EnableBasicInfo);
}

}  // namespace ProjectApp
