// The three celebrations about dishes: a new one, a first level reward, and a top dish made stronger.
#pragma once

#include "framework/core/ui/StackingWindowCtrl.h"
#include "game/rewards/claims/AnnouncedDiamonds.h"
#include "ui_bindings/G012_universalWindows.h"

namespace ProjectApp {

template <class Binding>
class CookPopup : public BoundUI<Binding> {
    void SetUIInfo(UIInfo& info) override {
        info.layerType = UILayerType::Tips;
        info.isNeedUIMask = true;
    }
    void AddListener() override { this->ui->btn_tap->onTap.Add({this, &BaseUI::Close}); }
};

// It opens with the dish's CookData.
class CookUnlockUI : public CookPopup<UI::G012_universalWindows::com_product> {
    void OnOpen(const Payload& dish) override;
};

// It opens with the merged BagData, pays its diamonds then, and flies them in as it closes.
class CookLevelRewardUI : public CookPopup<UI::G012_universalWindows::com_level> {
    void OnOpen(const Payload& item) override;
    void OnClose() override;

    AnnouncedDiamonds reward_;
};

// It opens with the strengthened BagData.
class StrengthCombineUI : public CookPopup<UI::G012_universalWindows::com_refined1> {
    void OnOpen(const Payload& item) override;
};

class CookUnlockModel : public BaseModel {};
class CookUnlockCtrl : public BaseCtrl, public ModuleInstance<CookUnlockCtrl> {};

class CookUnlockUICtrl : public StackingWindowCtrl<CookUnlockUI> {
public:
    CookUnlockUICtrl() : StackingWindowCtrl(UICtrlMsg::CookUnlockUI_Open, UICtrlMsg::CookUnlockUI_Close) {}

    // The very first dish gets no popup.
    void OpenUI(const Payload& dish) override;
};

class CookLevelRewardModel : public BaseModel {};
class CookLevelRewardCtrl : public BaseCtrl, public ModuleInstance<CookLevelRewardCtrl> {};

class CookLevelRewardUICtrl : public StackingWindowCtrl<CookLevelRewardUI> {
public:
    CookLevelRewardUICtrl() : StackingWindowCtrl(UICtrlMsg::CookLevelReward) {}
};

class StrengthCombineModel : public BaseModel {};
class StrengthCombineCtrl : public BaseCtrl, public ModuleInstance<StrengthCombineCtrl> {};

class StrengthCombineUICtrl : public StackingWindowCtrl<StrengthCombineUI> {
public:
    StrengthCombineUICtrl() : StackingWindowCtrl(UICtrlMsg::StrengthCombine) {}
};

}  // namespace ProjectApp
