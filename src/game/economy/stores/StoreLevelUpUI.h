// The popup that celebrates a store's new level. It opens with the store.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "ui_bindings/G012_universalWindows.h"

namespace ProjectApp {

class StoreLevelUpUI : public BoundUI<UI::G012_universalWindows::com_storeLVup> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& store) override;
    void OnClose() override { Send(UICtrlMsg::CloseStoreLevelUpUI); }
};

}  // namespace ProjectApp
