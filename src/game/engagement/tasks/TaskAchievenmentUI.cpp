/*
 * Shows the current step of each achievement and lets the player claim it by tapping its row. A
 * successful tap asks for TaskDic to be rebuilt, and the message sent after the rebuild makes the
 * window refill its rows.
 */
#include "game/engagement/tasks/TaskAchievenmentUI.h"

#include "framework/engine/AudioMgr.h"
#include "game/economy/LogicHelp.h"
#include "net/login/WeakNetworkCtrl.h"

namespace ProjectApp {

E_TaskState TaskItem::State() const {
    if (!data->IsFinish()) return E_TaskState::Undone;
    if (!data->IsClaim()) return E_TaskState::Done;
    // A claimed step with a successor counts as undone, so it cannot be tapped for a reward while
    // it awaits replacement.
    return data->joinId == 0 ? E_TaskState::Nothing : E_TaskState::Undone;
}

void TaskItem::OnRefreshUI() {
    const bool namesTarget = data->desc.find("{0}") != std::string::npos;
    ui->text_title->SetText(data->name);
    ui->text_desc->SetText(namesTarget ? Format(data->desc, data->value) : data->desc);
    ui->text_reward->SetText(std::to_string(data->reward));
    ui->pb_prg->SetMax(data->value);
    // The record can run past the target, so it is capped: 14 of 10 is shown as 10.
    ui->pb_prg->SetValue(std::min(data->value, data->GetRecord()));
    ui->con_taskBar->SetPage(static_cast<int>(State()));
}

void TaskItem::OnTap() {
    if (State() != E_TaskState::Done || !TaskAchievementGlobal::Instance().Claim(*data)) return;
    // The reward is read before the update message, since the refill it leads to can give this
    // cell another step.
    LogicHelp::ShowDiadmondAnim({}, data->reward, DiamondPayout::Diamonds);
    Send(CtrlMsg::UpdateTaskDic);
    AudioMgr::Instance().PlayDynamicEffect("task");
    LogicHelp::StatisticEvent("task_complete");
}

void TaskAchievenmentUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void TaskAchievenmentUI::AddListener() {
    ui->btn_close->onTap.Add({this, &TaskAchievenmentUI::CtrlCloseUI});
    Listen(CtrlMsg::UpdataTaskAchivenmentUI, {this, &TaskAchievenmentUI::Refresh});
}

void TaskAchievenmentUI::OnOpen(const Payload&) {
    // Paired with the call in OnClose, so that the hold lasts only while the window is open.
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    Refresh();
}

void TaskAchievenmentUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

void TaskAchievenmentUI::Refresh() {
    std::vector<const TaskVO*> steps;
    // Only achievements are listed, although TaskDic holds the daily tasks as well.
    for (const auto& [key, step] : GetModel<TaskAchievementConfigModel>()->TaskDic.GetOr(TaskVO::kAchievement)) {
        steps.push_back(step);
    }
    items_.Fill(*ui->list_item, std::move(steps));
}

}  // namespace ProjectApp
