// The offline manager: bought once, it keeps the market earning for longer while the game is closed.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "ui_bindings/G014_generalManager.h"

namespace ProjectApp {

struct S2C_consume_IAP_item;

class GeneralManagerUI : public BoundUI<UI::G014_generalManager::com_generalManager> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Highest; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnConsumed(const S2C_consume_IAP_item& reply);
};

class GeneralManagerModel : public BaseModel {};
class GeneralManagerCtrl : public BaseCtrl, public ModuleInstance<GeneralManagerCtrl> {};

// Grants the manager whether or not the window is open.
class GeneralManagerUICtrl : public WindowCtrl<GeneralManagerUI> {
public:
    GeneralManagerUICtrl() : WindowCtrl(UICtrlMsg::GeneralManagerUI_Open, UICtrlMsg::GeneralManagerUI_Close) {}

    void OpenUI(const Payload& args) override;

private:
    void AddServerListener() override;
};

}  // namespace ProjectApp
