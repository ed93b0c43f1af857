// Switches for a camera's raycasters, and questions about what lies under the pointer.
#pragma once

#include <vector>

#include "framework/Corvel.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {

struct EventUtil {
    // Each adds the raycaster when the camera has none.
    static Physics2DRaycaster& Get2DRaycaster(Camera& camera) { return On<Physics2DRaycaster>(camera); }
    static PhysicsRaycaster& Get3DRaycaster(Camera& camera) { return On<PhysicsRaycaster>(camera); }
    static GraphicRaycaster& GetUIRaycaster(Camera& camera) { return On<GraphicRaycaster>(camera); }
    static void Set2DRaycasterEnabled(Camera& camera, bool enabled) { Get2DRaycaster(camera).SetEnabled(enabled); }
    static void Set3DRaycasterEnabled(Camera& camera, bool enabled) { Get3DRaycaster(camera).SetEnabled(enabled); }
    static void SetUIRaycasterEnabled(Camera& camera, bool enabled) { GetUIRaycaster(camera).SetEnabled(enabled); }

    // To that object alone, not to its parents.
    static void ExecuteClickEvent(SceneObject& object) { EventSystem::Send(&object, PointerEventKind::Click, {}); }

    // Topmost first; the origin is the bottom left.
    static std::vector<PointerHit> GetPosRaycastResults(float x, float y) { return EventSystem::RaycastAll({x, y}); }

    // These three look under the first touch, and find nothing while no touch is down.
    static SceneObject* GetTopRaycastResult() {
        if (Input::Touches().empty()) return nullptr;
        const std::vector<PointerHit> hits = EventSystem::RaycastAll(Input::Touches().front().position);
        return hits.empty() ? nullptr : hits.front().object.Get();
    }
    static bool HasRaycastResult() { return GetTopRaycastResult() != nullptr; }
    static bool IsPointerOnEventObj() {
        const EventSystem* events = EventSystem::Current();
        return events && !Input::Touches().empty() && events->IsPointerOverObject(Input::Touches().front().fingerId);
    }

private:
    template <class Kind>
    static Kind& On(Camera& camera) {
        return camera.Object().GetOrAddComponent<Kind>();
    }
};

}  // namespace Corvel
