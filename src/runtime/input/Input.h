// What the player does this frame: touches (the mouse is one), keys, typed text and the wheel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Math.h"

namespace Runtime {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};  // Screen pixels, origin bottom left, as cameras count them.
    Vec2 delta{};
    bool isWheelPinch = false;  // One half of the pinch that stands in for the wheel: it presses nothing.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key {
    Escape,  // Also a phone's Back key.
    Home,
    End,
    Return,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Space,
    Copy,  // The three editing shortcuts arrive as keys of their own.
    Cut,
    Paste,
};

// The state is fixed for a whole frame. Events wait in a queue, and a finger changes phase at most once a frame, so a
// press and a release that arrive together are still seen as two frames.
namespace Input {

constexpr int kMouseFinger = 0;

const std::vector<Touch>& Touches();
// The first real touch, or where the mouse rests; origin bottom left.
Vec2 PointerPosition();
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();

bool WasKeyPressed(Key key);
bool WasKeyReleased(Key key);
const std::vector<Key>& PressedKeys();  // In order, repeats included.
const std::string& TypedText();         // UTF-8.

// Notches turned this frame, positive away from the player. Unless a list consumes them they become a short pinch.
float Wheel();
void ConsumeWheel();

// Events, from the display, the script driver and tests. Points have their origin at the TOP left, like the canvas.
void PushPointerDown(Vec2 point, int fingerId = kMouseFinger);
void PushPointerMove(Vec2 point, int fingerId = kMouseFinger);
void PushPointerUp(Vec2 point, int fingerId = kMouseFinger);
void PushTap(Vec2 point);
void PushCancel();  // Ends every touch without a tap, as when the window loses focus.
void PushWheel(float notches);
void PushKey(Key key);
void PushKeyUp(Key key);
void PushText(std::string_view text);
// True once every pushed event has been seen by a frame.
bool IsSettled();

}  // namespace Input
}  // namespace Runtime
