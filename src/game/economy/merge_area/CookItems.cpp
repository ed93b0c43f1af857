/*
 * Decides whether a dish can be bought, and draws the cooking box and its flight into the grid.
 * The flight's progress is kept in the shared CookingData: `isShowing` is true from take-off to
 * landing, and `pos` holds the goal from the start.
 */
#include "game/economy/merge_area/CookItems.h"

#include "framework/core/ui/UiKitHelper.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/main_screen/MainModel.h"
#include "game/startup/Helpers.h"

namespace ProjectApp {
namespace {

constexpr int kBoxOrder = 100;
constexpr float kFlightDip = -50;

}  // namespace

bool CookItem::CanBuy() const {
    return LogicConst::isGuiding || cost <= PreferencesMgr::Instance().Coin();
}

void CookItem::SetCanBuyColor() {
    ui->text_price->SetTextColor(CanBuy() ? ColorConst::AllWhite : ColorConst::Red);
}

void CookingItem::Init() {
    ui->SetDraggable(false);
    ui->SetSortingOrder(kBoxOrder);
    UiKitHelper::SetDrop(*ui, Handle<CookingItem>(this));
}

void CookingItem::OnRefreshUI() {
    ui->SetVisible(data->canShow);
    // Progress runs from 0 to 1 and the bar to 100, so 0.4 shows as 40.
    ui->pb_box->SetValue(data->progress * 100);
    ui->gld_cook->SetTexture(LogicHelp::GetNTexture(LogicHelp::GetBoxIconPathById(data->id)));
    ui->SetPosition(MainModel::GetPosByIndex(data->index, ui->Size()));
}

void CookingItem::TweenToTarget(Vec2 from) {
    // Captures the record itself, so landing clears the flag on the one that took off, even if the
    // item has since been given another.
    const auto land = [this, dish = data] {
        dish->isShowing = false;
        PlayScaleTween();
        Send(UICtrlMsg::RefreshBagData);
    };
    data->isShowing = true;
    data->pos = MainModel::GetRandomPos();
    FlyIn(*ui, from, data->pos, kFlightDip, {this, land});
    PreferencesMgr::Instance().SaveCookingDataList();
}

}  // namespace ProjectApp
