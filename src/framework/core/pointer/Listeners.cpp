/*
 * Routes pointer events to the matching callback fields and adds the timing that tells a long
 * press from a click. The drag listener answers Hears from the same mapping it dispatches with, so
 * the two cannot disagree. The click listener also works in Update, because a long press fires
 * while the pointer is still down. Passing an event on takes a fresh raycast at its position and a
 * new event for each object reached.
 */
#include "framework/core/pointer/Listeners.h"

#include "runtime/scene/Clock.h"

namespace Corvel {
namespace {

using enum PointerEventKind;

// Null for an event that a drag listener does not hear.
VoidDataDelegate DragCallbacks::*DragCallbackOf(PointerEventKind kind) {
    switch (kind) {
        case Down: return &DragCallbacks::onClickDown;
        case Up: return &DragCallbacks::onClickUp;
        case Click: return &DragCallbacks::onClick;
        case PotentialDrag: return &DragCallbacks::onInitializePotentialDrag;
        case BeginDrag: return &DragCallbacks::onBeginDrag;
        case Drag: return &DragCallbacks::onDrag;
        case EndDrag: return &DragCallbacks::onEndDrag;
        case Drop: return &DragCallbacks::onDrop;
        case UpdateSelected: return &DragCallbacks::onUpdateSelect;
        default: return nullptr;
    }
}

bool IsPressEvent(PointerEventKind kind) {
    return kind == Down || kind == Up || kind == Click;
}

}  // namespace

bool ClickListener::Hears(PointerEventKind kind) {
    return IsPressEvent(kind) || kind == Enter || kind == Exit;
}

void ClickListener::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case Enter: onPointerEnter(event); break;
        case Exit:
            onPointerExit(event);
            // Coming back with the pointer still down does not resume the press; that takes a new
            // Down.
            isPointerDown_ = isLongPressTriggered_ = false;
            break;
        case Down:
            onClickDown(event);
            isPointerDown_ = true;
            isLongPressTriggered_ = false;
            pointerDownTime_ = Clock::Time();
            break;
        case Up:
            onClickUp(event);
            isPointerDown_ = false;
            // The flag stays set after the release, because a Click that follows must still see
            // it; the next Down or Exit clears it.
            if (isLongPressTriggered_) onLongPressUp(event);
            break;
        case Click:
            // A click count of 2 fires onDblClick and then, unless a long press holds it back,
            // onClick as well.
            if (event.clickCount == 2) onDblClick(event);
            if (!onLongPress || !isLongPressTriggered_) onClick(event);
            break;
        default: break;
    }
}

void ClickListener::Update() {
    // With the default duration of 1, a press at 10.0 fires in the first Update at 11.0 or later,
    // and once only.
    if (!isPointerDown_ || isLongPressTriggered_ || Clock::Time() - pointerDownTime_ < longPressDuration) return;
    isLongPressTriggered_ = true;
    onLongPress(Object());
}

bool DragListener::Hears(PointerEventKind kind) {
    return DragCallbackOf(kind) != nullptr;
}

void DragListener::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    if (const auto callback = DragCallbackOf(kind)) (this->*callback)(event);
}

void EventListener::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case Enter: return onPointerEnter(event);
        case Exit: return onPointerExit(event);
        case Scroll: return onScroll(event);
        case Submit: return onSubmit(event);
        case Select: return onSelect(event);
        case Deselect: return onDeselect(event);
        // A kind without a case above needs one in DragCallbackOf: calling through a null member
        // pointer is undefined.
        default: return (this->*DragCallbackOf(kind))(event);
    }
}

void PenetrateExecute(PointerEventKind kind, const PointerEvent& event, bool isPenetrateOnce) {
    // An event that was itself passed on has hit nothing; stacked penetraters would otherwise bounce it for ever.
    if (!event.currentHit.object) return;

    for (const PointerHit& hit : EventSystem::RaycastAll(event.position)) {
        if (hit.object == event.currentHit.object) continue;
        // Its currentHit stays empty, which is what the check at the top relies on.
        PointerEvent passed;
        passed.rawPressObject = hit.object;
        (IsPressEvent(kind) ? passed.pressObject : passed.dragObject) = hit.object;
        EventSystem::Send(hit.object.Get(), kind, passed);
        if (isPenetrateOnce) return;
    }
}

}  // namespace Corvel
