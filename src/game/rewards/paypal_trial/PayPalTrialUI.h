// The PayPal trial's window, its list of invited friends, and its server traffic.
#pragma once

#include "framework/core/timers/Timer.h"
#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/rewards/paypal_trial/PayPalTrialModel.h"
#include "net/CommonConfig.h"
#include "net/messages/InfoMessages.h"
#include "net/messages/RedeemMessages.h"
#include "ui_bindings/CS610_paypalTrial.h"

namespace ProjectApp {

// Declared ahead because PayPalTrialProxy keeps a reference to the controller, while the
// controller in turn owns the proxy.
class PayPalTrialUICtrl;

class PayPalTrialUI : public BoundUI<UI::CS610_paypalTrial::com_paypalTrial> {
public:
    void RefreshDisplay();

private:
    void SetUIInfo(UIInfo& info) override { info.isNeedUIAnimation = info.isNeedUIMask = true; }
    void OnOpenBefore(const Payload&) override;
    void AddListener() override;
    void OnClose() override;

    void RefreshButtonState();
    void StartPayPalTickTimer();
    void RefreshPayPalCountDown();
    void StartAdTickTimer();
    void RefreshAdCountDown();

    // Fetched while the view is being constructed, so the model has to be obtainable before the
    // window object is built.
    Handle<PayPalTrialModel> model = GetModel<PayPalTrialModel>();
    // One handle for each countdown, so either can be restarted or disposed of without touching
    // the other.
    TimerHandle adTickTimer, paypalTickTimer;
};

// Hands the replies that carry no error to the controller.
class PayPalTrialProxy : public Tracked, public Subscriber {
public:
    explicit PayPalTrialProxy(PayPalTrialUICtrl& ctrl);

private:
    void OnInfoUpdate(const S2C_info& reply);

    // A reference cannot be rebound or empty, so the proxy must not outlive its controller. The
    // controller's unique_ptr sees to that.
    PayPalTrialUICtrl& ctrl_;
};

class PayPalTrialUICtrl : public WindowCtrl<PayPalTrialUI> {
public:
    PayPalTrialUICtrl() : WindowCtrl(UICtrlMsg::PayPalTrialUI_Open, UICtrlMsg::PayPalTrialUI_Close) {}

    void OpenUI(const Payload& args) override;

    void OnAdClick();
    void OnGetClick();
    void OnShareClick();
    void OnFriendsClick();

private:
    // The reply handlers below are private; this lets the proxy call them without opening them to
    // other code.
    friend class PayPalTrialProxy;

    bool IsSwitchedOn() const override { return bool(CommonConfig::PayPalTrialUI); }
    void OnInit() override { model = GetModel<PayPalTrialModel>(); }
    void AddListener() override;
    // The proxy exists just as long as server messages are wanted. A second call would build a new
    // proxy first and then destroy the old one.
    void AddServerListener() override { proxy = std::make_unique<PayPalTrialProxy>(*this); }
    // Resetting an empty pointer does nothing, so this may run without a preceding
    // AddServerListener.
    void RemoveServerListener() override { proxy.reset(); }

    void OnGameStart();
    void OnWatchVideoFinish(bool isWatched);
    void OnPayPalTrialInfoUpdate(const PayPalTrialInfo& info);
    void OnInviteInfoUpdate(const Invite& invite);
    void OnFriendInfoRespond(const S2C_friends_info& reply);
    void OnReduceTimeResp(const S2C_paypaltrial_reduce_time& reply);
    void Redraw();

    // Assigned in OnInit, so code that uses it must not run earlier.
    Handle<PayPalTrialModel> model;
    std::unique_ptr<PayPalTrialProxy> proxy;
    std::vector<std::string> friends;
};

class PayPalTrialFriendItemGCtrl : public BaseGCtrl<UI::CS610_paypalTrial::com_friendItem, PayPalTrialFriendInfo> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void OnInviteClick();

    // A row shows other friends as the list scrolls, and only these have been woken.
    std::vector<std::string> woken_;
};

class PayPalTrialFriendsUI : public BoundUI<UI::CS610_paypalTrial::com_paypalTrialFriends> {
    void SetUIInfo(UIInfo& info) override { info.isNeedUIAnimation = info.isNeedUIMask = true; }
    void OnOpen(const Payload&) override;

    // A member rather than a local of OnOpen, so the list lasts as long as the view that shows it.
    ItemList<PayPalTrialFriendItemGCtrl> friendItems;
};

class PayPalTrialFriendsUICtrl : public WindowCtrl<PayPalTrialFriendsUI> {
public:
    PayPalTrialFriendsUICtrl()
        : WindowCtrl(UICtrlMsg::PayPalTrialFriendsUI_Open, UICtrlMsg::PayPalTrialFriendsUI_Close) {}

private:
    // The same switch that PayPalTrialUICtrl reads, so the trial window and its friends window are
    // turned on and off together.
    bool IsSwitchedOn() const override { return bool(CommonConfig::PayPalTrialUI); }
};

}  // namespace ProjectApp
