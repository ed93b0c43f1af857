// The older invite window and its referral-code popup. NewInviteUICtrl switches both off, unless the switch is pinned.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/engagement/invite/InviteCode.h"
#include "net/CommonConfig.h"
#include "net/messages/InfoMessages.h"
#include "ui_bindings/C501_invite.h"

namespace ProjectApp {

class InviteUI : public BoundUI<UI::C501_invite::com_invite> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override { RefreshDisplay(); }
    void RefreshDisplay();
    void OnWakeUpClick();
};

class InviteUICtrl : public Switched<CommonConfig::InviteUI, WindowCtrl<InviteUI>> {
public:
    InviteUICtrl() : Switched(UICtrlMsg::C_OpenInviteUI, UICtrlMsg::C_CloseInviteUI) {}
};

class ReferralCodeUI : public BoundUI<UI::C501_invite::com_referralCodePop> {
public:
    void ShowError();

private:
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnGoClick();
};

// Also a step of the popups at game start, which go on whenever it is told to close.
class ReferralCodeUICtrl : public Switched<CommonConfig::InviteUI, WindowCtrl<ReferralCodeUI>> {
public:
    ReferralCodeUICtrl() : Switched(UICtrlMsg::C_OpenReferralCodeUI, UICtrlMsg::C_CloseReferralCodeUI) {}
    void CloseUI(const Payload& args = {}) override;
    void OnInvitedGoEvent(const std::string& code);

private:
    void AddListener() override;
    void AddServerListener() override;
    void OnS2C_invited(const S2C_invited& reply);
    void FlyInReward(int reward);

    InviteCodeEntry entry_;
};

}  // namespace ProjectApp
