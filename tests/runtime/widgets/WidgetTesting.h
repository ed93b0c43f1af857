// Shows a layout on the stage and plays with it through real pointer events.
#pragma once

#include "runtime/input/Input.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Widgets.h"
#include "support/Testing.h"

namespace Testing {

// Adds the package "Test", with this text from its second line on, and shows its component "main".
inline Runtime::Container& ShowLayout(const std::string& items) {
    using namespace Runtime;
    Packages::AddText("<package name='Test' id='testtest'>\n" + items + "</package>", "Test.xml");
    auto made = Packages::Create("Test", "main");
    if (!made) throw std::runtime_error("The layout was not built");
    return Stage::Instance().AddWindow("Layer", 0).AddChild(std::move(made));
}

template <class T = Runtime::Widget>
T& At(Runtime::Container& top, const std::string& path) {
    auto* found = dynamic_cast<T*>(top.FindByPath(path));
    if (!found) throw std::runtime_error("No widget of that kind at " + path);
    return *found;
}

inline void SettleInput() {
    while (!Runtime::Input::IsSettled()) RunFrames();
}

inline void Tap(Runtime::Vec2 point) {
    Runtime::Input::PushTap(point);
    SettleInput();
}

inline void Tap(const Runtime::Widget& widget) {
    Tap(widget.CenterOnScreen());
}

// Rests before it lifts, so that nothing is flung.
inline void Drag(Runtime::Vec2 from, Runtime::Vec2 to) {
    Runtime::Input::PushPointerDown(from);
    SettleInput();
    for (int step = 1; step <= 4; ++step) {
        Runtime::Input::PushPointerMove(Runtime::Lerp(from, to, static_cast<float>(step) / 4));
        SettleInput();
    }
    RunFrames(20);
    Runtime::Input::PushPointerUp(to);
    SettleInput();
}

}  // namespace Testing
