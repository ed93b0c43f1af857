// Asks for a rating: five stars lead on to the app store, fewer to the feedback page.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS602_rateUs.h"

namespace ProjectApp {

// What the three windows share.
template <class Binding>
class RatePrompt : public BoundUI<Binding> {
    void SetUIInfo(UIInfo& info) override {
        info.layerType = UILayerType::Top;
        info.isNeedUIMask = true;
    }
    void OnOpenBefore(const Payload&) override { this->ui->btn_close->onTap.Add({this, &BaseUI::CtrlCloseUI}); }
};

// Its data is told the star's place, from 0, when it is tapped.
class StarGCtrl : public BaseGCtrl<UI::CS602_rateUs::btn_star, Delegate<void(int)>> {
public:
    void SetStatus(int page) { ui->cont_starStatus->SetPage(page); }

private:
    void Init() override {
        ui->onTap.Add({this, [this] { data(index); }});
    }
};

class RateUsUI : public RatePrompt<UI::CS602_rateUs::com_rateUs> {
    void OnOpen(const Payload&) override;
    void OnStar(int index);
    void LightUpTo(int index);

    ItemList<StarGCtrl> stars_;
};

class RateUsUICtrl : public Switched<CommonConfig::RateUsUI, WindowCtrl<RateUsUI>> {
public:
    RateUsUICtrl() : Switched(UICtrlMsg::C_OpenRateUsUI, UICtrlMsg::C_CloseRateUsUI) {}

    void OpenUI(const Payload& args) override;
    // The chosen star's place; a negative one is no rating.
    void SetRateUs(int index);
};

class FullRateUI : public RatePrompt<UI::CS602_rateUs::com_fullRate> {
    void AddListener() override;
};

struct FullRateUICtrl : Switched<CommonConfig::RateUsUI, WindowCtrl<FullRateUI>> {
    FullRateUICtrl() : Switched(UICtrlMsg::C_OpenFullRateUI, UICtrlMsg::C_CloseFullRateUI) {}
    static void OnFullRate();
};

class FeedBackUI : public RatePrompt<UI::CS602_rateUs::com_feedBack> {
    void AddListener() override;
};

struct FeedBackUICtrl : Switched<CommonConfig::FeedBackUI, WindowCtrl<FeedBackUI>> {
    FeedBackUICtrl() : Switched(UICtrlMsg::C_OpenFeedBackUI, UICtrlMsg::C_CloseFeedBackUI) {}
    static void OnFeedBack();
};

}  // namespace ProjectApp
