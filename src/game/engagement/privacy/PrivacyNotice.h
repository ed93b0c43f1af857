// Asks for consent to use the payment e-mail address: once at the first start, and whenever a payout needs it.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "ui_bindings/G027_privacyNotice.h"

namespace ProjectApp {

class PrivacyNoticeModel : public BaseModel {};
class PrivacyNoticeCtrl : public BaseCtrl, public ModuleInstance<PrivacyNoticeCtrl> {};

class PrivacyNoticeUI : public BoundUI<UI::G027_privacyNotice::com_privacyNotice> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload&) override;
    void OnAgreeClick();
};

// Once the player has agreed it never opens again.
class PrivacyNoticeUICtrl : public WindowCtrl<PrivacyNoticeUI> {
public:
    PrivacyNoticeUICtrl() : WindowCtrl(UICtrlMsg::PrivacyNoticeUI_Open, UICtrlMsg::PrivacyNoticeUI_Close) {}
    void OpenUI(const Payload& args = {}) override;

private:
    void AddListener() override;
    void OnGameStart();
};

}  // namespace ProjectApp
