// Plays particle effects, in the world or among the widgets, and recycles them. Times are unscaled seconds.
#pragma once

#include <array>

#include "framework/core/ObjectPool.h"
#include "framework/core/managers/Singleton.h"
#include "runtime/widgets/Container.h"
#include "runtime/widgets/Pieces.h"

namespace Runtime {
class ParticleEmitter;
class SortingGroup;
}  // namespace Runtime

namespace ProjectApp {

// Each is the resource "Effect/" + its name.
enum class E_EffectType {
    Eff_Mix,
    eff_junctionBoomInUI,
    Eff_Withdrawal,
    Eff_CashIncrease,
    Eff_FireworkBlueCluster,
    Eff_FireworkRedCluster,
    Eff_FireworkYellowCluster,
    Eff_EXPUpTrail,
    Eff_EXPSpark,
    Eff_GemIncrease,
    Eff_DigSpacks,
    Eff_UserLevelUp,
};

// One loaded effect.
struct Effect {
    // Loads it, unless its object exists. A missing resource gives an object that shows nothing.
    void Init(const std::string& assetPath);

    std::string path;
    Handle<SceneObject> object;
    std::vector<Handle<ParticleEmitter>> particleList;
    Handle<SortingGroup> group;
    float duration = 0;  // Of its longest emitter.
};

class EffectMgr : public Singleton<EffectMgr> {
public:
    EffectMgr();

    void ShowEffect(E_EffectType type, Vec3 worldPosition);

    // In a holder of the caller's. A looping effect stays until the caller takes it down.
    void ShowUIEffect(E_EffectType type, Graph& holder, bool isLooping = false);
    void ShowUIEffectWithTime(E_EffectType type, Graph& holder, float time);

    // At a point of the parent.
    void ShowUIEffect(E_EffectType type, Container& parent, Vec2 position, float extraDuration = 0);
    void ShowUIEffectWithTime(E_EffectType type, Container& parent, Vec2 position, float duration);
    void ShowTweenEffect(E_EffectType type, Container& parent, Vec2 start, Vec2 target, float time,
                         Action onFinish = {});

private:
    static constexpr size_t kKinds = static_cast<size_t>(E_EffectType::Eff_UserLevelUp) + 1;

    // An effect that is out of its pool.
    struct Showing {
        E_EffectType type;
        std::shared_ptr<Effect> effect;
        Handle<Graph> holder;
        bool isHolderPooled = false;
    };

    Showing Take(E_EffectType type);
    Showing ShowIn(E_EffectType type, Graph& holder);
    Showing ShowAt(E_EffectType type, Container& parent, Vec2 position);
    void EndAfter(float seconds, const Showing& showing);
    void End(const Showing& showing);
    SceneObject& IdleRoot();

    std::array<ObjectPool<Effect>, kKinds> poolDic;
    std::vector<WidgetPtr<Graph>> holderPool;
    Handle<SceneObject> effectTrans;
};

}  // namespace ProjectApp
