// The two standing video offers: double money at the goods truck, and PayPal cash at the billboard.
// Each controller finds out once a second whether its video may be watched, and tells the world.
#pragma once

#include "framework/core/Bindable.h"
#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/video_offers/FastMergeUI.h"
#include "game/economy/video_offers/PromotionUI.h"

namespace ProjectApp {

class FastMergeModel : public BaseModel {};
class FastMergeCtrl : public BaseCtrl, public ModuleInstance<FastMergeCtrl> {};

// The window opens during the cool-down too, to show the time that is left.
class FastMergeUICtrl : public WindowCtrl<FastMergeUI> {
public:
    FastMergeUICtrl() : WindowCtrl(UICtrlMsg::FastMergeUI_Open, UICtrlMsg::FastMergeUI_Close) {}

private:
    void AddListener() override;
    void Poll();
    void OnCanVideoChange();

    BindableProperty<bool> CanVideo{false, {this, &FastMergeUICtrl::OnCanVideoChange}};
};

class PromotionModel : public BaseModel {};
class PromotionCtrl : public BaseCtrl, public ModuleInstance<PromotionCtrl> {};

// The window opens only while the video may be watched.
class PromotionUICtrl : public WindowCtrl<PromotionUI> {
public:
    PromotionUICtrl() : WindowCtrl(UICtrlMsg::None, UICtrlMsg::PromotionUI_Close) {}

    void OpenUI(const Payload& args) override;

private:
    void AddListener() override;
    void Poll();
    void OnCanVideoChange();

    BindableProperty<bool> CanVideo{false, {this, &PromotionUICtrl::OnCanVideoChange}};
};

// A second double-money module, which no message opens and whose package the game does not ship.
class DoubleMoneyUI : public BaseUI {
    void SetUIInfo(UIInfo& info) override {
        info.packageName = "G000_DoubleMoney";
        info.assetName = "UI_DoubleMoney";
    }
};

class DoubleMoneyModel : public BaseModel {};
class DoubleMoneyCtrl : public BaseCtrl, public ModuleInstance<DoubleMoneyCtrl> {};
class DoubleMoneyUICtrl : public WindowCtrl<DoubleMoneyUI> {};

}  // namespace ProjectApp
