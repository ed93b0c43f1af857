// The screen that lies over the market: three idle upgrades, the tap that speeds the game up, and the gift button.
#pragma once

#include <array>

#include "framework/core/ui/BaseUI.h"
#include "game/economy/main_screen/MainModel.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/G001_playing.h"

namespace ProjectApp {

class MainUI : public BoundUI<UI::G001_playing::com_playing> {
    struct UpgradeButton {
        const UpgradeTrack* track = nullptr;
        Handle<Button> button;
        Handle<Controller> states;
        Handle<TextField> level, cost;
    };

    void SetUIInfo(UIInfo& info) override { info.isBackdrop = true; }
    void OnBind() override;
    void AddListener() override;
    void OnOpen(const Payload&) override;

    void Setlevels();
    void FollowGiftSwitch();
    void BuyUpgrade(const UpgradeTrack& track);
    void AddUpgradeCount();
    void OnBtnEmptyClick(WidgetEvent& tap);

    std::array<UpgradeButton, 3> upgrades_;
    Tween speedTween;
};

}  // namespace ProjectApp
