// The PayPal special coin's window: the balance, the friends that a cash-out needs, and the way to the e-mail page.
#pragma once

#include "framework/core/ui/GCtrl.h"
#include "framework/core/ui/WindowCtrl.h"
#include "net/messages/InfoMessages.h"
#include "ui_bindings/CS613_pp_redeem.h"

namespace ProjectApp {

// A friend who counts.
class PPFriendItem : public BaseGCtrl<UI::CS613_pp_redeem::com_player, FriendItem> {
public:
    void OnRefreshUI() override;
};

// A friend who does not count yet, or an empty slot.
class PPRobotItem : public PPFriendItem {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void OnInviteClick();
};

class PPRedeemUI : public BoundUI<UI::CS613_pp_redeem::com_pp_redeem> {
public:
    void init();

private:
    void SetUIInfo(UIInfo& info) override;
    void OnOpenBefore(const Payload&) override { init(); }
    void AddListener() override;
    void initList();

    std::vector<std::shared_ptr<PPFriendItem>> slots_;
};

// Its start-up request and its daily reset run whatever the module's switch says.
class PPRedeemUICtrl : public WindowCtrl<PPRedeemUI> {
public:
    PPRedeemUICtrl() : WindowCtrl(UICtrlMsg::PPRedeemUI_Open, UICtrlMsg::PPRedeemUI_Close) {}

    void OpenUI(const Payload& args) override;

    static bool canRedeem();
    static std::string getSwitch_max();
    static std::string getUserPPCashF();
    static std::string getUserPPCash();

private:
    void AddListener() override;
    void AddServerListener() override;
    void sendC2S_info();
    void OnNewDays();
    void OnS2CXXXResp(const S2C_info& reply);
    void Refill();
};

}  // namespace ProjectApp
