// The list of achievements, each at its current step.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/engagement/tasks/TaskAchievement.h"
#include "ui_bindings/G020_taskAchievements.h"

namespace ProjectApp {

// In the order of the row's pages. Done waits to be claimed; Nothing is a last step that has been.
enum class E_TaskState { Undone, Done, Nothing };

class TaskItem : public BaseGCtrl<UI::G020_taskAchievements::com_taskBar, const TaskVO*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override { ui->onTap.Add({this, &TaskItem::OnTap}); }
    E_TaskState State() const;
    void OnTap();
};

class TaskAchievenmentUI : public BoundUI<UI::G020_taskAchievements::com_taskAchievements> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;
    void Refresh();

    ItemList<TaskItem> items_;
};

struct TaskAchievenmentUICtrl : Switched<CommonConfig::TaskAchievementUI, WindowCtrl<TaskAchievenmentUI>> {
    TaskAchievenmentUICtrl() : Switched(UICtrlMsg::C_OpenTaskAchievementUI, UICtrlMsg::C_CloseTaskAchievementUI) {}
};

}  // namespace ProjectApp
