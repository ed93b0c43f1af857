// Two helpers over the widget toolkit: drop targets, and whether the pointer is on the interface.
#pragma once

#include "framework/Corvel.h"
#include "runtime/widgets/Stage.h"

namespace Corvel {

// The data of a drag. The target it is dropped on calls `action` with its own parameter.
struct EventObjWithParam {
    Delegate<void(const Payload&)> action;
};

struct UiKitHelper {
    // Taps on the world ask this first.
    static bool IsPointerOnUI() { return Stage::Exists() && Stage::Instance().IsPointerOnWidget(); }

    // Replaces the component's drop listeners. Without a parameter the action gets the component, as Handle<Widget>.
    static void SetDrop(Widget& component, Payload param = {}) {
        if (param.IsEmpty()) param = Handle<Widget>(component);
        component.onDrop.Set([param](const WidgetEvent& event) {
            if (const auto* drag = event.data.TryGet<EventObjWithParam>()) drag->action(param);
        });
    }
};

}  // namespace Corvel
