// Places the world's short-lived effects and displays, times them on game time, and hands them back to the pool.
#pragma once

#include "game/world/GpUtil.h"
#include "game/world/Huds.h"
#include "runtime/anim/Animator.h"

namespace GamePlay {

namespace AnimDef {
inline constexpr int Idle = Animator::StateHash("Idle");
inline constexpr int ShakeHead = Animator::StateHash("ShakeHead");
}  // namespace AnimDef

enum class EmojiType { Move = 1, QueueUp, AngerExit };

// What is returned goes back to the pool at its end, and must not be used after that. Releasing null does nothing.
class EffectSystem final : public WorldSystem {
public:
    static constexpr Color GreenColor{0, 1, 0.0732095f, 1};
    static constexpr Color PinkColor{0.9921569f, 0.1803922f, 0.8274511f, 1};

    using WorldSystem::WorldSystem;

    void Init() override;

    void PlayCounterLevelUp(Vec3 pos);
    ProgressHudBehaviour& PlayGreenProgress(Vec3 pos, float time);
    ProgressHudBehaviour& PlayRedProgress(Vec3 pos, float time);
    NeedShopHudBehaviour& PlayNeedShopHud(Vec3 pos, float patienceTime, int cookId);
    NeedShopHudBehaviour& PlayNeedShopHud(Vec3 pos, float patienceTime, const OrderedMap<int, int>& needShopManifest);
    void PlayCheckoutEffect(double amount, Vec3 pos);
    void PlayCheckoutDiamondEffect(double amount, Vec3 pos);
    // Only by the chance that its type has. It follows the target, and vanishes with it.
    void PlayEmoji(EmojiType type, SceneObject& target);

    // These stay until they are released.
    OrderHudBehaviour& PlayOrderHud(Vec3 pos, std::vector<OrderLine> order, Action onClick);
    void ReleaseOrderHud(Handle<OrderHudBehaviour> hud);
    SceneObject& PlayGetQuickBuff(Vec3 pos);
    void ReleaseQuickBuff(Handle<SceneObject> effect);
    SceneObject& PlayFireworks(Vec3 pos);
    void ReleaseFireworks(Handle<SceneObject> effect);
    // The mark of an offer. It is not pooled, so it may be given another parent.
    SceneObject& PlayBuffTipsHud(Vec3 pos);
    void ReleaseBuffTipsHud(Handle<SceneObject> hud);

    void OnPoolRelease(const std::string& path, Handle<SceneObject> object);

private:
    SceneObject& Take(const char* path, Vec3 pos);
    Action Releaser(const char* path, SceneObject& object);
    SceneObject& TakeFor(float seconds, const char* path, Vec3 pos);
    void PlayNumber(const char* effectPath, std::string text, Color color, Vec3 pos);
};

}  // namespace GamePlay
