/*
 * Collects raw events as they are pushed and turns them into one snapshot per frame that the
 * queries read. The push functions only add to a queue of pointer changes or to the waiting keys,
 * text and wheel. BeginFrame ages the touches, applies queued changes in order until one has to
 * wait, and hands over the waiting keys only when the queue is empty. Wheel notches left
 * unconsumed return a frame later as a two-finger pinch around the resting pointer.
 */
#include "runtime/input/Input.h"

#include <algorithm>
#include <deque>

#include "runtime/base/Static.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/FrameLoop.h"

namespace Runtime {
namespace {

// A pinch zooms by the change in the square of the gap between the fingers.
constexpr float kPinchGapSquared = 100 * 100;
// One notch opens the gap from 100 to about 361 pixels, the square root of 10000 + 120000.
constexpr float kGapSquaredPerNotch = 120000;
constexpr float kMaxNotchesPerPinch = 6;
constexpr int kPinchMoves = 4;

struct PointerChange {
    TouchPhase phase;
    int fingerId;
    Vec2 position;
};

// Input that has no phases: gathered in waiting, then moved as a whole into now for one frame.
struct KeysAndWheel {
    std::vector<Key> keys, releasedKeys;
    std::string text;
    float wheel = 0;
};

struct InputState : Tracked {
    InputState() { FrameLoop::On(Phase::Input).Add({this, &InputState::BeginFrame}); }

    void BeginFrame() {
        // Whatever ConsumeWheel left of the last frame's wheel is owed as a pinch, so this must
        // come before now is cleared.
        pinchOwed += now.wheel;
        now = {};
        // Finished touches have had their frame. Pinch fingers go too, because Pinch builds them
        // anew each frame.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver() || touch.isWheelPinch; });
        // Began and Moved fall back to Stationary, which lets the next queued change through, and
        // delta returns to zero so that Apply sums only this frame's moves.
        for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
        while (!changes.empty() && Apply(changes.front())) changes.pop_front();
        // Text typed after a tap belongs to the field that the tap is about to focus.
        if (changes.empty()) now = std::exchange(waiting, {});
        // Comes after the real changes, so that a finger landing in this frame stops the pinch.
        Pinch();
    }

    // False when the change has to wait for the next frame.
    bool Apply(const PointerChange& change) {
        if (change.phase == TouchPhase::Canceled) {
            // A cancel hits all touches at once, so it waits until no press or release is still to
            // be seen.
            if (std::ranges::any_of(touches, MustBeSeen)) return false;
            for (Touch& touch : touches) touch.phase = TouchPhase::Canceled;
            return true;
        }
        const auto touch = std::ranges::find(touches, change.fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            if (change.phase == TouchPhase::Began) touches.push_back({change.fingerId, change.phase, change.position});
        } else {
            // A release waits for the last move to be seen, or a quick drag would count as a tap.
            const bool isEnd = change.phase == TouchPhase::Ended;
            // A press, two moves and a release pushed together take three frames: Began, then
            // Moved with both moves summed in delta, then Ended.
            if (MustBeSeen(*touch) || (isEnd && touch->phase == TouchPhase::Moved)) return false;
            if (isEnd || change.position != touch->position) touch->phase = isEnd ? change.phase : TouchPhase::Moved;
            touch->delta += change.position - touch->position;
            touch->position = change.position;
        }
        // Moves with no finger down also get here, so PointerPosition follows a hovering mouse. A
        // cancel has returned earlier, so its filler point is not stored.
        resting = change.position;
        return true;
    }

    // These phases last one frame and must not be overwritten. This also holds back a new press of
    // the same finger until its ended touch is erased.
    static bool MustBeSeen(const Touch& touch) { return touch.phase == TouchPhase::Began || touch.IsOver(); }

    // Two fingers land, are seen to move by nothing (which gives the pinch its starting gap), move, and lift.
    void Pinch() {
        // BeginFrame has already erased the pinch fingers, so these touches are real and take
        // precedence: both the owed and the running pinch are dropped.
        if (!touches.empty()) {
            pinchOwed = pinchNotches = 0;
            return;
        }
        if (pinchNotches == 0) {
            // Zero means no pinch is running. All owed notches are taken at once and those beyond
            // six are lost; notches turned during a pinch wait for the next one.
            pinchNotches = std::clamp(std::exchange(pinchOwed, 0), -kMaxNotchesPerPinch, kMaxNotchesPerPinch);
            pinchFrame = 0;
            if (pinchNotches == 0) return;
        }
        const int frame = pinchFrame++;
        const TouchPhase phase = frame == 0                ? TouchPhase::Began
                                 : frame > kPinchMoves + 1 ? TouchPhase::Ended
                                                           : TouchPhase::Moved;
        // Frames 0 and 1 give 0, frames 2 to 5 give 0.25 to 1, and frame 6 lifts the fingers at 1.
        const float done = static_cast<float>(std::clamp(frame - 1, 0, kPinchMoves)) / kPinchMoves;
        // Positive notches open from the 100 pixel gap and negative ones close down to it, so the
        // gap never gets smaller than that.
        const float open = std::abs(pinchNotches) * (pinchNotches > 0 ? done : 1 - done);
        const Vec2 half(0, std::sqrt(kPinchGapSquared + open * kGapSquaredPerNotch) / 2);
        // The deltas stay zero even while the fingers move, so the zoom has to be read from the
        // positions.
        touches = {{-1, phase, resting - half, {}, true}, {-2, phase, resting + half, {}, true}};
        if (phase == TouchPhase::Ended) pinchNotches = 0;
    }

    // Looking at the first touch is enough, since pinch fingers and real ones are never in the
    // list together.
    const Touch* Pointer() const { return touches.empty() || touches[0].isWheelPinch ? nullptr : &touches[0]; }

    std::deque<PointerChange> changes;
    KeysAndWheel waiting, now;
    std::vector<Touch> touches;
    Vec2 resting{-1, -1};
    float pinchOwed = 0;
    float pinchNotches = 0;
    int pinchFrame = 0;
};

InputState& State() {
    return Static<InputState>();
}

void PushPointer(TouchPhase phase, Vec2 point, int fingerId) {
    // Flips the top-left origin once on the way in, so that all stored positions count from the
    // bottom left.
    State().changes.push_back({phase, fingerId, Screen::FlipY(point)});
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

Vec2 Input::PointerPosition() {
    return State().Pointer() ? State().Pointer()->position : State().resting;
}

bool Input::IsPointerHeld() {
    return State().Pointer() && !State().Pointer()->IsOver();
}

bool Input::WasPointerPressed() {
    return State().Pointer() && State().Pointer()->phase == TouchPhase::Began;
}

bool Input::WasPointerReleased() {
    return State().Pointer() && State().Pointer()->IsOver();
}

bool Input::WasKeyPressed(Key key) {
    return std::ranges::count(PressedKeys(), key) > 0;
}

bool Input::WasKeyReleased(Key key) {
    return std::ranges::count(State().now.releasedKeys, key) > 0;
}

const std::vector<Key>& Input::PressedKeys() {
    return State().now.keys;
}

const std::string& Input::TypedText() {
    return State().now.text;
}

float Input::Wheel() {
    return State().now.wheel;
}

// Has to happen in the frame that shows the wheel; the next BeginFrame turns the rest into a
// pinch.
void Input::ConsumeWheel() {
    State().now.wheel = 0;
}

void Input::PushPointerDown(Vec2 point, int fingerId) {
    PushPointer(TouchPhase::Began, point, fingerId);
}

void Input::PushPointerMove(Vec2 point, int fingerId) {
    PushPointer(TouchPhase::Moved, point, fingerId);
}

void Input::PushPointerUp(Vec2 point, int fingerId) {
    PushPointer(TouchPhase::Ended, point, fingerId);
}

void Input::PushTap(Vec2 point) {
    PushPointerDown(point);
    PushPointerUp(point);
}

void Input::PushCancel() {
    PushPointer(TouchPhase::Canceled, {}, kMouseFinger);
}

void Input::PushWheel(float notches) {
    State().waiting.wheel += notches;
}

void Input::PushKey(Key key) {
    State().waiting.keys.push_back(key);
}

void Input::PushKeyUp(Key key) {
    State().waiting.releasedKeys.push_back(key);
}

void Input::PushText(std::string_view text) {
    State().waiting.text += text;
}

bool Input::IsSettled() {
    const InputState& state = State();
    // A wheel turn counts as unsettled from the push until its pinch has lifted, because the pinch
    // is still to be seen.
    const bool isPinching = state.now.wheel != 0 || state.pinchOwed != 0 || state.pinchNotches != 0;
    return state.changes.empty() && state.waiting.keys.empty() && state.waiting.releasedKeys.empty() &&
           state.waiting.text.empty() && state.waiting.wheel == 0 && !isPinching;
}

}  // namespace Runtime
