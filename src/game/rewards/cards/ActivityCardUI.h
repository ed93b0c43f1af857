// The card window, the conditions popup of one card, and the rules.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/rewards/cards/ActivityCardModel.h"
#include "ui_bindings/G025_card.h"

namespace ProjectApp {

// The popups that open over the card window.
template <class Binding>
class CardPopup : public BoundUI<Binding> {
    void SetUIInfo(UIInfo& info) override {
        info.layerType = UILayerType::Top;
        info.isNeedUIAnimation = info.isNeedUIMask = true;
    }
};

// "Gift Card: $10" or "Cash: $10"; nothing for an unknown kind.
std::optional<std::string> CardValueText(ActivityCardType kind, const std::string& dollars);

class ActivityCardGCtrl : public BaseGCtrl<UI::G025_card::com_paypalCard, const ActivityCardVO*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void OnItemClick();
};

class ActivityCardUI : public BoundUI<UI::G025_card::com_card> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override { RefreshDisplay(); }
    void RefreshDisplay();

    ItemList<ActivityCardGCtrl> paypalItems_, googlePlayItems_;
};

// The first opening also brings up the rules.
class ActivityCardUICtrl : public WindowCtrl<ActivityCardUI> {
public:
    ActivityCardUICtrl() : WindowCtrl(UICtrlMsg::ActivityCardUI_Open, UICtrlMsg::ActivityCardUI_Close) {}
    void OpenUI(const Payload& args) override;
};

class ActivityCardConditionModel : public BaseModel {};

class ActivityCardConditionUI : public CardPopup<UI::G025_card::com_conditions> {
    void AddListener() override;
    void OnOpen(const Payload& card) override;
    void ShowMissions(const ActivityCardVO& card);
    void OnRedeemClick();

    // Always the card on show, which is the one whose conditions were checked.
    const ActivityCardVO* card_ = nullptr;
};

class ActivityCardConditionUICtrl : public WindowCtrl<ActivityCardConditionUI> {
public:
    ActivityCardConditionUICtrl()
        : WindowCtrl(UICtrlMsg::ActivityCardConditionUI_Open, UICtrlMsg::ActivityCardConditionUI_Close) {}
};

class ActivityCardRuleModel : public BaseModel {};

class ActivityCardRuleUI : public CardPopup<UI::G025_card::com_rules> {
    void AddListener() override;
};

class ActivityCardRuleUICtrl : public WindowCtrl<ActivityCardRuleUI> {
public:
    ActivityCardRuleUICtrl() : WindowCtrl(UICtrlMsg::ActivityCardRuleUI_Open, UICtrlMsg::ActivityCardRuleUI_Close) {}
};

}  // namespace ProjectApp
