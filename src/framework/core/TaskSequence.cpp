/*
 * Links steps into a chain in which the completion of one calls Start on the next, and the last
 * one calls the end callback. A step first waits out its delay and then runs its body, which has
 * to report completion or the chain stays where it is.
 */
#include "framework/core/TaskSequence.h"

#include "framework/core/timers/TimerUtil.h"

namespace Corvel {
namespace {

// Waiting for an action again restarts its wait.
void Wait(float seconds, const Action& action) {
    // Without a delay the action runs inside the caller, so a chain of immediate steps can finish
    // before Run returns.
    if (seconds <= 0) return action();
    TimerUtil::GlobalSimpleTimer().AddTimer(seconds, action);
}

}  // namespace

void TaskProcedure::DelayInvokeComplete(float delayTime) {
    Wait(delayTime, {this, &TaskProcedure::InvokeComplete});
}

void TaskProcedure::Dispose() {
    onTaskFunc = nullptr;
    onComplete = nullptr;
}

void TaskProcedure::Start() {
    Wait(delay_, {this, &TaskProcedure::RunBody});
}

TaskSequence& TaskSequence::Add(float delayTime, TaskFunc taskFunc) {
    TaskProcedure& step = *taskList.emplace_back(std::make_shared<TaskProcedure>());
    step.onTaskFunc = std::move(taskFunc);
    step.delay_ = delayTime;
    return *this;
}

TaskSequence& TaskSequence::AddDelay(float delayTime) {
    // The wait comes before the body, so a pure delay is a step whose body completes at once.
    return Add(delayTime, [](const TaskProcedurePtr& step) { step->InvokeComplete(); });
}

TaskSequence* TaskSequence::Run() {
    if (isCancel) return nullptr;
    if (taskList.empty()) return this;

    for (std::size_t i = 0; i + 1 < taskList.size(); ++i) {
        taskList[i]->onComplete = {taskList[i + 1].get(), &TaskProcedure::Start};
    }
    taskList.back()->onComplete = onFinish;
    taskList.front()->Start();
    return this;
}

TaskSequence& TaskSequence::Run(float delayTime) {
    Wait(delayTime, {this, &TaskSequence::RunNow});
    return *this;
}

TaskSequence& TaskSequence::Clear() {
    onFinish = nullptr;
    // A body still at work may share ownership of its step, so dropping the list alone would not
    // stop it from starting the next one.
    for (const TaskProcedurePtr& step : taskList) step->Dispose();
    taskList.clear();
    return *this;
}

TaskSequence& TaskSequence::Cancel() {
    isCancel = true;
    return Clear();
}

}  // namespace Corvel
