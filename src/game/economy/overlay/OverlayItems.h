// The overlay's own pieces: a pointer to an offer that is off screen, and the bubble about a missing dish.
#pragma once

#include "framework/core/ui/GCtrl.h"
#include "game/economy/PointData.h"
#include "ui_bindings/G010_bubblePop_up.h"

namespace ProjectApp {

class PointItem : public BaseGCtrl<UI::G010_bubblePop_up::com_pointItem, std::shared_ptr<PointData>> {
public:
    void OnRefreshUI() override;

    // How far it keeps from the edges of the screen.
    float offsetX = 200;
    float offsetY = 300;

private:
    void Init() override { ui->SetTouchable(false); }
};

// Its data is the dish.
class LackCookItem : public BaseGCtrl<UI::G010_bubblePop_up::com_cargoTips, int> {
public:
    bool isFree() const { return !ui->IsVisible(); }
    void OnRefreshUI() override;
    // Slides in from the left, or with `reverse` out again.
    void PlayAnim(bool reverse, Action onComplete);

    bool isTweening = false;
};

}  // namespace ProjectApp
