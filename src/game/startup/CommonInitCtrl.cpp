/*
 * Sets up the shared services once the save is ready, feeds the invitation count to its
 * achievement, and chains the popups of the start. Each popup is a step that either completes at
 * once, when it is not due, or sends its open message and stays in procedure until
 * NextGameStartProcess completes it. The last step clears procedure and ends the chain.
 */
#include "game/startup/CommonInitCtrl.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/engagement/check_in/CheckIn.h"
#include "game/engagement/invite/InvitedWakeUpGlobal.h"
#include "game/engagement/tasks/TaskAchievement.h"

namespace ProjectApp {
namespace {

constexpr int kRaffleLoginOfTheDay = 2;

bool IsCheckInDue() {
    return !CheckInGlobal::Instance().TodayReceiveReward();
}

bool IsOfflineProfitDue() {
    return CommonGlobal::Instance().CanShowOffline();
}

// This and the raffle exclude each other: one needs the gift switch off, the other needs it on.
bool IsReferralCodeDue() {
    return !InvitedWakeUpGlobal::Instance().Invited() && !CommonGlobal::Instance().GiftSwitch();
}

// The count must match exactly, so the first login of the day brings no raffle, and neither does
// the third.
bool IsRaffleDue() {
    return CommonGlobal::Instance().GiftSwitch() &&
           PreferencesMgr::Instance().LoginGameTodayTimes() == kRaffleLoginOfTheDay;
}

}  // namespace

void CommonInitCtrl::AddListener() {
    Listen(CtrlMsg::Preferences_Inited, {this, &CommonInitCtrl::InitCommonTools});
    Listen(CtrlMsg::Game_Start, {this, &CommonInitCtrl::InitInviteTask});
    Listen(CtrlMsg::Module_InviteCountChange, {this, &CommonInitCtrl::SaveInviteTask});
    Listen(CtrlMsg::GameStartProcess, {this, &CommonInitCtrl::InitGameStartProcess});
    Listen(CtrlMsg::NextGameStartProcess, {this, &CommonInitCtrl::NextGameStartProcess});
}

void CommonInitCtrl::InitCommonTools() {
    CommonGlobal::Instance().Init();
    CheckInGlobal::Instance().Init();
    InvitedWakeUpGlobal::Instance().Init();
    TaskAchievementGlobal::Instance().Init();
}

void CommonInitCtrl::InitInviteTask() {
    // The count is wrapped in a Payload so that the start and later changes go through the same
    // function. A missing invite record is read as an empty one.
    SaveInviteTask(CommonGlobal::Instance().InfoData().invite.OrEmpty().count);
}

void CommonInitCtrl::SaveInviteTask(const Payload& count) {
    TaskAchievementGlobal::RecordMaxValue("Invite_N_Friends", count.Get<int>());
}

void CommonInitCtrl::InitGameStartProcess() {
    PreferencesMgr& save = PreferencesMgr::Instance();
    save.SetGameStartCount(save.GameStartCount() + 1);

    // Kept in a member because the sequence outlives this call while a popup is waiting.
    taskSequence = std::make_unique<TaskSequence>();
    // The flags are read while the chain is being built, but each condition is asked only when its
    // step's turn comes. What happens during an earlier popup can therefore still change the
    // answer.
    taskSequence->Add(GameStartConst::openCheckIn, PopupStep(CtrlMsg::OpenCheckIn, IsCheckInDue))
        .Add(GameStartConst::openOffine, PopupStep(CtrlMsg::OpenOffline, IsOfflineProfitDue))
        .Add(GameStartConst::OpenReferralCode, PopupStep(CtrlMsg::OpenReferralCode, IsReferralCodeDue))
        .Add(GameStartConst::OpenRaffle, PopupStep(CtrlMsg::OpenRaffle, IsRaffleDue))
        .Add({this, &CommonInitCtrl::EndGameStartProcess})
        .Run();
}

TaskFunc CommonInitCtrl::PopupStep(CtrlMsg open, bool (*isDue)()) {
    const auto run = [=, this](const TaskProcedurePtr& step) {
        // Stored before the message goes out, so that an answer raised while the message is being
        // handled already finds its step.
        procedure = step;
        if (!isDue()) return step->InvokeComplete();
        Send(open);
    };
    return {this, run};
}

void CommonInitCtrl::EndGameStartProcess(const TaskProcedurePtr& step) {
    // From here on a late NextGameStartProcess finds nothing to complete.
    procedure = nullptr;
    LogUtil::Log("游戏启动弹窗流程结束");
    step->InvokeComplete();
}

void CommonInitCtrl::NextGameStartProcess() {
    // The local copy holds the step during the call, since completing it can start the next step,
    // which overwrites procedure.
    if (const TaskProcedurePtr waiting = procedure) waiting->InvokeComplete();
}

}  // namespace ProjectApp
