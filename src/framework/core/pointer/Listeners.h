// Components that turn the pointer's events on a scene object into plain callbacks, hand them to a listener on
// another object, or pass them on to the objects underneath.
#pragma once

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Physics.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {

using VoidDataDelegate = Delegate<void(const PointerEvent&)>;
using VoidSceneObjectDelegate = Delegate<void(SceneObject&)>;

// Self says with a static Hears(kind) which events its objects take. Clones of an object do not inherit its bridges.
template <class Self>
class PointerBridge : public PointerHandler {
public:
    PointerBridge() = default;
    PointerBridge(const PointerBridge&) = delete;

    // The one on the object, added when missing.
    static Self& Get(SceneObject& object) { return object.GetOrAddComponent<Self>(); }
    static Self& Get(const Component& component) { return Get(component.Object()); }
    static void Remove(SceneObject& object) {
        if (Self* bridge = object.GetComponent<Self>()) bridge->Destroy();
    }

    bool Wants(PointerEventKind kind) const override { return Self::Hears(kind); }
};

// The fields of Callbacks are the listener's own: ClickListener::GetForm3D(van, true).onClickUp = {this, &Van::OnTap}.
template <class Self, class Callbacks>
class PointerListener : public PointerBridge<Self>, public Callbacks {
public:
    // A camera's raycaster only finds an object that has a collider of its kind.
    static Self& GetForm2D(SceneObject& object, bool isAutoCreateCollider) {
        if (isAutoCreateCollider) object.GetOrAddComponent<BoxCollider2D>();
        return Self::Get(object);
    }
    static Self& GetForm3D(SceneObject& object, bool isAutoCreateCollider) {
        if (isAutoCreateCollider) object.GetOrAddComponent<BoxCollider>();
        return Self::Get(object);
    }

    // A collider of the listener's own, added on first use even if the object has others.
    BoxCollider2D& GetBoxCollider2D() { return OwnCollider(boxCollider2D_); }
    BoxCollider& GetBoxCollider() { return OwnCollider(boxCollider_); }

    void ClearAllEvent() { static_cast<Callbacks&>(*this) = {}; }
    void OnDestroy() override { ClearAllEvent(); }

private:
    template <class Collider>
    Collider& OwnCollider(Handle<Collider>& collider) {
        if (!collider) collider = this->Object().template AddComponent<Collider>();
        return *collider;
    }

    Handle<BoxCollider2D> boxCollider2D_;
    Handle<BoxCollider> boxCollider_;
};

struct PressCallbacks {
    VoidDataDelegate onClickDown, onClickUp, onClick;
};

struct ClickCallbacks : PressCallbacks {
    VoidDataDelegate onPointerEnter, onPointerExit, onDblClick, onLongPressUp;
    VoidSceneObjectDelegate onLongPress;  // When it is set, a long press is not also a click.
};

struct DragCallbacks : PressCallbacks {
    VoidDataDelegate onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag, onDrop, onUpdateSelect;
};

struct EventCallbacks : DragCallbacks {
    VoidDataDelegate onPointerEnter, onPointerExit, onScroll, onSubmit, onSelect, onDeselect;
};

class ClickListener final : public PointerListener<ClickListener, ClickCallbacks> {
public:
    float longPressDuration = 1;  // Scaled seconds.

    static bool Hears(PointerEventKind kind);
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
    void Update() override;
    // Without the rules for double clicks and long presses.
    void InvokeOnClick(const PointerEvent& event) { onClick(event); }

private:
    bool isPointerDown_ = false;
    bool isLongPressTriggered_ = false;
    double pointerDownTime_ = 0;
};

class DragListener final : public PointerListener<DragListener, DragCallbacks> {
public:
    static bool Hears(PointerEventKind kind);
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
};

class EventListener final : public PointerListener<EventListener, EventCallbacks> {
public:
    static bool Hears(PointerEventKind) { return true; }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
};

// Hands its object's events to a listener elsewhere.
template <class Listener>
class Connector final : public PointerBridge<Connector<Listener>> {
public:
    Handle<Listener> listener;

    static bool Hears(PointerEventKind kind) { return Listener::Hears(kind); }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override {
        if (listener) listener->OnPointerEvent(kind, event);
    }
};

using ClickConnector = Connector<ClickListener>;
using DragConnector = Connector<DragListener>;
using EventConnector = Connector<EventListener>;

// Sends the event to the first object under the one that was hit, or to all of them, topmost first.
void PenetrateExecute(PointerEventKind kind, const PointerEvent& event, bool isPenetrateOnce);

template <PointerEventKind... kKinds>
class Penetrater final : public PointerBridge<Penetrater<kKinds...>> {
public:
    bool isPenetrateOnce = true;

    static Penetrater& Add(SceneObject& object) { return Penetrater::Get(object); }
    static bool Hears(PointerEventKind kind) { return ((kind == kKinds) || ...); }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override {
        PenetrateExecute(kind, event, isPenetrateOnce);
    }
};

using ClickPenetrater = Penetrater<PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click>;
using DragPenetrater = Penetrater<PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag>;
using EventPenetrater =
    Penetrater<PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click, PointerEventKind::BeginDrag,
               PointerEventKind::Drag, PointerEventKind::EndDrag, PointerEventKind::Scroll>;

}  // namespace Corvel
