// The commission that invited friends earn the player, collected with a video that also wakes those who stay away.
#pragma once

#include "framework/core/Bindable.h"
#include "framework/core/ui/GCtrl.h"
#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "net/messages/SocialMessages.h"
#include "ui_bindings/C502_wakeUp.h"

namespace ProjectApp {

class WakeUpItemGCtrl : public BaseGCtrl<UI::C502_wakeUp::com_wakeUpItem, WakeUpCommission> {
public:
    void OnRefreshUI() override;
};

class WakeUpUI : public BoundUI<UI::C502_wakeUp::com_wakeUp> {
public:
    void SetWakeUpInfo();

private:
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void ShowFriends();
    void WakeUpItemRenderList(int index, Container& cell);
    void OnInviteClick();

    CompatableValues<Widget*, std::shared_ptr<WakeUpItemGCtrl>> items_{
        [](Widget* cell) { return MakeInitialised<WakeUpItemGCtrl>(cell); }};
    int listedCount_ = -1;  // The number of friends when the list was last asked for.
};

class WakeUpUICtrl : public Switched<CommonConfig::WakeUpUI, WindowCtrl<WakeUpUI>> {
public:
    WakeUpUICtrl() : Switched(UICtrlMsg::C_OpenWakeUpUI, UICtrlMsg::C_CloseWakeUpUI) {}

private:
    void AddServerListener() override;
    void OnCollected(const BaseS2CJsonProto& reply);
    void OnLanded();
};

class WakeUpRuleUI : public BoundUI<UI::C502_wakeUp::com_rulePop> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
};

class WakeUpRuleUICtrl : public Switched<CommonConfig::WakeUpUI, WindowCtrl<WakeUpRuleUI>> {
public:
    WakeUpRuleUICtrl() : Switched(UICtrlMsg::C_OpenWakeUpRuleUI, UICtrlMsg::C_CloseWakeUpRuleUI) {}
};

}  // namespace ProjectApp
