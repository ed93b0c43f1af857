// Runs asynchronous steps one after another: each reports its end, and that starts the next.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"

namespace Corvel {

class TaskProcedure;
class TaskSequence;

// A step's body keeps this for as long as its work runs. It stays safe to complete after the sequence has gone.
using TaskProcedurePtr = std::shared_ptr<TaskProcedure>;
using TaskFunc = Delegate<void(const TaskProcedurePtr&)>;

class TaskProcedure : public Tracked, public std::enable_shared_from_this<TaskProcedure> {
public:
    void InvokeComplete() { onComplete(); }
    void DelayInvokeComplete(float delayTime);
    // Detaches the step: it no longer starts, and completing it does nothing.
    void Dispose();

private:
    friend class TaskSequence;

    void Start();
    void RunBody() { onTaskFunc(shared_from_this()); }

    TaskFunc onTaskFunc;
    Action onComplete;
    float delay_ = 0;
};

// Waits run on unscaled time, and end with the sequence: whoever runs one keeps it.
class TaskSequence : public Tracked {
public:
    explicit TaskSequence(Action onFinish = {}) : onFinish(std::move(onFinish)) {}
    TaskSequence(const TaskSequence&) = delete;
    TaskSequence& operator=(const TaskSequence&) = delete;
    ~TaskSequence() override { Clear(); }

    TaskSequence& Add(TaskFunc taskFunc) { return Add(0.0f, std::move(taskFunc)); }
    TaskSequence& Add(float delayTime, TaskFunc taskFunc);
    TaskSequence& Add(std::same_as<bool> auto result, TaskFunc trueTaskFunc) {
        return result ? Add(std::move(trueTaskFunc)) : *this;
    }
    TaskSequence& Add(bool result, TaskFunc trueTaskFunc, TaskFunc falseTaskFunc) {
        return Add(std::move(result ? trueTaskFunc : falseTaskFunc));
    }
    TaskSequence& AddDelay(float delayTime);

    // Starts at the first of the steps added so far; with none, not even the end callback runs. Null once cancelled.
    TaskSequence* Run();
    // A second call before the start replaces the first.
    TaskSequence& Run(float delayTime);

    TaskSequence& Clear();   // Drops the steps and the end callback; it can be filled again.
    TaskSequence& Cancel();  // For good.

private:
    void RunNow() { Run(); }

    Action onFinish;
    std::vector<TaskProcedurePtr> taskList;
    bool isCancel = false;
};

}  // namespace Corvel
