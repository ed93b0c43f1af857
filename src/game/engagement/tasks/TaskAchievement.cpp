/*
 * Keeps track of which step each task is at and pays out finished ones. The config model sorts the
 * table's rows into daily tasks and achievements, and the controller picks one current step per
 * task from them into TaskDic. A claim goes through TaskAchievementGlobal, which records it in the
 * save and asks for the credit; TaskDic must then be rebuilt for the next step to appear. The
 * lists and TaskDic hold pointers into the table, so they are valid only as long as its rows.
 */
#include "game/engagement/tasks/TaskAchievement.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"

namespace ProjectApp {
namespace {

// Claims are kept by task key and then by the step's target as text, so one task can hold several:
// targets 10 and 20 become "10" and "20" under the same key.
void AddClaim(TaskClaims& claims, const std::string& key, int value, const TaskReward& reward) {
    auto& steps = claims[key];
    const std::string target = std::to_string(value);
    if (!steps.Contains(target)) steps[target] = reward;
}

}  // namespace

void TaskAchievementConfigModel::OnReadData() {
    if (CommonConfig::TaskAchievementUI) InitTaskConfig();
}

void TaskAchievementConfigModel::InitTaskConfig() {
    dailyTaskBaseList.clear();
    achieveBaseList.clear();
    TaskDic.clear();  // It points into the rows that were there before.
    for (const TaskVO& step : TaskVOModel::Instance().GetList()) {
        (step.isAchieve() ? achieveBaseList : dailyTaskBaseList).push_back(&step);
    }
}

void TaskAchievementGlobal::Init() {
    preferencesMgr = PreferencesMgr::Instance();
    taskModel = GetModel<TaskAchievementConfigModel>();
}

void TaskAchievementGlobal::SaveClaimAchievementTask(const std::string& key, int value, const TaskReward& reward) {
    AddClaim(preferencesMgr->Claim_achievements(), key, value, reward);
    preferencesMgr->SaveClaim_achievements();
}

void TaskAchievementGlobal::SaveClaimDailyTask(const std::string& key, int value, const TaskReward& reward) {
    AddClaim(preferencesMgr->Claim_dailytasks(), key, value, reward);
    preferencesMgr->SaveClaim_dailytasks();
}

// The claim is marked before the reward is asked for, so that the save holds both or neither: the request waits in the
// save until the server has paid it, offline too.
bool TaskAchievementGlobal::Claim(const TaskVO& step) {
    // A step that has been claimed is turned away before anything is written, so a repeated tap
    // cannot ask for the reward twice.
    if (step.IsClaim()) return false;
    if (step.isAchieve()) {
        SaveClaimAchievementTask(step.taskKey, step.value, step.GetTaskRewardData());
    } else {
        SaveClaimDailyTask(step.taskKey, step.value, step.GetTaskRewardData());
    }
    if (preferencesMgr->SaveCredit(step.reward, &step, "reward")) return true;
    // Only a step that is in no table comes here.
    TaskClaims& claims = step.isAchieve() ? preferencesMgr->Claim_achievements() : preferencesMgr->Claim_dailytasks();
    // Only this step's record is taken back; earlier claims of the same task stay. The result is
    // saved again because the claim was already written above.
    if (auto* steps = claims.Find(step.taskKey)) steps->Remove(std::to_string(step.value));
    step.isAchieve() ? preferencesMgr->SaveClaim_achievements() : preferencesMgr->SaveClaim_dailytasks();
    return false;
}

bool TaskAchievementGlobal::FinishTaskDetect() const {
    // This reads TaskDic as last built, so it is false while the dictionary is empty.
    return std::ranges::any_of(taskModel->TaskDic, [](const auto& kind) {
        return std::ranges::any_of(kind.second, [](const auto& task) { return task.second->IsFinish(); });
    });
}

void TaskAchievementCtrl::AddListener() {
    Listen(CtrlMsg::Game_StartBefore, {this, &TaskAchievementCtrl::UpdataTaskDic});
    Listen(CtrlMsg::UpdateTaskDic, {this, &TaskAchievementCtrl::UpdataTaskDic});
    Listen(CtrlMsg::NewDays, {this, &TaskAchievementCtrl::ResetDailyTask});
    Listen(CtrlMsg::ClaimTaskAchievement, {this, &TaskAchievementCtrl::OnClaimTask});
}

// A task shows its first step that is not claimed, or its last once all are.
void TaskAchievementCtrl::UpdataTaskDic() {
    model->TaskDic.clear();
    for (const auto* rows : {&model->dailyTaskBaseList, &model->achieveBaseList}) {
        for (const TaskVO* step : *rows) {
            // A joinId of 0 marks the last step, which is kept even when claimed. With targets 10,
            // 20 and 30 and only 10 claimed, 10 is skipped, 20 is stored, and 30 finds the key
            // taken. The rows of a task must therefore stand in step order.
            if (step->joinId != 0 && step->IsClaim()) continue;
            auto& current = model->TaskDic[step->isAchieve() ? TaskVO::kAchievement : TaskVO::kDaily];
            if (!current.Contains(step->taskKey)) current[step->taskKey] = step;
        }
    }
    Send(CtrlMsg::UpdataTaskAchivenmentUI);
}

void TaskAchievementCtrl::ResetDailyTask() {
    PreferencesMgr& save = PreferencesMgr::Instance();
    // The day's record and its claims are cleared together, then each is saved; achievements are
    // left alone.
    save.Daily().clear();
    save.Claim_dailytasks().clear();
    save.SaveDaily();
    save.SaveClaim_dailytasks();
    Send(CtrlMsg::UpdataTaskAchivenmentUI);
}

void TaskAchievementCtrl::OnClaimTask(const Payload& row) {
    // The payload must carry a valid row pointer, as it is dereferenced at once.
    const TaskVO& step = *row.Get<const TaskVO*>();
    // A refused claim ends here, with no congratulation and no rebuild.
    if (!TaskAchievementGlobal::Instance().Claim(step)) return;
    CommonGlobal::Instance().CongratulateOnDiamonds(step.reward, [] { Send(CtrlMsg::NextGameStartProcess); });
    UpdataTaskDic();
}

}  // namespace ProjectApp
