// The billboard's window: a little PayPal cash for a video.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "ui_bindings/G018_promotion.h"

namespace ProjectApp {

class PromotionUI : public BoundUI<UI::G018_promotion::com_promotion> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnVideoWatched();

    float value = 0;  // In US dollars; drawn anew at each opening.
};

}  // namespace ProjectApp
