/*
 * Fits a model out as a person, with its head point, speed effect and animator, and owns the
 * states that its machine runs.
 */
#include "game/world/Person.h"

#include "framework/core/LogUtil.h"
#include "game/world/EffectSystem.h"

namespace GamePlay {
namespace {

constexpr char kHeadNode[] = "BoneTop_end";

}  // namespace

void Person::Dress(SceneObject& model, SceneObject& parent, const std::string& speedEffect) {
    go = model;
    model.SetParent(&parent, false);
    model.SetLayerRecursively(GpDef::LightLayerMask);
    GpUtil::OptimizeMeshRenderer(model);

    headTf = model.FindDescendant(kHeadNode);
    // Only logged: the person stays usable, as `Head` then falls back on the model.
    if (!headTf) {
        LogUtil::LogErrorFormat("[{1}]人物地编错误: {0} 没有头顶节点", kHeadNode, ShortTypeName(typeid(*this)));
    }
    // A pooled model keeps the one it was given.
    if (!model.Find(speedEffect + "(Clone)")) {
        SceneObject& effect = world.Instantiate("Prefab/GamePlay/" + speedEffect);
        effect.SetParent(&model, false);
        effect.GetOrAddComponent<AddSpeedEffectBehaviour>();
    }
    animator = model.GetOrAddComponent<Animator>();
    animator->SetRootMotion(false);
}

void Person::AddState(std::unique_ptr<PersonState> state) {
    // The machine gets a bare pointer while `states_` keeps the ownership. The state itself stays
    // in place when the vector grows, so the pointer remains valid.
    stateMachine.RegistState(states_.emplace_back(std::move(state)).get());
}

void Person::Dispose() {
    for (const auto& state : states_) state->Dispose();
    WorldPart::Dispose();
}

}  // namespace GamePlay
