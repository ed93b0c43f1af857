// Shows what a timed boost is worth at its level. It opens with true for the super buff, false for the promotion.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "ui_bindings/G012_universalWindows.h"

namespace ProjectApp {

class BuffUpgradeUI : public BoundUI<UI::G012_universalWindows::com_junior> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& isSuper) override;
    void ShowSuper();
    void ShowPropaganda();
};

}  // namespace ProjectApp
