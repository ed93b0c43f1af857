// The behaviour of the small displays that float over the market, and of a few markers on its models.
#pragma once

#include "framework/core/timers/Timer.h"
#include "game/economy/PointData.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {
class AssetLoader;
}

namespace GamePlay {

class GpWorld;

class ProgressHudBehaviour final : public Component {
public:
    void OnCreate() override;

    // The bar fills over `time` seconds, then `endFunc` runs.
    void PlayGreen(Vec3 pos, float time, Action endFunc) { Play(greenRenderer, pos, time, std::move(endFunc)); }
    void PlayRed(Vec3 pos, float time, Action endFunc) { Play(redRenderer, pos, time, std::move(endFunc)); }
    void ResetState();

private:
    void Play(Handle<SpriteRenderer> bar, Vec3 pos, float time, Action endFunc);

    Handle<SpriteRenderer> greenRenderer, redRenderer;
};

// A bubble with the dishes that a shopper misses.
class NeedShopHudBehaviour final : public Component {
public:
    static constexpr float MaxHeight = 90;  // Of an icon, in pixels.

    void OnCreate() override;

    void Play(AssetLoader& loader, int cookId) { Play(loader, std::vector{cookId}); }
    void Play(AssetLoader& loader, const std::vector<int>& cookIds);

private:
    Handle<SpriteRenderer> bgRenderer;
    Handle<SceneObject> itemTemplate;
};

struct OrderLine {
    int cookId = 0;
    int cookLv = 0;
    int cookCount = 0;
};

// An order's dishes, green while the merge area holds them all and red otherwise.
class OrderHudBehaviour final : public Component {
public:
    static constexpr char CanText[] = "Order completion";
    static constexpr char CantText[] = "Lack of goods";
    static constexpr Color CanColor{0, 0.6792453f, 0.1563343f, 1};
    static constexpr Color CantColor{0.9607844f, 0.3254902f, 0.3215686f, 1};
    static constexpr float MaxBagSizeHeight = 4.1f;
    static constexpr float MaxHeight = 106;  // Of an icon, in pixels.

    void OnCreate() override;
    void OnDestroy() override { Release(); }

    void Play(AssetLoader& assets, std::vector<OrderLine> order);
    void SetClickEvent(Action handler);
    void Release() { DisposeTimer(timer); }

private:
    void CheckState();
    void ShowState(const char* title, Color color, const std::string& colorName);

    Handle<SpriteRenderer> bgRenderer, redDotRenderer;
    Handle<SceneObject> itemRoot, itemTemplate, itemTextTemplate;
    Handle<TextRenderer> titleText;

    Handle<AssetLoader> loader;
    std::vector<OrderLine> lines_;
    std::optional<bool> currState;  // Whether the order is complete.
    TimerHandle timer;
};

// Shows its object's first child while the game runs faster than normal.
class AddSpeedEffectBehaviour final : public Component {
public:
    void OnStart() override;
    void Update() override;

private:
    bool isShow = false;
    Handle<SceneObject> effect;
};

// Keeps its object's animator at one pace whatever the game's speed.
class AnimatorUnscaledTimeBehaviour final : public Component {
public:
    void OnStart() override;
};

// Tells the main screen when its object comes into view and when it leaves.
class BuffStateInformBehaviour final : public VisibilityWatcher {
public:
    void Init(GpWorld& owner, LogicHelp::E_WorldPos kind);
    void NoticeMsg(bool visible);

private:
    void OnVisibilityChanged(bool visible) override { NoticeMsg(visible); }

    std::shared_ptr<PointData> pointData;
    Handle<GpWorld> world;
};

}  // namespace GamePlay
