/*
 * Turns an offer's place in the world into a pointer held within the screen's margins, and fills
 * and slides the bubble about a missing dish.
 */
#include "game/economy/overlay/OverlayItems.h"

#include "game/economy/ScreenPoints.h"
#include "game/economy/merge_area/DishLabels.h"
#include "runtime/widgets/Stage.h"

namespace ProjectApp {
namespace {

constexpr float kSlideStart = -512;
constexpr float kSlideSeconds = 0.5f;

}  // namespace

void PointItem::OnRefreshUI() {
    ui->SetVisible(data->isAd && !data->isVisible && !LogicConst::isShowBag && !LogicConst::isGuiding);
    if (!ui->IsVisible()) return;

    const Vec2 target = WorldToUI(LogicHelp::GetGuideWorldPosByType(data->worldType));
    const Vec2 margin(offsetX, offsetY);
    // On a 1080 by 1920 screen with margins 70 and 100, a target at (-200, 500) puts the pointer
    // at (70, 500).
    const Vec2 place = glm::clamp(target, margin, Stage::Instance().Root().Size() - margin);
    ui->SetPosition(place);

    // The arrow is drawn pointing left.
    const Vec2 back = place - target;
    // For that target back is (270, 0), an angle of 0, so the arrow keeps pointing left, towards
    // the offer.
    ui->com_dir->SetRotation(glm::degrees(std::atan2(back.y, back.x)));
}

void LackCookItem::OnRefreshUI() {
    ui->gld_cook->SetTexture(LogicHelp::GetNTexture(LogicHelp::GetNoDishIconPathById(data)));
    ShowStore(LogicHelp::GetStoreVoByCookId(data), *ui->text_storeName, *ui->gld_store);
    // Showing the bubble also makes isFree false, which reserves it.
    ui->SetVisible(true);
}

void LackCookItem::PlayAnim(bool reverse, Action onComplete) {
    const float from = reverse ? 0 : kSlideStart;
    Widget* bubble = &*ui->gp_ui;
    const auto place = [bubble](float x) { bubble->SetPosition({x, 0}); };
    place(from);
    // The end mirrors the start: sliding in runs from -512 to 0, and sliding out from 0 to -512.
    Tween::Value(from, kSlideStart - from, kSlideSeconds, {bubble, place}).OnComplete(std::move(onComplete));
}

}  // namespace ProjectApp
