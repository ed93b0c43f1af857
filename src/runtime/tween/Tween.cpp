/*
 * Advances tweens once a frame: the shared TweenList owns their states, and a Tween is a weak
 * handle that edits or kills one. The starters build a state through Start, and the chained
 * setters write its fields through With. A pass adds the frame's time, shows the eased value,
 * counts loops and completes the tween. A killed state stays in the list until a pass ends, so
 * callbacks can kill and start tweens while one runs.
 */
#include "runtime/tween/Tween.h"

#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

struct TweenState {
    // Start fills duration and apply by position, so they must stay the first two fields, in this
    // order.
    float duration = 0;
    Delegate<void(float)> apply;
    // False once the callback that the tween exists for has lost its owner.
    Delegate<bool()> isWanted;
    Action onUpdate, onLoop, onComplete;
    LifeToken target;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TimeBase timeBase = TimeBase::Scaled;
    int loops = 1;
    int loopsDone = 0;
    float delay = 0;
    double elapsed = 0;
    bool isPaused = false;
    bool isDead = false;

    bool IsActive() const { return !isDead && (!target || *target) && (!isWanted || isWanted()); }

    // An odd Yoyo loop mirrors the progress before easing, so it retraces the same curve: in loop
    // 1 a progress of 0.25 shows the value of 0.75.
    void Show(int loop, float progress) const {
        const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        apply(Eased(ease, backwards ? 1 - progress : progress));
        onUpdate();
    }

    // Dead first, so that a callback killing this tween cannot complete it again. The last loop
    // picks the final value: Yoyo with 2 loops ends back at the start value. An endless tween
    // skips onLoop, so killing an endless Repeat with `complete` makes no extra call.
    void Complete() {
        isDead = true;
        Show(std::max(loops - 1, 0), 1);
        if (loops != Tween::kForever) onLoop();
        onComplete();
    }

    // With delay 1, duration 2 and elapsed 6.5, the remainder of 5.5 is 1.5, so elapsed becomes
    // 2.5 and one loop is counted. A duration of 0 ends one loop per frame.
    void Advance() {
        elapsed += Clock::DeltaTime(timeBase);
        if (elapsed < delay) return;
        if (elapsed - delay >= duration) {
            if (loops != Tween::kForever && loopsDone + 1 >= loops) return Complete();
            // After a stall the missed loops are skipped rather than run in a burst.
            elapsed = delay + (duration > 0 ? std::fmod(elapsed - delay, duration) : 0);
            ++loopsDone;
            onLoop();
        }
        // onLoop may have killed the tween, so ask again before setting a value.
        if (IsActive()) Show(loopsDone, duration > 0 ? static_cast<float>((elapsed - delay) / duration) : 1);
    }
};

namespace {

struct TweenList : Tracked {
    std::vector<std::shared_ptr<TweenState>> tweens;

    TweenList() { FrameLoop::On(Phase::Animation).Add({this, &TweenList::Advance}); }

    void Advance() {
        // By index: callbacks add tweens, which begin in the next frame.
        for (size_t i = 0, count = tweens.size(); i < count; ++i) {
            TweenState& tween = *tweens[i];
            if (tween.isPaused || !tween.IsActive()) continue;
            try {
                tween.Advance();
            } catch (...) {
                tween.isDead = true;
                Log::CurrentException();
            }
        }
        for (auto& tween : tweens) {
            // The move leaves a null slot, and the erase below closes the gaps once the indexed
            // loop is over.
            if (!tween->IsActive()) FreeAtEndOfFrame(std::move(tween));
        }
        std::erase(tweens, nullptr);
    }
};

void KillTween(TweenState& tween, bool complete) {
    if (complete && tween.IsActive()) tween.Complete();
    tween.isDead = true;
}

// An empty callback gives an empty test, which IsActive takes as wanted.
template <class Signature>
Delegate<bool()> WhileOwnerLives(const Delegate<Signature>& callback) {
    if (!callback) return nullptr;
    return [callback] { return static_cast<bool>(callback); };
}

// At 1 the goal is returned as given, so a finished tween carries no rounding error.
template <class T>
T Blend(const T& from, const T& to, float t) {
    if (t == 1) return to;
    if constexpr (std::is_same_v<T, Quat>) {
        return glm::slerp(from, to, t);
    } else {
        return Lerp(from, to, t);
    }
}

}  // namespace

Tween Tween::Start(float seconds, Delegate<void(float)> apply) {
    Tween tween;
    tween.state_ = Static<TweenList>().tweens.emplace_back(std::make_shared<TweenState>(seconds, std::move(apply)));
    return tween;
}

template <class Field, class T>
Tween Tween::With(Field TweenState::*field, T value) const {
    if (const auto state = state_.lock()) (*state).*field = std::move(value);
    return *this;
}

template <class T>
Tween Tween::StartValue(T from, T to, float seconds, Delegate<void(T)> set) {
    return Start(seconds, [=](float t) { set(Blend(from, to, t)); }).With(&TweenState::isWanted, WhileOwnerLives(set));
}

// The start value is read on the first apply, after the delay, and kept for later loops; until
// then `from` is a placeholder. The object is both the delegate's owner and the target, so the
// tween ends with it.
template <class T>
Tween Tween::StartProperty(SceneObject& object, T (SceneObject::*get)() const, void (SceneObject::*set)(T), T to,
                           float seconds) {
    auto apply = [=, &object, from = T(to), hasBegun = false](float t) mutable {
        if (!std::exchange(hasBegun, true)) from = (object.*get)();
        (object.*set)(Blend(from, to, t));
    };
    return Start(seconds, {&object, apply}).SetTarget(object);
}

Tween Tween::Value(float from, float to, float seconds, Delegate<void(float)> set) {
    return StartValue(from, to, seconds, std::move(set));
}

Tween Tween::Value(Vec2 from, Vec2 to, float seconds, Delegate<void(Vec2)> set) {
    return StartValue(from, to, seconds, std::move(set));
}

Tween Tween::Value(Vec3 from, Vec3 to, float seconds, Delegate<void(Vec3)> set) {
    return StartValue(from, to, seconds, std::move(set));
}

Tween Tween::Value(Color from, Color to, float seconds, Delegate<void(Color)> set) {
    return StartValue(from, to, seconds, std::move(set));
}

Tween Tween::Move(SceneObject& object, Vec3 to, float seconds) {
    return StartProperty(object, &SceneObject::Position, &SceneObject::SetPosition, to, seconds);
}

Tween Tween::LocalMove(SceneObject& object, Vec3 to, float seconds) {
    return StartProperty(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, seconds);
}

Tween Tween::Scale(SceneObject& object, Vec3 to, float seconds) {
    return StartProperty(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, seconds);
}

Tween Tween::Rotate(SceneObject& object, Quat to, float seconds) {
    return StartProperty(object, &SceneObject::Rotation, &SceneObject::SetRotation, to, seconds);
}

// The goal is worked out once, from where the object is now, so it does not follow a moving point.
// A zero direction gives nothing to look along, and the present rotation is used.
Tween Tween::LookAt(SceneObject& object, Vec3 point, float seconds) {
    const Vec3 direction = Normalized(point - object.Position());
    return Rotate(object, direction == Vec3(0) ? object.Rotation() : LookRotation(direction), seconds);
}

// The call sits in onLoop, so OnComplete stays free for the caller, a further OnLoop replaces the
// call, and Kill with `complete` runs it at once.
Tween Tween::Delay(float seconds, Action call) {
    return Repeat(seconds, std::move(call), 1);
}

Tween Tween::Repeat(float interval, Action call, int times) {
    return Start(interval, nullptr).With(&TweenState::isWanted, WhileOwnerLives(call)).OnLoop(call).SetLoops(times);
}

Tween Tween::SetEase(Ease ease) const {
    return With(&TweenState::ease, ease);
}

Tween Tween::SetDelay(float seconds) const {
    return With(&TweenState::delay, seconds);
}

// Negative counts become kForever, the one value that Advance and Complete test for.
Tween Tween::SetLoops(int loops, LoopType type) const {
    return With(&TweenState::loops, loops < 0 ? kForever : loops).With(&TweenState::loopType, type);
}

Tween Tween::SetTimeBase(TimeBase base) const {
    return With(&TweenState::timeBase, base);
}

Tween Tween::SetTarget(const Tracked& target) const {
    return With(&TweenState::target, target.Life());
}

Tween Tween::OnUpdate(Action call) const {
    return With(&TweenState::onUpdate, std::move(call));
}

Tween Tween::OnLoop(Action call) const {
    return With(&TweenState::onLoop, std::move(call));
}

Tween Tween::OnComplete(Action call) const {
    return With(&TweenState::onComplete, std::move(call));
}

bool Tween::IsActive() const {
    const auto state = state_.lock();
    return state && state->IsActive();
}

void Tween::SetPaused(bool paused) const {
    With(&TweenState::isPaused, paused);
}

void Tween::Kill(bool complete) const {
    if (const auto state = state_.lock()) KillTween(*state, complete);
}

// By index up to the old count, since completing runs callbacks that may add tweens and move the
// vector's storage.
void Tween::KillOf(const Tracked& target, bool complete) {
    const LifeToken life = target.Life();
    const auto& tweens = Static<TweenList>().tweens;
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        if (tweens[i]->target == life) KillTween(*tweens[i], complete);
    }
}

// The copy keeps the walk valid while callbacks add tweens, which are not killed.
void Tween::KillAll(bool complete) {
    for (const auto& tween : std::vector(Static<TweenList>().tweens)) KillTween(*tween, complete);
}

}  // namespace Runtime
