// The double-money window: how long checkouts still pay double, and the video that adds to it.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/G020_doubleMoney.h"

namespace ProjectApp {

class FastMergeUI : public BoundUI<UI::G020_doubleMoney::com_doubleMoney> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;

    void RefreshButton();
    void RefreshCountdown();
    void OnVideoClick();
    void OnVideoWatched();

    Tween loopTween;
};

}  // namespace ProjectApp
