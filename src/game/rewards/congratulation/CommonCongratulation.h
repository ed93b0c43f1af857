// Announces a reward. It never closes itself: the request's callback decides what follows the tap.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS605_congratulation.h"

namespace ProjectApp {

class CommonCongratulationUI : public BoundUI<UI::CS605_congratulation::com_congratulation> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& request) override;
    void GetEvent() { std::exchange(onGet_, {})(); }

    Action onGet_;
};

// A request that arrives while one is showing is dropped, with its callback.
class CommonCongratulationUICtrl : public Switched<CommonConfig::CongratulationUI, WindowCtrl<CommonCongratulationUI>> {
public:
    CommonCongratulationUICtrl() : Switched(UICtrlMsg::CongratulationUI_Open, UICtrlMsg::CongratulationUI_Close) {}
};

}  // namespace ProjectApp
