// The window that asks whether to reconnect now or to go on offline, with a box to tick for not being asked again.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "ui_bindings/CS603_gameWindows.h"

namespace ProjectApp {

class NetworkErrorUI : public BoundUI<UI::CS603_gameWindows::com_networkError> {
protected:
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload&) override;
    void Update() override;

private:
    static constexpr float checkTime = 1;

    void SetState();
    void OnConnect();
    void OnStayOffline();
    void OnDismiss();
    void RememberAndClose();

    float curTime_ = 0;
    bool wasOffline_ = false;  // Seen off line since it opened.
};

class NetworkErrorUICtrl : public WindowCtrl<NetworkErrorUI> {
protected:
    void AddListener() override { Listen(CtrlMsg::WeakNetwork_ShowConnectUI, {this, &NetworkErrorUICtrl::OpenUI}); }
};

}  // namespace ProjectApp
