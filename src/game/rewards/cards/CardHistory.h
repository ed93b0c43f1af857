// The two windows that look back: the redemptions that the server reports, and where card balance came from.
#pragma once

#include "game/rewards/cards/ActivityCardUI.h"
#include "net/messages/RedeemMessages.h"

namespace ProjectApp {

enum class ActivityCardRecordState { Failed = -2, Refused, Processing, Succeed, Pending };

struct ActivityCardRecordInfo {
    int timeStamp = 0;
    std::string date;
    std::string gift;
    ActivityCardRecordState state = ActivityCardRecordState::Processing;
};

// The last history received for each kind, in the server's order.
class ActivityCardRecordModel : public BaseModel {
public:
    std::vector<ActivityCardRecordInfo> PayPalRecordInfos;
    std::vector<ActivityCardRecordInfo> GooglePlayRecordInfos;

    void Replace(const S2C_redeem_history_data& history);
    // Both kinds, newest first.
    std::vector<ActivityCardRecordInfo> AllRecordInfos() const;
};

class ActivityCardRecordGCtrl : public BaseGCtrl<UI::G025_card::com_giftWalletIten, ActivityCardRecordInfo> {
public:
    void OnRefreshUI() override;
};

class ActivityCardRecordUI : public CardPopup<UI::G025_card::com_giftWallet> {
public:
    void RefreshDisplay();

private:
    void AddListener() override;
    void OnOpen(const Payload&) override { RefreshDisplay(); }

    ItemList<ActivityCardRecordGCtrl> recordItems_;
};

// Every opening asks the server for both kinds.
class ActivityCardRecordUICtrl : public WindowCtrl<ActivityCardRecordUI> {
public:
    ActivityCardRecordUICtrl()
        : WindowCtrl(UICtrlMsg::ActivityCardRecordUI_Open, UICtrlMsg::ActivityCardRecordUI_Close) {}
    void OpenUI(const Payload& args) override;

private:
    void AddServerListener() override;
    void OnHistoryRecordResp(const S2C_redeem_history& reply);
};

// All four are texts to show.
struct ActivityCardSourceInfo {
    std::string date, from, change, amount;
    JSON_FIELDS(date, from, change, amount)
};

// The lists are kept in the settings store, and read at each game start.
class ActivityCardSourceModel : public BaseModel {
public:
    static constexpr char paypalSourceInfoKey[] = "PayPalSource";
    static constexpr char googlePlaySourceInfoKey[] = "GooglePlaySource";

    std::vector<ActivityCardSourceInfo> PayPalSourceInfos;
    std::vector<ActivityCardSourceInfo> GooglePlaySourceInfos;

    void LoadPayPalLocalData();
    void LoadGooglePlayLocalData();
    void SavePayPalDataToLocal() const;
    void SaveGooglePlayDataToLocal() const;

    // Changes of a balance are offered here. This version records none: it shows only what the device already holds.
    void AddPayPalCardSourceRecord(ActivityCardType /*cardType*/, const std::string& /*fromStage*/,
                                   const std::string& /*changeValue*/, const std::string& /*finalAmount*/) {}

private:
    void AddListener() override;
};

class ActivityCardSourceGCtrl : public BaseGCtrl<UI::G025_card::com_recordItem, ActivityCardSourceInfo> {
public:
    void OnRefreshUI() override;
};

class ActivityCardSourceUI : public CardPopup<UI::G025_card::com_record> {
    void AddListener() override;
    void OnOpen(const Payload&) override { ShowKind(ActivityCardType::PayPalCard); }
    void ShowKind(ActivityCardType kind);

    ItemList<ActivityCardSourceGCtrl> recordItems_;
};

class ActivityCardSourceUICtrl : public WindowCtrl<ActivityCardSourceUI> {
public:
    ActivityCardSourceUICtrl()
        : WindowCtrl(UICtrlMsg::ActivityCardSourceUI_Open, UICtrlMsg::ActivityCardSourceUI_Close) {}
};

}  // namespace ProjectApp
