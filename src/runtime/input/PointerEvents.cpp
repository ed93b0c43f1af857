/*
 * Finds what lies under each touch and sends events to the scene objects concerned. Once a frame
 * the current EventSystem serves the selected object, then has the InputModule beside it go
 * through the touches: each is raycast, its hover updated, and then pressed, dragged or released
 * by phase. TakerOf climbs the parents to choose a receiver, while Send delivers to that one
 * object only. What a press found is kept per finger in a PointerEvent, so later events reach the
 * same objects wherever the pointer goes.
 */
#include "runtime/input/PointerEvents.h"

#include <algorithm>

#include "runtime/base/Log.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/Clock.h"

namespace Runtime {
namespace {

using Kind = PointerEventKind;

constexpr double kDoubleClickSeconds = 0.3;

// Gathers handles before any handler is called, so that Send can check each one again after
// earlier handlers have run.
std::vector<Handle<PointerHandler>> HandlersOf(const SceneObject& object, Kind kind) {
    std::vector<Handle<PointerHandler>> handlers;
    for (PointerHandler* handler : object.GetComponents<PointerHandler>()) {
        if (handler->IsRunning() && handler->Wants(kind)) handlers.emplace_back(handler);
    }
    return handlers;
}

// The object or its nearest ancestor that wants the event.
SceneObject* TakerOf(const Handle<SceneObject>& from, Kind kind) {
    SceneObject* object = from.Get();
    while (object && HandlersOf(*object, kind).empty()) object = object->Parent();
    return object;
}

// A Down handler anywhere up the chain wins over a nearer Click handler: a button that wants only
// Click, inside a panel that wants Down, leaves the press to the panel. Release applies the same
// rule to decide on a click.
SceneObject* PressTakerOf(const Handle<SceneObject>& from) {
    SceneObject* taker = TakerOf(from, Kind::Down);
    return taker ? taker : TakerOf(from, Kind::Click);
}

// The part shared by the three raycasters, which differ only in the cast they pass. Each hit takes
// on its camera's depth, which RaycastAll needs to rank hits from several cameras.
void CastFromCamera(const SceneObject& eye, Vec2 screenPoint, std::vector<PointerHit>& hits,
                    std::vector<RayHit> (*cast)(const Ray&, float, int)) {
    const Camera* camera = eye.GetComponent<Camera>();
    if (!camera) return;
    const float reach = camera->farClip - camera->nearClip;
    for (const RayHit& hit : cast(camera->ScreenPointToRay(screenPoint), reach, camera->cullingMask)) {
        hits.push_back({hit.object, hit.point, hit.distance, camera->depth});
    }
}

// Only bounds are tested, so an empty corner of a sprite is hit as well. Hits come back in roster
// order, and RaycastAll sorts them.
std::vector<RayHit> CastAtFlatRenderers(const Ray& ray, float reach, int mask) {
    std::vector<RayHit> hits;
    for (Renderer* renderer : Renderer::Running()) {
        SceneObject& object = renderer->Object();
        const bool isGraphic = dynamic_cast<SpriteRenderer*>(renderer) || dynamic_cast<TextRenderer*>(renderer);
        if (!isGraphic || !IsInMask(object.Layer(), mask)) continue;
        const std::optional<float> distance = renderer->LocalBounds().Entry(ray, object.WorldMatrix());
        if (distance && *distance <= reach) hits.push_back({&object, ray.At(*distance), *distance});
    }
    return hits;
}

}  // namespace

void PhysicsRaycaster::Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    CastFromCamera(Object(), screenPoint, hits, Physics::RaycastAll);
}

void Physics2DRaycaster::Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    CastFromCamera(Object(), screenPoint, hits, Physics::RaycastAll2D);
}

void GraphicRaycaster::Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    CastFromCamera(Object(), screenPoint, hits, CastAtFlatRenderers);
}

void InputModule::Process() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.isWheelPinch) continue;
        // A press replaces the finger's whole record, so no drag or press object is left from
        // before, and starting at the touch's own position makes the first delta zero.
        if (touch.phase == TouchPhase::Began) pointers_[touch.fingerId] = {touch.fingerId, touch.position};
        const auto found = pointers_.find(touch.fingerId);
        // A touch whose press was not seen here is ignored until it lifts.
        if (found == pointers_.end()) continue;

        PointerEvent& pointer = found->second;
        // Must come first, because Press, Drag and Release all read the position and hit that it
        // stores.
        Track(pointer, touch.position);
        if (touch.phase == TouchPhase::Began) Press(pointer);
        if (touch.phase == TouchPhase::Moved) Drag(pointer);
        if (touch.IsOver()) Release(pointer, touch.phase == TouchPhase::Ended);
    }
    // A touch that ended is still listed this frame, so its record stays until the next call and
    // IsOverObject can still answer in the frame of the release.
    std::erase_if(pointers_, [](const auto& entry) {
        return std::ranges::count(Input::Touches(), entry.first, &Touch::fingerId) == 0;
    });

    if (Input::Wheel() == 0) return;
    // The wheel may turn with no finger down, so it gets an event and a raycast of its own.
    PointerEvent wheel{.position = Input::PointerPosition(), .scroll = Input::Wheel()};
    if (const auto hits = EventSystem::RaycastAll(wheel.position); !hits.empty()) wheel.currentHit = hits.front();
    EventSystem::Send(TakerOf(wheel.currentHit.object, Kind::Scroll), Kind::Scroll, wheel);
}

bool InputModule::IsOverObject(int fingerId) const {
    const auto found = pointers_.find(fingerId);
    return found != pointers_.end() && found->second.currentHit.object;
}

void InputModule::Track(PointerEvent& pointer, Vec2 position) {
    pointer.delta = position - std::exchange(pointer.position, position);
    const std::vector<PointerHit> hits = EventSystem::RaycastAll(position);
    pointer.currentHit = hits.empty() ? PointerHit{} : hits.front();
    Hover(pointer, pointer.currentHit.object.Get());
}

// Every object from the one hit up to its root counts as being under the pointer.
void InputModule::Hover(PointerEvent& pointer, SceneObject* now) {
    // Ancestors common to both objects hear nothing. Going from root/panel/icon to root/button
    // sends Exit to icon and panel, then Enter to button, and root is left alone.
    SceneObject* before = std::exchange(pointer.enterObject, now).Get();
    for (SceneObject* left = before; left && !(now && now->IsWithin(*left)); left = left->Parent()) {
        EventSystem::Send(left, Kind::Exit, pointer);
    }
    for (SceneObject* entered = now; entered && !(before && before->IsWithin(*entered)); entered = entered->Parent()) {
        EventSystem::Send(entered, Kind::Enter, pointer);
    }
}

void InputModule::Press(PointerEvent& pointer) {
    const Handle<SceneObject> hit = pointer.currentHit.object;
    pointer.pressPosition = pointer.position;
    pointer.rawPressObject = hit;
    pointer.pressObject = PressTakerOf(hit);
    // Sought apart from the press taker, so that a button can take the press while the list around
    // it takes the drag.
    pointer.dragObject = TakerOf(hit, Kind::Drag);

    // Measured from press to press and counted across fingers, so a third quick press gives 3.
    // Unscaled time keeps this independent of the game's time scale.
    const bool isRepeat =
        pointer.pressObject == lastPressed_ && Clock::UnscaledTime() - lastPressTime_ < kDoubleClickSeconds;
    pointer.clickCount = clickCount_ = isRepeat ? clickCount_ + 1 : 1;
    lastPressed_ = pointer.pressObject;
    lastPressTime_ = Clock::UnscaledTime();

    // Pressing where nothing wants Select passes null and clears the selection. As this comes
    // before Down, a Down handler that selects something else has the last word.
    if (EventSystem* system = EventSystem::Current()) system->Select(TakerOf(hit, Kind::Select));
    EventSystem::Send(pointer.pressObject.Get(), Kind::Down, pointer);
    EventSystem::Send(pointer.dragObject.Get(), Kind::PotentialDrag, pointer);
}

void InputModule::Drag(PointerEvent& pointer) const {
    if (!pointer.dragObject) return;
    if (!pointer.isDragging) {
        // Measured from the press, not from the last frame: two moves of 6 pixels in one direction
        // begin the drag on the second, at 12. That frame sends both BeginDrag and Drag, and
        // coming back nearer does not end it.
        if (glm::distance(pointer.position, pointer.pressPosition) < dragThreshold) return;
        pointer.isDragging = true;
        EventSystem::Send(pointer.dragObject.Get(), Kind::BeginDrag, pointer);
    }
    EventSystem::Send(pointer.dragObject.Get(), Kind::Drag, pointer);
}

void InputModule::Release(PointerEvent& pointer, bool canClick) {
    if (!canClick) {  // A cancelled touch lifts over nothing, so that no release handler takes it for a tap.
        pointer.currentHit = {};
        Hover(pointer, nullptr);
    }
    // Up goes to whatever took the press, even when the pointer has since left it.
    EventSystem::Send(pointer.pressObject.Get(), Kind::Up, pointer);
    // A drag ends in Drop and EndDrag, never in a click. Otherwise the click needs the same press
    // taker under the pointer, so sliding between two children of one button still counts. After a
    // cancel the hit is empty, so Drop reaches nothing but EndDrag is still sent.
    if (pointer.isDragging) {
        EventSystem::Send(TakerOf(pointer.currentHit.object, Kind::Drop), Kind::Drop, pointer);
        EventSystem::Send(pointer.dragObject.Get(), Kind::EndDrag, pointer);
    } else if (pointer.pressObject == PressTakerOf(pointer.currentHit.object)) {
        EventSystem::Send(pointer.pressObject.Get(), Kind::Click, pointer);
    }
    // The finger is gone, so whatever it was over gets its Exit, after Up and Click. A cancel has
    // already done this, and then nothing is sent.
    Hover(pointer, nullptr);
}

EventSystem* EventSystem::Current() {
    return Running().empty() ? nullptr : Running().front();
}

std::vector<PointerHit> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<PointerHit> hits;
    for (Raycaster* raycaster : Raycaster::Running()) raycaster->Cast(screenPoint, hits);
    // Camera depth outranks distance: a hit 50 away at depth 1 comes before one 2 away at depth 0.
    // Equal hits keep the order of the raycasters.
    std::ranges::stable_sort(hits, {}, [](const PointerHit& hit) { return std::pair(-hit.cameraDepth, hit.distance); });
    return hits;
}

bool EventSystem::Send(SceneObject* object, PointerEventKind kind, const PointerEvent& event) {
    if (!object) return false;
    const auto handlers = HandlersOf(*object, kind);
    for (const Handle<PointerHandler>& handler : handlers) {
        // Handlers are caught one by one, so one that throws does not keep the event from the
        // rest. The result tells whether any wanted it, not whether they succeeded.
        if (handler) CatchAndLog([&] { handler->OnPointerEvent(kind, event); });
    }
    return !handlers.empty();
}

bool EventSystem::IsPointerOverObject(int fingerId) const {
    const InputModule* module = Object().GetComponent<InputModule>();
    return module && module->IsOverObject(fingerId);
}

SceneObject* EventSystem::Selected() const {
    return selected_.Get();
}

void EventSystem::Select(SceneObject* object) {
    if (selected_ == object) return;
    // The swap comes before both events, so a handler that reads Selected gets the new object, and
    // one that selects it again returns at once.
    Send(std::exchange(selected_, object).Get(), Kind::Deselect, {});
    Send(object, Kind::Select, {});
}

void EventSystem::Update() {
    if (Current() != this) return;
    // Selected is read again for each event, because a handler may change it. The module runs
    // last, so Return goes to the selection as it stood before this frame's presses.
    Send(Selected(), Kind::UpdateSelected, {});
    if (Input::WasKeyPressed(Key::Return)) Send(Selected(), Kind::Submit, {});
    if (auto* module = Object().GetComponent<InputModule>(); module && module->IsRunning()) module->Process();
}

}  // namespace Runtime
