// The overlay with the player's invite code and an icon in the colour of the connection's state.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS603_gameWindows.h"

namespace ProjectApp {

class WaterMaskUI : public BoundUI<UI::CS603_gameWindows::com_waterMask> {
protected:
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::System; }
    void AddListener() override;
    void OnOpen(const Payload&) override;

private:
    void SetCode();
    void SetNetState();
};

class WaterMaskUICtrl : public Switched<CommonConfig::WaterMaskUI, WindowCtrl<WaterMaskUI>> {
public:
    WaterMaskUICtrl() : Switched(UICtrlMsg::WaterMaskUI_Open, UICtrlMsg::WaterMaskUI_Close) {}

protected:
    void AddListener() override { Listen(CtrlMsg::Game_Start, {this, &WaterMaskUICtrl::OpenUI}); }
};

}  // namespace ProjectApp
