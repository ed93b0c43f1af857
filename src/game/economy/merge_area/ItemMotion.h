// The two movements that dishes and cooking boxes share.
#pragma once

#include "game/economy/LogicHelp.h"
#include "runtime/widgets/Widget.h"

namespace ProjectApp {

// The slow pulse of a thing at rest.
class Breathing {
public:
    ~Breathing() { tween_.Kill(); }

    void Play(Widget& widget) {
        if (tween_.IsActive()) return tween_.SetPaused(false);
        const auto scale = [&widget](float value) { widget.SetScale(Vec2(value)); };
        tween_ = Tween::Value(1, kSmallest, kHalfCycle, {&widget, scale}).SetLoops(Tween::kForever, LoopType::Yoyo);
    }

    void Pause(Widget& widget) {
        tween_.SetPaused(true);
        widget.SetScale(Vec2(1));
    }

private:
    static constexpr float kSmallest = 0.9f;
    static constexpr float kHalfCycle = 0.7f;

    Tween tween_;
};

// Along a curve whose control point lies `dip` below the end point, or above it for a negative one.
inline void FlyIn(Widget& widget, Vec2 from, Vec2 to, float dip, Action onLanded) {
    constexpr float kSeconds = 1;
    const Vec2 control((from.x + to.x) / 2, to.y + dip);
    const auto place = [=, &widget](float t) { widget.SetPosition(LogicHelp::BezierCurve(from, to, control, t)); };
    widget.SetPosition(from);
    Tween::Value(0, 1, kSeconds, {&widget, place}).SetEase(Ease::OutSine).OnComplete(std::move(onLanded));
}

}  // namespace ProjectApp
