// A layout's animation: timed steps on its widgets, played on unscaled time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/base/Math.h"
#include "runtime/tween/Ease.h"

namespace Runtime {

class Widget;

struct TransitionStep {
    // What a step changes on its target. Single numbers travel in x.
    struct Property {
        Vec2 (*get)(const Widget&);
        void (*set)(Widget&, Vec2);
    };
    enum class State { Waiting, Running, Done };

    const Property* property = nullptr;
    Handle<Widget> target;
    float at = 0, time = 0;
    std::optional<Vec2> from;
    Vec2 to{0, 0};
    Ease ease = Ease::OutQuad;
    bool yoyo = false;
    std::string label, endLabel, sound;
    Action hook, endHook;

    State state = State::Waiting;
    Vec2 start{0, 0};
};

class Transition : public Tracked {
public:
    static constexpr int kForever = -1;

    Transition(Widget& owner, std::string name);

    const std::string& Name() const { return name_; }
    bool IsPlaying() const { return playing_; }
    // From the start, as often as the layout says. The callback of a run that is stopped or restarted is dropped.
    void Play(Action onEnd = {});
    void PlayTimes(int times, Action onEnd = {});
    // Leaves the widgets as they are.
    void Stop();

    // An unknown label is logged and changes nothing.
    void SetHook(std::string_view label, Action hook);
    void SetValue(std::string_view label, Vec2 value);

private:
    friend class Container;
    friend class LayoutBuilder;
    friend class Stage;

    static void AdvanceAll(float seconds);
    void Advance(float seconds);
    void Rewind();
    void RunSteps();

    Handle<Widget> owner_;
    std::string name_;
    std::vector<TransitionStep> steps_;
    Action onEnd_;
    float time_ = 0, length_ = 0;
    int repeat_ = 1, timesLeft_ = 0;
    int index_ = -1;
    unsigned run_ = 0;  // Changes when a hook stops or restarts the run that called it.
    bool playing_ = false, listed_ = false;
};

}  // namespace Runtime
