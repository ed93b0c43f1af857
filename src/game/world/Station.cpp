/*
 * Loads a station's model, fits the mesh that takes taps, and keeps the count behind its queue,
 * leaving it to subclasses to show and announce a change.
 */
#include "game/world/Station.h"

#include "game/world/GpWorld.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Renderers.h"

namespace GamePlay {

SceneObject& Station::LoadModel(std::string_view folder, SceneObject& parent) {
    const std::string path = Format("Prefab/{0}/{1}", folder, modelId);
    SceneObject& model = world.Instantiate(path);
    if (go) go->Destroy();
    go = model;
    model.SetParent(&parent, false);
    model.SetLayerRecursively(GpDef::ObstaclesLayerMask);
    GpUtil::OptimizeMeshRenderer(model);

    const auto* renderer = model.GetComponentInChildren<MeshRenderer>();
    SceneObject& body = GpUtil::Require(renderer ? &renderer->Object() : nullptr, "a mesh in " + path);
    boxCollider = body.AddComponent<BoxCollider>();
    GpUtil::OnTap(body, {this, &Station::OnClick});
    return body;
}

void Station::Dispose() {
    if (go) go->Destroy();
    WorldPart::Dispose();
}

Vec3 Station::GetQueueUpPos(int queueId) const {
    // With five places, number 0 gives the first point, 3 the third and 9 the fifth.
    return queueUpPosList.at(std::clamp(queueId, 1, queueUpMaxCount) - 1);
}

int Station::AddQueueUp() {
    ++queueUpCurCount;
    SetUpdateQueueUpValue();
    return queueUpCurCount;
}

void Station::RemoveQueueUp() {
    // Lowered first, so both calls below already see the queue without the one who left.
    --queueUpCurCount;
    AnnounceQueueRemoval();
    SetUpdateQueueUpValue();
}

}  // namespace GamePlay
