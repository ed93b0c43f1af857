/*
 * Plays timed steps that move widget properties and call hooks. PlayTimes rewinds the steps and
 * puts the transition on a shared list; AdvanceAll moves each playing entry on once per call and
 * then sweeps out those that stopped. RunSteps leaves at the first step that is not yet due, so
 * steps_ must be sorted by start time. Hooks may stop or restart the transition that calls them:
 * Stop changes run_, and the code compares it after a hook before it touches the run again.
 */
#include "runtime/widgets/Transition.h"

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/widgets/Stage.h"

namespace Runtime {
namespace {

struct Playing {
    std::vector<Handle<Transition>> transitions;
};

void Show(const TransitionStep& step, Vec2 value) {
    if (step.property && step.target) step.property->set(*step.target, value);
}

void ReportLabel(const std::string& transition, std::string_view label) {
    Log::Error(Format("[Widgets]Transition {0} has no label \"{1}\"", transition, label));
}

}  // namespace

Transition::Transition(Widget& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void Transition::Play(Action onEnd) {
    PlayTimes(repeat_, std::move(onEnd));
}

void Transition::PlayTimes(int times, Action onEnd) {
    Stop();
    playing_ = true;
    timesLeft_ = times;
    onEnd_ = std::move(onEnd);
    time_ = 0;
    Rewind();
    // A transition restarted before the sweep is still listed; a second entry would advance it
    // twice a frame.
    if (!std::exchange(listed_, true)) Static<Playing>().transitions.emplace_back(this);
}

void Transition::Stop() {
    playing_ = false;
    onEnd_ = {};
    ++run_;
}

void Transition::SetHook(std::string_view label, Action hook) {
    for (auto& step : steps_) {
        if (step.label != label && step.endLabel != label) continue;
        (step.label == label ? step.hook : step.endHook) = std::move(hook);
        return;
    }
    ReportLabel(name_, label);
}

void Transition::SetValue(std::string_view label, Vec2 value) {
    for (auto& step : steps_) {
        if (step.label == label) return void(step.from = value);
        if (step.endLabel == label) return void(step.to = value);
    }
    ReportLabel(name_, label);
}

// Of several steps on the same property of the same target, only the first may show its starting
// value. For a move from 0 to 10 and then from 10 to 0, the widget is put at 0, not at 10.
void Transition::Rewind() {
    for (auto step = steps_.begin(); step != steps_.end(); ++step) {
        step->state = TransitionStep::State::Waiting;
        const auto comesFirst = [&](const auto& other) {
            return other.target == step->target && other.property == step->property;
        };
        if (step->from && std::none_of(steps_.begin(), step, comesFirst)) Show(*step, *step->from);
    }
}

void Transition::RunSteps() {
    using State = TransitionStep::State;
    const unsigned run = run_;
    for (auto& step : steps_) {
        if (step.at > time_ || run != run_) return;
        if (step.state == State::Done) continue;
        if (step.state == State::Waiting) {
            step.state = State::Running;
            // Without a `from`, the step starts at whatever value the property has now, so it
            // carries on from where earlier steps left it.
            if (step.property && step.target) step.start = step.from.value_or(step.property->get(*step.target));
            if (!step.sound.empty()) WidgetSettings::Instance().PlaySound(step.sound);
            step.hook();
            if (run != run_) return;
        }

        // A step of zero length is over as soon as it is due, which also keeps the division below
        // from dividing by zero.
        const bool isOver = time_ >= step.at + step.time;
        const float progress = isOver ? 1 : (time_ - step.at) / step.time;
        // A yoyo goes out and back: progress 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5, and 1
        // gives 0, so it ends on its start value.
        const float way = Eased(step.ease, step.yoyo ? 1 - std::abs(2 * progress - 1) : progress);
        Show(step, way == 1 ? step.to : Lerp(step.start, step.to, way));
        if (!isOver) continue;
        step.state = State::Done;
        step.endHook();
    }
}

void Transition::Advance(float seconds) {
    if (!owner_ || owner_->IsDisposed()) return Stop();
    // An endless one is decoration, and rests while nobody can see it.
    if (timesLeft_ == kForever && !owner_->IsOnStage()) return;

    const unsigned run = run_;
    time_ += seconds;
    RunSteps();
    if (run != run_ || time_ < length_) return;

    if (timesLeft_ == kForever || --timesLeft_ > 0) {
        // The overshoot carries into the next round: a length of 1 reached at 1.05 goes on from
        // 0.05. However many lengths a long frame spans, it counts as one round.
        time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
        Rewind();
        return RunSteps();
    }
    // Copied because Stop clears the member. Stopping comes first so that the callback can play
    // this transition again without being undone.
    const Action onEnd = onEnd_;
    Stop();
    onEnd();
}

void Transition::AdvanceAll(float seconds) {
    auto& transitions = Static<Playing>().transitions;
    // By index: a hook may start more, which wait for the next frame.
    for (size_t i = 0, count = transitions.size(); i < count; ++i) {
        Transition* transition = transitions[i].Get();
        if (transition && transition->playing_) CatchAndLog([&] { transition->Advance(seconds); });
    }
    // Swept only after the loop, so indices hold while hooks run. One that was stopped and
    // restarted meanwhile keeps its single entry.
    std::erase_if(transitions, [](const Handle<Transition>& transition) {
        if (transition) transition->listed_ = transition->playing_;
        return !transition || !transition->playing_;
    });
}

}  // namespace Runtime
