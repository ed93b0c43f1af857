// The popup that presents a newly opened store. It opens with the store.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "ui_bindings/G012_universalWindows.h"

namespace ProjectApp {

class StoreUnlockUI : public BoundUI<UI::G012_universalWindows::com_store> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& store) override;
    void OnClose() override { Send(UICtrlMsg::CloseUnlockUI); }
};

}  // namespace ProjectApp
