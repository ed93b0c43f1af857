/*
 * Borrows effect and display objects from the world's pool, sets them up at a position, and
 * arranges their way back. Every pooled object comes in through Take and goes out through
 * OnPoolRelease, under the same path constant both times. Some go back on a timer or at the end of
 * a tween, some when their display calls the action it was given, and the rest when the caller
 * releases them. The buff tips stand apart: they are instantiated and destroyed, and never touch
 * the pool.
 */
#include "game/world/EffectSystem.h"

#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/MathUtil.h"
#include "framework/utils/UnitConvertUtil.h"
#include "game/data/StaticSettings.h"
#include "game/world/GpWorld.h"
#include "runtime/base/Format.h"
#include "runtime/render/Model.h"

namespace GamePlay {
namespace {

constexpr char kLevelUp[] = "Effect/Eff_CounterLvUp";
constexpr char kCash[] = "Effect/Eff_Cash_01";
constexpr char kGems[] = "Effect/Eff_Gem_01";
constexpr char kSpeedUp[] = "Effect/Eff_SpeedUp";
constexpr char kConfetti[] = "Effect/Eff_BillboardConfetti";
constexpr char kProgressHud[] = "Prefab/GamePlay/ProgressHud";
constexpr char kNeedShopHud[] = "Prefab/GamePlay/NeedShopHud";
constexpr char kOrderHud[] = "Prefab/GamePlay/OrderHud";
constexpr char kText[] = "Prefab/GamePlay/Text3D";
constexpr char kEmoji[] = "Prefab/GamePlay/Emoji";
constexpr char kBuffTipsHud[] = "Prefab/GamePlay/BuffTipsHud";

const Vec3 kAbove{0, 0.65f, 0};
const Vec3 kEmojiOffset{-0.2f, 1.15f, 0};

// The sprites of a set are numbered from 1 to count, so count must match what the atlas holds
// under that name.
struct EmojiSet {
    const char* name;
    int count;
    float chance;
    float seconds;
};

// A type that is neither Move nor QueueUp gets the anger set, so a new EmojiType needs its own
// line here.
EmojiSet EmojiSetOf(EmojiType type) {
    using Settings = CommonVOStatic;
    if (type == EmojiType::Move) return {"move", 8, Settings::EmojiMoveProb, Settings::EmojiMoveTime};
    if (type == EmojiType::QueueUp) return {"queueUp", 6, Settings::EmojiQueueUpProb, Settings::EmojiQueueUpTime};
    return {"angerExit", 5, Settings::EmojiAngerExitProb, Settings::EmojiAngerExitTime};
}

// Turns both a missing child and a missing component into one exception that names the prefab's
// object, so callers can use the result without a check.
template <class T>
T& PartAt(const SceneObject& root, const SceneObject* part) {
    T* component = part ? part->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error(root.Name() + " lacks its " + ShortTypeName(typeid(T)));
    return *component;
}

}  // namespace

// Ties these behaviours to the names that models use for them, which has to happen before a model
// carrying one is loaded.
void EffectSystem::Init() {
    RegisterModelComponent<AddSpeedEffectBehaviour>("AddSpeedEffectBehaviour");
    RegisterModelComponent<AnimatorUnscaledTimeBehaviour>("AnimatorUnscaledTimeBehaviour");
}

// A pooled object still has the scale, text and tweens of its last use. Only parent and position
// are set here, so each caller must reset whatever else it changes.
SceneObject& EffectSystem::Take(const char* path, Vec3 pos) {
    SceneObject& object = world.TakeFromPool(path);
    object.SetParent(world.effectRoot.Get(), false);
    object.SetPosition(pos);
    return object;
}

// Holds the object by handle, so if it is destroyed before the action runs, OnPoolRelease finds
// null and does nothing. The path is kept as a bare pointer and must outlive the action, as the
// constants above do.
Action EffectSystem::Releaser(const char* path, SceneObject& object) {
    return {this, [this, path, taken = Handle<SceneObject>(object)] { OnPoolRelease(path, taken); }};
}

// Nothing cancels this timer. An object taken here must not be released by hand as well, or the
// timer could hand it back a second time, perhaps while somebody else is using it.
SceneObject& EffectSystem::TakeFor(float seconds, const char* path, Vec3 pos) {
    SceneObject& object = Take(path, pos);
    TimerUtil::GamePlaySimpleTimer().AddTimer(seconds, Releaser(path, object));
    return object;
}

// The path must be the one the object was taken with, since it tells the pool where the object
// belongs.
void EffectSystem::OnPoolRelease(const std::string& path, Handle<SceneObject> object) {
    if (object) world.pool.Release(path, object.Get());
}

void EffectSystem::PlayCounterLevelUp(Vec3 pos) {
    TakeFor(5, kLevelUp, pos + kAbove);
}

// No timer is started here: the display receives its releaser together with the time.
// GetOrAddComponent lets a reused object keep the behaviour it gained on its first use.
ProgressHudBehaviour& EffectSystem::PlayGreenProgress(Vec3 pos, float time) {
    auto& hud = Take(kProgressHud, pos).GetOrAddComponent<ProgressHudBehaviour>();
    hud.Object().SetLocalScale(Vec3(2));
    hud.PlayGreen(pos + kAbove, time, Releaser(kProgressHud, hud.Object()));
    return hud;
}

ProgressHudBehaviour& EffectSystem::PlayRedProgress(Vec3 pos, float time) {
    auto& hud = Take(kProgressHud, pos).GetOrAddComponent<ProgressHudBehaviour>();
    hud.PlayRed(pos + kAbove, time, Releaser(kProgressHud, hud.Object()));
    return hud;
}

// Wraps the dish in a manifest of one and leaves the work to the overload below.
NeedShopHudBehaviour& EffectSystem::PlayNeedShopHud(Vec3 pos, float patienceTime, int cookId) {
    OrderedMap<int, int> oneDish;
    oneDish[cookId] = 1;
    return PlayNeedShopHud(pos, patienceTime, oneDish);
}

// The display shows which dishes are wanted, not how many: the counts are dropped, so {3: 2, 5: 1}
// is shown as 3 and 5. It goes back to the pool after patienceTime, whether or not the shopper has
// been served by then.
NeedShopHudBehaviour& EffectSystem::PlayNeedShopHud(Vec3 pos, float patienceTime,
                                                    const OrderedMap<int, int>& needShopManifest) {
    std::vector<int> cookIds;
    for (const auto& [cookId, count] : needShopManifest) cookIds.push_back(cookId);
    auto& hud = TakeFor(patienceTime, kNeedShopHud, pos + kAbove).GetOrAddComponent<NeedShopHudBehaviour>();
    hud.Play(world.loader, cookIds);
    return hud;
}

void EffectSystem::PlayCheckoutEffect(double amount, Vec3 pos) {
    PlayNumber(kCash, UnitConvertUtil::ConvertFloatUnitStr(amount, 1), GreenColor, pos);
}

void EffectSystem::PlayCheckoutDiamondEffect(double amount, Vec3 pos) {
    PlayNumber(kGems, UnitConvertUtil::ConvertIntUnitStr(amount), PinkColor, pos);
}

// Plays two pooled objects with separate lives: the burst goes back after 2.5 seconds of game
// time, the number as soon as it has finished rising.
void EffectSystem::PlayNumber(const char* effectPath, std::string text, Color color, Vec3 pos) {
    pos.y += 0.85f;
    TakeFor(2.5f, effectPath, pos);

    SceneObject& number = Take(kText, pos);
    auto& label = PartAt<TextRenderer>(number, number.Child(0));
    label.text = std::move(text);
    label.color = color;
    Tween::KillOf(label);  // The fade of its last use outlasts the rise.
    // The rise ends after 1 second and the fade after 1.2, so the fade can run for 0.2 seconds on
    // a text that is already back in the pool. Naming the label as target is what lets KillOf find
    // it on the next use.
    Tween::Value(1.f, 0.f, 1.2f, {&label, [&label](float alpha) { label.color.a = alpha; }}).SetTarget(label);
    Tween::Move(number, pos + kUp, 1).OnComplete(Releaser(kText, number));
}

void EffectSystem::PlayEmoji(EmojiType type, SceneObject& target) {
    const EmojiSet set = EmojiSetOf(type);
    // Drawn before anything is taken, so a miss costs the pool nothing.
    if (!MathUtil::RandomPercent(set.chance)) return;

    SceneObject& emoji = Take(kEmoji, target.Position() + kEmojiOffset);
    // The last use may have ended at scale 0, which is how the follower below hides an emoji.
    emoji.SetLocalScale(Vec3(1));
    // For Move this picks one of Atlas/Hud/move_1 to Atlas/Hud/move_8, both ends included.
    PartAt<SpriteRenderer>(emoji, emoji.Find("Bg/Img")).sprite = world.loader.SyncLoadSprite(
        Format("Atlas/Hud/{0}_{1}", set.name, MathUtil::RandomRangeIncludeEnd(1, set.count)));

    // When the wearer is gone or inactive the emoji is shrunk to nothing rather than released, so
    // the end of the tween stays the one place that returns it. Once hidden, it stays hidden until
    // its next use.
    const auto follow = [&emoji, wearer = Handle<SceneObject>(target)] {
        if (wearer && wearer->IsActiveInScene()) {
            emoji.SetPosition(wearer->Position() + kEmojiOffset);
        } else {
            emoji.SetLocalScale(Vec3(0));
        }
    };
    // The tween's value is unused; it serves as a clock that runs the follower for set.seconds and
    // then releases the emoji.
    Tween::Value(0.f, 1.f, set.seconds, {&emoji, follow}).OnComplete(Releaser(kEmoji, emoji));
}

OrderHudBehaviour& EffectSystem::PlayOrderHud(Vec3 pos, std::vector<OrderLine> order, Action onClick) {
    auto& hud = Take(kOrderHud, pos + Vec3(-2, 1.1f, -1)).GetOrAddComponent<OrderHudBehaviour>();
    hud.Play(world.loader, std::move(order));
    hud.SetClickEvent(std::move(onClick));
    return hud;
}

// The display ends its own use first, while it still owns the object; after the pool has it,
// another caller may take it.
void EffectSystem::ReleaseOrderHud(Handle<OrderHudBehaviour> hud) {
    if (!hud) return;
    hud->Release();
    OnPoolRelease(kOrderHud, hud->Object());
}

SceneObject& EffectSystem::PlayGetQuickBuff(Vec3 pos) {
    return Take(kSpeedUp, pos);
}

void EffectSystem::ReleaseQuickBuff(Handle<SceneObject> effect) {
    OnPoolRelease(kSpeedUp, effect);
}

SceneObject& EffectSystem::PlayFireworks(Vec3 pos) {
    return Take(kConfetti, pos + Vec3(0, 2, 0));
}

void EffectSystem::ReleaseFireworks(Handle<SceneObject> effect) {
    OnPoolRelease(kConfetti, effect);
}

// Comes fresh from the loader each time, so it must go to ReleaseBuffTipsHud and not to
// OnPoolRelease.
SceneObject& EffectSystem::PlayBuffTipsHud(Vec3 pos) {
    SceneObject& hud = world.Instantiate(kBuffTipsHud);
    hud.SetParent(world.effectRoot.Get(), false);
    hud.SetPosition(pos + Vec3(0, 0.66f, 0));
    hud.SetLocalScale(Vec3(2));
    return hud;
}

void EffectSystem::ReleaseBuffTipsHud(Handle<SceneObject> hud) {
    if (hud) hud->Destroy();
}

}  // namespace GamePlay
