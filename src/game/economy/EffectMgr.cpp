/*
 * Keeps one pool of loaded effects for each kind and lends an effect out for a single showing. A
 * world showing is placed directly, while a widget showing goes into a Graph holder, either the
 * caller's or one from a second pool. The record of effect, holder and kind then travels by value
 * into a delayed call or a tween, which ends the showing and hands back what was borrowed. A
 * looping showing gets no such call.
 */
#include "game/economy/EffectMgr.h"

#include "framework/engine/ResMgr.h"
#include "game/economy/LogicHelp.h"
#include "runtime/render/Particles.h"

namespace ProjectApp {
namespace {

constexpr char kPrePath[] = "Effect/";
// In the order of E_EffectType, whose value picks both the name and the pool. The assertion in the
// constructor compares only the counts, so two swapped names would still compile and show the
// wrong effects.
constexpr std::array kNames = {
    "Eff_Mix",
    "eff_junctionBoomInUI",
    "Eff_Withdrawal",
    "Eff_CashIncrease",
    "Eff_FireworkBlueCluster",
    "Eff_FireworkRedCluster",
    "Eff_FireworkYellowCluster",
    "Eff_EXPUpTrail",
    "Eff_EXPSpark",
    "Eff_GemIncrease",
    "Eff_DigSpacks",
    "Eff_UserLevelUp",
};
constexpr int kSortingOrder = 100;
constexpr float kScaleInUI = 100;
constexpr float kHolderSize = 100;

}  // namespace

// An effect that still has its object returns at once, so reuse costs no load. After a load the
// emitters and duration are gathered afresh; emitters of 1 and 2.5 seconds give 2.5, and none
// gives 0.
void Effect::Init(const std::string& assetPath) {
    if (object) return;
    path = assetPath;
    object = ResMgr::Instance().SyncLoadSceneObject(path);
    if (!object) object = SceneObject::Create(path);

    particleList.clear();
    duration = 0;
    for (ParticleEmitter* emitter : object->GetComponentsInChildren<ParticleEmitter>(true)) {
        particleList.emplace_back(emitter);
        duration = std::max(duration, emitter->Duration());
    }
    group = object->GetOrAddComponent<SortingGroup>();
    group->sortingOrder = kSortingOrder;
}

EffectMgr::EffectMgr() {
    static_assert(kNames.size() == kKinds);
    const auto park = [this](Effect& effect) {
        // Idle effects hang under a root of their own, so the closing of a window that once showed
        // them does not destroy them.
        effect.object->SetActive(false);
        effect.object->SetParent(&IdleRoot(), false);
    };
    for (size_t kind = 0; kind < kKinds; ++kind) {
        const auto wake = [path = std::string(kPrePath) + kNames[kind]](Effect& effect) {
            effect.Init(path);
            effect.object->SetActive(true);
        };
        poolDic[kind] = ObjectPool<Effect>(wake, park);
    }
}

void EffectMgr::ShowEffect(E_EffectType type, Vec3 worldPosition) {
    const Showing showing = Take(type);
    Effect& effect = *showing.effect;
    // A tween showing switches the group off, and parking does not switch it on again.
    effect.group->SetEnabled(true);
    effect.object->SetLocalScale(Vec3(1));  // It may last have been shown among the widgets.
    effect.object->SetPosition(worldPosition);
    EndAfter(effect.duration, showing);
}

void EffectMgr::ShowUIEffect(E_EffectType type, Graph& holder, bool isLooping) {
    const Showing showing = ShowIn(type, holder);
    if (!isLooping) EndAfter(showing.effect->duration, showing);
}

void EffectMgr::ShowUIEffectWithTime(E_EffectType type, Graph& holder, float time) {
    EndAfter(time, ShowIn(type, holder));
}

// The extra time is added to the longest emitter's: 1.5 seconds with 0.5 extra ends after 2.
void EffectMgr::ShowUIEffect(E_EffectType type, Container& parent, Vec2 position, float extraDuration) {
    const Showing showing = ShowAt(type, parent, position);
    EndAfter(showing.effect->duration + extraDuration, showing);
}

void EffectMgr::ShowUIEffectWithTime(E_EffectType type, Container& parent, Vec2 position, float duration) {
    EndAfter(duration, ShowAt(type, parent, position));
}

// Arrival ends this showing, not the effect's own duration. The effect is given back before the
// callback runs, so the callback can already show the same kind again.
void EffectMgr::ShowTweenEffect(E_EffectType type, Container& parent, Vec2 start, Vec2 target, float time,
                                Action onFinish) {
    const Showing showing = ShowAt(type, parent, start);
    showing.effect->group->SetEnabled(false);

    const auto move = [holder = showing.holder](Vec2 point) {
        // The holder can go with its window while the tween is still running.
        if (holder) holder->SetPosition(point);
    };
    const auto arrive = [=, this] {
        End(showing);
        onFinish();
    };
    LogicHelp::DelayCall(0, {this, [=, this] { Tween::Value(start, target, time, move).OnComplete({this, arrive}); }});
}

EffectMgr::Showing EffectMgr::Take(E_EffectType type) {
    return {type, poolDic.at(static_cast<size_t>(type)).Get()};
}

EffectMgr::Showing EffectMgr::ShowIn(E_EffectType type, Graph& holder) {
    Showing showing = Take(type);
    showing.holder = holder;
    // A holder lets go of what it showed, which would then play on in the world.
    if (SceneObject* previous = holder.Object()) previous->SetActive(false);
    holder.SetObject(showing.effect->object.Get());
    showing.effect->object->SetLocalScale(Vec3(kScaleInUI));
    return showing;
}

EffectMgr::Showing EffectMgr::ShowAt(E_EffectType type, Container& parent, Vec2 position) {
    if (holderPool.empty()) holderPool.push_back(MakeWidget<Graph>());
    // The pooled pointer is emptied by the move, so its slot is popped straight after.
    Graph& holder = parent.AddChild(std::move(holderPool.back()));
    holderPool.pop_back();
    holder.SetTouchable(false);
    // Set at each showing, because a holder goes back to the pool with a size of zero.
    holder.SetSize(Vec2(kHolderSize));
    holder.SetPosition(position);

    Showing showing = ShowIn(type, holder);
    showing.isHolderPooled = true;
    return showing;
}

// The copied record shares ownership of the effect, so it outlives the wait even if its object
// does not.
void EffectMgr::EndAfter(float seconds, const Showing& showing) {
    LogicHelp::DelayCall(seconds, {this, [=, this] { End(showing); }});
}

void EffectMgr::End(const Showing& showing) {
    if (!showing.effect->object) return;  // It went with its holder, when their window closed.

    // A caller's holder may have been given another effect meanwhile.
    if (showing.holder && showing.holder->Object() == showing.effect->object.Get()) showing.holder->SetObject(nullptr);
    // Released only after the holder has let go, since parking moves the object to another parent.
    poolDic[static_cast<size_t>(showing.type)].Release(showing.effect);

    if (!showing.isHolderPooled || !showing.holder || showing.holder->IsDisposed()) return;
    showing.holder->SetSize({0, 0});
    if (WidgetPtr<> holder = showing.holder->RemoveFromParent()) holderPool.emplace_back(holder.release()->As<Graph>());
}

// Made again after a restart has destroyed it.
SceneObject& EffectMgr::IdleRoot() {
    if (!effectTrans) effectTrans = SceneObject::Create("EffectTrans");
    return *effectTrans;
}

}  // namespace ProjectApp
