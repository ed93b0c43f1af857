/*
 * Fills and repaints the small sprites that float over the market, and reports to the main screen
 * what is in view. OnCreate finds the parts by name and Play then rebuilds the content, so a
 * display has to be created before it is played. An order's display also starts a looping timer
 * that compares the order with the stock until the object is hidden, released or destroyed. The
 * components at the end react to the game's speed or to visibility and share nothing with the
 * displays.
 */
#include "game/world/Huds.h"

#include "framework/core/timers/TimerUtil.h"
#include "game/world/GpWorld.h"
#include "game/world/OutdoorBuffSystem.h"
#include "runtime/anim/Animator.h"
#include "runtime/base/Format.h"
#include "runtime/render/Physics.h"

namespace GamePlay {
namespace {

constexpr float kItemSpace = 10 / Sprite::kPixelsPerUnit;

// Empty when the template lacks it.
template <class T>
Handle<T> PartOf(const SceneObject& hud, std::string_view name) {
    const SceneObject* part = hud.FindDescendant(name);
    return part ? part->GetComponentInChildren<T>(true) : nullptr;
}

int ProgressId() {
    return Shader::PropertyId("_Progress");
}

// The old copies go at once, so they are no longer under the parent when new ones are added.
void DestroyChildren(const SceneObject& parent) {
    for (SceneObject* child : parent.Children()) child->DestroyNow();
}

SceneObject& ShowCopy(const SceneObject& original, SceneObject& parent, Vec3 position) {
    SceneObject& copy = original.Clone(&parent);
    copy.SetActive(true);
    copy.SetLocalPosition(position);
    return copy;
}

// Lays out icons from left to right, each shrunk to a height limit.
class IconRow {
public:
    IconRow(const SceneObject& itemTemplate, SceneObject& parent, Vec3 start, float maxPixelHeight)
        : template_(itemTemplate), parent_(parent), next_(start), maxPixelHeight_(maxPixelHeight) {}

    SceneObject& Add(const std::shared_ptr<Sprite>& sprite) {
        // Only shrinks: with a limit of 90, an icon 180 pixels high gets 0.5 and one of 60 stays
        // at 1. Without a sprite the icon has no width, but the gap after it is still added.
        const float scale = sprite ? std::min(maxPixelHeight_ / sprite->PixelSize().y, 1.f) : 1;
        const float width = sprite ? scale * sprite->Size().x : 0;
        // next_ is the left edge of the free space, so the icon's centre goes half its width
        // further right.
        SceneObject& icon = ShowCopy(template_, parent_, next_ + kRight * (width / 2));
        icon.SetLocalScale({scale, scale, 1});
        icon.GetOrAddComponent<SpriteRenderer>().sprite = sprite;
        next_.x += width + kItemSpace;
        iconWidths_ += width;
        return icon;
    }
    float IconWidths() const { return iconWidths_; }

private:
    const SceneObject& template_;
    SceneObject& parent_;
    Vec3 next_;
    float maxPixelHeight_;
    float iconWidths_ = 0;
};

}  // namespace

void ProgressHudBehaviour::OnCreate() {
    greenRenderer = PartOf<SpriteRenderer>(Object(), "greenGo");
    redRenderer = PartOf<SpriteRenderer>(Object(), "redGo");
}

// Both bars are emptied and hidden, since the same display can play either colour. The template
// has to hold both, as neither handle is tested.
void ProgressHudBehaviour::ResetState() {
    for (const auto& bar : {greenRenderer, redRenderer}) {
        bar->Object().SetActive(false);
        bar->material.SetFloat(ProgressId(), 0);
    }
}

void ProgressHudBehaviour::Play(Handle<SpriteRenderer> bar, Vec3 pos, float time, Action endFunc) {
    ResetState();
    Object().SetActive(true);
    Object().SetPosition(pos);
    bar->Object().SetActive(true);
    const auto fill = [bar, id = ProgressId()](float value) { bar->material.SetFloat(id, value); };
    Tween::Value(0.f, 1.f, time, {this, fill}).OnComplete(std::move(endFunc));
}

void NeedShopHudBehaviour::OnCreate() {
    bgRenderer = PartOf<SpriteRenderer>(Object(), "bg");
    itemTemplate = Object().FindDescendant("itemTemplate");
}

// Copies of the template go under the background, whose earlier children are destroyed first, so
// itemTemplate has to lie outside bg.
void NeedShopHudBehaviour::Play(AssetLoader& loader, const std::vector<int>& cookIds) {
    DestroyChildren(bgRenderer->Object());
    IconRow row(*itemTemplate, bgRenderer->Object(), {0.125f, 0.75f, -0.01f}, MaxHeight);
    for (const int cookId : cookIds) row.Add(loader.SyncLoadSprite(LogicHelp::GetNoDishIconPathById(cookId)));
    // Icons 0.6 units wide in all give a background of 0.87.
    bgRenderer->size.x = row.IconWidths() + 0.27f;
}

void OrderHudBehaviour::OnCreate() {
    bgRenderer = PartOf<SpriteRenderer>(Object(), "bg");
    redDotRenderer = PartOf<SpriteRenderer>(Object(), "redDot");
    titleText = PartOf<TextRenderer>(Object(), "titleText");
    itemRoot = Object().FindDescendant("itemRoot");
    itemTemplate = Object().FindDescendant("itemTemplate");
    itemTextTemplate = Object().FindDescendant("itemTextTemplate");
}

void OrderHudBehaviour::Play(AssetLoader& assets, std::vector<OrderLine> order) {
    Release();
    loader = assets;
    lines_ = std::move(order);
    // An empty state differs from both true and false, so the check below repaints even when the
    // new order is as complete as the last.
    currState.reset();
    DestroyChildren(*itemRoot);

    const bool isSingle = lines_.size() == 1;
    IconRow row(*itemTemplate, *itemRoot, {0.33f, 1.69f, -0.1f}, MaxHeight);
    for (const OrderLine& line : lines_) {
        SceneObject& icon =
            row.Add(assets.SyncLoadSprite(LogicHelp::GetCookIconPathByIdAndLv(line.cookId, line.cookLv)));
        // A single dish sits higher than a row, and its level text is moved up with it.
        if (isSingle) icon.SetLocalPosition({1.51f, 2.08f, -0.1f});
        const Vec3 below{icon.LocalPosition().x, isSingle ? 1.219f : 0.79f, -0.1f};
        auto& level = ShowCopy(*itemTextTemplate, *itemRoot, below).GetOrAddComponent<TextRenderer>();
        level.text = Format("Lv {0}", line.cookLv);
        level.fontSize = 5;
    }

    const float width = isSingle ? MaxBagSizeHeight : row.IconWidths() + 0.82f;
    itemRoot->SetLocalPosition({width < MaxBagSizeHeight ? MaxBagSizeHeight - width / 2 : 0, 0, 0});
    // Three icons of 0.8 need 3.22, which is raised to 4.1, while 4 units of icons give 4.82.
    bgRenderer->size = {std::max(width, MaxBagSizeHeight), 3};

    SceneObject& title = titleText->Object();
    title.SetLocalPosition({bgRenderer->size.x / 2, title.LocalPosition().y, title.LocalPosition().z});
    CheckState();
    timer = TimerUtil::GamePlayTimer().AddLoopTimer(1, {this, &OrderHudBehaviour::CheckState});
    title.SetActive(false);  // The bar and the dot say it already.
}

void OrderHudBehaviour::SetClickEvent(Action handler) {
    SceneObject& bg = bgRenderer->Object();
    bg.GetOrAddComponent<BoxCollider>().FitToRenderer();
    GpUtil::OnTap(bg, std::move(handler));
}

void OrderHudBehaviour::CheckState() {
    // The first check comes before any timer exists and so paints a display that is not active
    // yet. Later, a hidden one stops its own timer, and only another Play starts it again.
    if (timer && !Object().IsActiveInScene()) return Release();

    // An order without lines counts as complete.
    const bool isComplete = std::ranges::all_of(lines_, [](const OrderLine& line) {
        return LogicHelp::IsEnoughBagData(line.cookId, line.cookLv, line.cookCount);
    });
    if (currState == isComplete) return;
    currState = isComplete;
    isComplete ? ShowState(CanText, CanColor, "green") : ShowState(CantText, CantColor, "red");
}

void OrderHudBehaviour::ShowState(const char* title, Color color, const std::string& colorName) {
    titleText->text = title;
    titleText->color = color;
    bgRenderer->sprite = loader->SyncLoadSprite("Atlas/TipsHud/img_" + colorName + "Bar");
    redDotRenderer->sprite = loader->SyncLoadSprite("Atlas/TipsHud/icon_" + colorName + "Point");
}

void AddSpeedEffectBehaviour::OnStart() {
    effect = Object().Child(0);
    isShow = Clock::TimeScale() > 1;
    if (effect) effect->SetActive(isShow);
}

void AddSpeedEffectBehaviour::Update() {
    // Equal while nothing has changed; a speed of 1 or less counts as normal.
    if (isShow == (Clock::TimeScale() > 1)) return;
    isShow = !isShow;
    if (effect) effect->SetActive(isShow);
}

void AnimatorUnscaledTimeBehaviour::OnStart() {
    if (auto* animator = Object().GetComponent<Animator>()) animator->SetTimeBase(TimeBase::Unscaled);
}

void BuffStateInformBehaviour::Init(GpWorld& owner, LogicHelp::E_WorldPos kind) {
    pointData = std::make_shared<PointData>(PointData{.worldType = kind});
    world = owner;
}

void BuffStateInformBehaviour::NoticeMsg(bool visible) {
    // Before Init there is no world, and pointData is still null.
    if (!world || world->outdoorBuffSys->IsGone()) return;
    // The object may have moved since the last notice, so its position is read again each time.
    pointData->pos = Object().Position();
    pointData->isVisible = visible;
    if (pointData->worldType == LogicHelp::E_WorldPos::PeopleBus) pointData->isAd = world->outdoorBuffSys->hasBusTips;
    Send(UICtrlMsg::UpdateVisibleState, pointData);
}

}  // namespace GamePlay
