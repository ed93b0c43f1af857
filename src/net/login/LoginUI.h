// The window for signing in with a Facebook or Google account. It closes once that account has been bound.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS603_gameWindows.h"

namespace ProjectApp {

class LoginUI : public BoundUI<UI::CS603_gameWindows::com_login> {
protected:
    void SetUIInfo(UIInfo& info) override;
    void OnOpenBefore(const Payload&) override;
};

class LoginUICtrl : public Switched<CommonConfig::LoginUI, WindowCtrl<LoginUI>> {
public:
    LoginUICtrl() : Switched(UICtrlMsg::C_OpenLoginUI, UICtrlMsg::C_CloseLoginUI) {}

protected:
    void AddListener() override { Listen(CtrlMsg::BindLoginTokenFinish, {this, &LoginUICtrl::CloseUI}); }
};

}  // namespace ProjectApp
