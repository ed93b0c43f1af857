// Turns touches into events on the scene objects under them.
#pragma once

#include <map>
#include <vector>

#include "runtime/input/Input.h"
#include "runtime/scene/Roster.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

struct PointerHit {
    Handle<SceneObject> object;
    Vec3 point{};
    float distance = 0;
    float cameraDepth = 0;
};

struct PointerEvent {
    int fingerId = Input::kMouseFinger;
    Vec2 position{};  // Origin bottom left.
    Vec2 pressPosition{};
    Vec2 delta{};
    float scroll = 0;
    int clickCount = 0;
    bool isDragging = false;
    PointerHit currentHit;               // What lies under the pointer now.
    Handle<SceneObject> rawPressObject;  // What lay under it at the press,
    Handle<SceneObject> pressObject;     // and that object, or the ancestor of it, that took the press.
    Handle<SceneObject> enterObject;     // The object under the pointer now.
    Handle<SceneObject> dragObject;
};

enum class PointerEventKind {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    PotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    Select,
    Deselect,
    UpdateSelected,
    Submit,
};

// A component that hears pointer events. An event goes to the nearest object, from the one hit upwards, that wants it.
class PointerHandler : public Component {
public:
    virtual bool Wants(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) = 0;
};

// On a camera's object: lets the pointer reach what that camera shows.
class Raycaster : public Enlisted<Raycaster> {
public:
    virtual void Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) = 0;
};

class PhysicsRaycaster : public Raycaster {
public:
    void Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) override;
};

class Physics2DRaycaster : public Raycaster {
public:
    void Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) override;
};

// Hits sprites and 3D text by their bounds, with no collider.
class GraphicRaycaster : public Raycaster {
public:
    void Cast(Vec2 screenPoint, std::vector<PointerHit>& hits) override;
};

// Follows each finger and sends its events. Widgets see the same touches, and hide none from it.
class InputModule : public Component {
public:
    float dragThreshold = 10;  // Pixels.

    void Process();
    bool IsOverObject(int fingerId) const;

private:
    static void Track(PointerEvent& pointer, Vec2 position);
    static void Hover(PointerEvent& pointer, SceneObject* now);
    void Press(PointerEvent& pointer);
    void Drag(PointerEvent& pointer) const;
    static void Release(PointerEvent& pointer, bool canClick);

    std::map<int, PointerEvent> pointers_;
    Handle<SceneObject> lastPressed_;
    double lastPressTime_ = 0;
    int clickCount_ = 0;
};

// While enabled, drives the InputModule on its object once a frame, before any late update.
class EventSystem : public Enlisted<EventSystem> {
public:
    static EventSystem* Current();

    // Everything under a screen point, topmost first.
    static std::vector<PointerHit> RaycastAll(Vec2 screenPoint);
    // Delivers to this object alone; false when nothing on it wants the event.
    static bool Send(SceneObject* object, PointerEventKind kind, const PointerEvent& event);

    bool IsPointerOverObject(int fingerId) const;
    SceneObject* Selected() const;
    void Select(SceneObject* object);

    void Update() override;

private:
    Handle<SceneObject> selected_;
};

}  // namespace Runtime
