// The wallet: the player's past redemptions of one kind.
#pragma once

#include "game/rewards/redeem/RedeemUI.h"
#include "net/messages/RedeemMessages.h"

namespace ProjectApp {

// A redemption of any kind, as the wallet shows it.
struct WalletRecord {
    int time = 0;
    int status = 0;
    std::string description;
};

// From the player information, in the server's order.
std::vector<WalletRecord> GiftWalletRecords();
std::vector<WalletRecord> CashWalletRecords();

class GiftWalletItemGCtrl : public BaseGCtrl<UI::C503_redeem::com_giftWalletIten, WalletRecord> {
public:
    void OnRefreshUI() override;
};

class GiftWalletUI : public RedeemPopup<UI::C503_redeem::com_giftWallet> {
public:
    void ShowRecords(std::vector<WalletRecord> records);

private:
    void AddListener() override;

    ItemList<GiftWalletItemGCtrl> items_;
};

class GiftWalletUICtrl : public RedeemWindowCtrl<GiftWalletUI> {
public:
    GiftWalletUICtrl() : Switched(UICtrlMsg::C_OpenGiftWalletUI, UICtrlMsg::C_CloseGiftWalletUI) {}
    // Shows the records in hand, and asks for fresh ones.
    void OpenUI(const Payload& kind) override;

private:
    void AddListener() override;
    void AddServerListener() override;
    void OnHistory(const S2C_redeem_history& reply);
    void OnUpdataInfo();
    std::vector<WalletRecord> Records() const;

    GiftsType giftsType = GiftsType::diamondCard;
    std::vector<SpecCoinRecordData> SpecCoinRecordList;
};

}  // namespace ProjectApp
