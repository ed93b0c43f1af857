// Dragging a piece of the interface, repeating while one is held, and a 2D trigger box.
#pragma once

#include "framework/core/managers/Singleton.h"
#include "runtime/render/Physics.h"
#include "runtime/widgets/Packages.h"

namespace ProjectApp {

class DragDropHelp : public Singleton<DragDropHelp> {
public:
    // The agent follows the finger above everything. Where it is let go, the nearest drop listener gets the data.
    // The agent then goes back to `home`, or without one is disposed. Ignored while a drag runs.
    void StartDrag(WidgetPtr<Container> agent, Payload sourceData, int touchPointID = -1,
                   std::weak_ptr<WidgetPool> home = {});
    void Cancel();

    Container* dragAgent() const { return agent_.Get(); }
    bool dragging() const { return static_cast<bool>(agent_); }

private:
    void OnDragEnd(const WidgetEvent& event);

    Handle<Container> agent_;
    Payload sourceData_;
    std::weak_ptr<WidgetPool> home_;
};

// Repeats ever faster while a widget is held.
class UiLongPress : public Tracked {
public:
    explicit UiLongPress(Widget& widget);

    void SetFirstTriggerTime(float seconds);
    void SetMinDuration(float seconds);
    void ResetParam();

    Delegate<void(UiLongPress&)> OnActionDel;

private:
    void OnTick();

    Handle<Widget> gObject;
    float firstTiggerTime = 0.5f;
    float minDuration = 0.02f;
    float longDuration = 0.4f;
    float curDuration = 0;
};

// Reports the other 2D boxes that enter, stay in and leave its own. Boxes count as upright, whatever their rotation.
class Com_BoxCollider2D : public Component {
public:
    // The box hangs below and to the right of the object's origin.
    void SetSize(float width, float height);

    bool IsTrigger = true;
    Delegate<void(SceneObject&)> onTriggerEnter, onTriggerStay, onTriggerExit;

private:
    void OnCreate() override;
    void FixedUpdate() override;

    Handle<BoxCollider2D> col;
    std::vector<Handle<BoxCollider2D>> inside_;
};

}  // namespace ProjectApp
