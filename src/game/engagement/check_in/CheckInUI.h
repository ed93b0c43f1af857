// The check-in window: a map of the days, today's and tomorrow's reward, and the button that checks in.
#pragma once

#include <optional>

#include "framework/core/ui/GCtrl.h"
#include "framework/core/ui/WindowCtrl.h"
#include "game/data/Preferences.h"
#include "game/data/RewardRows.h"
#include "game/engagement/check_in/CheckIn.h"
#include "net/CommonConfig.h"
#include "net/messages/Envelope.h"
#include "net/messages/SocialMessages.h"
#include "ui_bindings/CS604_checkIn.h"

namespace ProjectApp {

// Its data is the day.
class CheckInBoxGCtrl : public BaseGCtrl<UI::CS604_checkIn::com_box, int> {
public:
    void OnRefreshUI() override;
};

class CheckInUI : public BoundUI<UI::CS604_checkIn::com_checkIn> {
    void SetUIInfo(UIInfo& info) override;
    void OnBind() override;
    void AddListener() override;
    void OnOpen(const Payload&) override { ShowUI(); }
    void ShowUI();
    void ShowMap();
    void ShowBottom();
    void CloseEvent();

    std::vector<std::shared_ptr<CheckInBoxGCtrl>> boxDayList;
};

class CheckInUICtrl : public Switched<CommonConfig::CheckInUI, WindowCtrl<CheckInUI>> {
public:
    CheckInUICtrl() : Switched(UICtrlMsg::C_OpenCheckInUI, UICtrlMsg::C_CloseCheckInUI) {}

    static void CheckInEvent();
    // Today's check-in waits for the server's answer: its button offers no second video.
    static bool IsCheckInOut();

private:
    void AddListener() override { Listen(CtrlMsg::OpenCheckIn, {this, &CheckInUICtrl::OpenUI}); }
    void AddServerListener() override;
    static void RequsetCheckIn();
    void OnCheckedIn(const MoneyRequest& checkIn, const BaseS2CJsonProto& reply);
    void OnS2C_CheckIn(const S2C_daily_check_in& reply);
    void ShowRewardOnceAnswered(bool isRepeat);
    void SendCheckInBroadcast();

    // The diamonds of a check-in that the server has just answered, asked for and waiting for their popup.
    std::optional<int> reward_;
    const CheckInVO* rewardRow_ = nullptr;
    std::string rewardRequest_;    // Their request's id; empty when they could not be asked for.
    bool isCheckInShown_ = false;  // The check-in's own answer has closed the window.
};

}  // namespace ProjectApp
