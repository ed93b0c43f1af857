// What comes before a dish lies in the merge area: its entry in the list of dishes, and the box it is cooked in.
#pragma once

#include "framework/core/ui/GCtrl.h"
#include "game/economy/merge_area/ItemMotion.h"
#include "ui_bindings/G001_playing.h"

namespace ProjectApp {

class CookItem : public BaseGCtrl<UI::G001_playing::com_food, std::shared_ptr<CookData>> {
public:
    // The guide lets the player have it, whatever the price.
    bool CanBuy() const;
    bool IsFull() const { return LogicHelp::IsBagFull(LogicHelp::GetTypeByCookId(data->id)); }
    void SetCanBuyColor();

    double cost = 0;  // Set by the list.
};

// Its position is its centre.
class CookingItem : public BaseGCtrl<UI::G001_playing::btn_box, std::shared_ptr<CookingData>> {
public:
    void OnRefreshUI() override;
    void OnDragMove() { data->pos = ui->Position(); }

    void PlayScaleTween() { breathing_.Play(*ui); }
    void PauseScaleTween() { breathing_.Pause(*ui); }
    // Flies into the area from that point.
    void TweenToTarget(Vec2 from);

private:
    void Init() override;

    Breathing breathing_;
};

}  // namespace ProjectApp
