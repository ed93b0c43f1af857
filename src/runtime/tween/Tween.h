// Tweens: values and transforms that change over time, and delayed and looping calls.
//
//     Tween::Move(van, spot, 2).SetEase(Ease::Linear).OnComplete({this, &Van::OnParked});
#pragma once

#include <memory>
#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/base/Math.h"
#include "runtime/scene/Clock.h"
#include "runtime/tween/Ease.h"

namespace Runtime {

class SceneObject;
struct TweenState;

enum class LoopType { Restart, Yoyo };

// A handle: the tween runs on without it, and every call on an empty or finished one does nothing.
// A tween runs on scaled time with Ease::OutQuad unless told otherwise. It dies silently with its target, and with the
// owner of the callback that sets its value. A transform tween reads its start value when it begins to move.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    static Tween Value(float from, float to, float seconds, Delegate<void(float)> set);
    static Tween Value(Vec2 from, Vec2 to, float seconds, Delegate<void(Vec2)> set);
    static Tween Value(Vec3 from, Vec3 to, float seconds, Delegate<void(Vec3)> set);
    static Tween Value(Color from, Color to, float seconds, Delegate<void(Color)> set);

    static Tween Move(SceneObject& object, Vec3 to, float seconds);
    static Tween LocalMove(SceneObject& object, Vec3 to, float seconds);
    static Tween Scale(SceneObject& object, Vec3 to, float seconds);
    static Tween Rotate(SceneObject& object, Quat to, float seconds);
    // Turns its +z towards the point.
    static Tween LookAt(SceneObject& object, Vec3 point, float seconds);

    static Tween Delay(float seconds, Action call);
    static Tween Repeat(float interval, Action call, int times = kForever);

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetTimeBase(TimeBase base) const;
    Tween Unscaled() const { return SetTimeBase(TimeBase::Unscaled); }
    Tween SetTarget(const Tracked& target) const;
    Tween OnUpdate(Action call) const;
    // At the end of each loop.
    Tween OnLoop(Action call) const;
    Tween OnComplete(Action call) const;

    bool IsActive() const;
    void SetPaused(bool paused) const;
    // With `complete`, the end value is set and OnComplete runs first. Safe inside the tween's own callbacks.
    void Kill(bool complete = false) const;
    static void KillOf(const Tracked& target, bool complete = false);
    static void KillAll(bool complete = false);

private:
    static Tween Start(float seconds, Delegate<void(float)> apply);
    template <class T>
    static Tween StartValue(T from, T to, float seconds, Delegate<void(T)> set);
    template <class T>
    static Tween StartProperty(SceneObject& object, T (SceneObject::*get)() const, void (SceneObject::*set)(T), T to,
                               float seconds);
    template <class Field, class T>
    Tween With(Field TweenState::*field, T value) const;

    std::weak_ptr<TweenState> state_;
};

}  // namespace Runtime
