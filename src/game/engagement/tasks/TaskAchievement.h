// Daily tasks and achievements: chains of steps that pay diamonds for counted actions.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "game/data/DataRules.h"
#include "net/CommonConfig.h"

namespace ProjectApp {

class PreferencesMgr;

class TaskAchievementConfigModel : public BaseModel {
public:
    using Steps = OrderedMap<std::string, const TaskVO*>;  // By task key.

    // The table's rows by kind.
    std::vector<const TaskVO*> dailyTaskBaseList, achieveBaseList;
    // The current step of each task, under TaskVO::kDaily and TaskVO::kAchievement.
    OrderedMap<int, Steps> TaskDic;

    void InitTaskConfig();

private:
    void OnReadData() override;
};

class TaskAchievementGlobal : public Singleton<TaskAchievementGlobal>, public TaskCounters {
public:
    void Init();

    // A record that exists is kept.
    void SaveClaimAchievementTask(const std::string& key, int value, const TaskReward& reward);
    void SaveClaimDailyTask(const std::string& key, int value, const TaskReward& reward);
    // Asks the server for the step's diamonds and records the claim. False, with nothing changed, when it has been
    // claimed before or the request could not be sent.
    bool Claim(const TaskVO& step);
    // Some current step has reached its target, claimed or not.
    bool FinishTaskDetect() const;

private:
    Handle<PreferencesMgr> preferencesMgr;
    Handle<TaskAchievementConfigModel> taskModel;
};

class TaskAchievementCtrl : public Switched<CommonConfig::TaskAchievementUI, BaseCtrl> {
    void OnInit() override { model = GetModel<TaskAchievementConfigModel>(); }
    void AddListener() override;

    void UpdataTaskDic();
    void ResetDailyTask();
    void OnClaimTask(const Payload& row);

    Handle<TaskAchievementConfigModel> model;
};

}  // namespace ProjectApp
