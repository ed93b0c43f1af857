// The last step of cashing out a card balance: the e-mail page and its request. The activity cards and the invitation
// ladder share both.
#pragma once

#include "game/rewards/cards/ActivityCardUI.h"
#include "net/messages/RedeemMessages.h"
#include "ui_bindings/G026_login.h"

namespace ProjectApp {

// A card or a rung. Its callbacks outlive the page.
struct PayoutOffer {
    ActivityCardType kind{};
    int dollars = 0;
    Delegate<bool()> isRedeemed;
    Action book;  // Marks it as redeemed in the save.
};

// Replies do not name their request, so only one payout is out at a time, whichever page sent it.
class ActivityCardEmailModel : public BaseModel {
public:
    // Does nothing while another is out. A success is booked whether or not a page is still open.
    void SendRedeemSepcCoinReq(const PayoutOffer& offer, const std::string& email);
    // For the redeem window's cash-out, which books nothing here. Tells whether it went out.
    bool SendRedemption(const C2S_redeem_spec_coin_data& data, Action book = {});

private:
    void AddListener() override;
    void OnRedeemSpecCoinResp(const S2C_redeem_spec_coin& reply);

    bool isInFlight_ = false;
    Action book_;
};

class PayoutEmailUI : public CardPopup<UI::G026_login::com_login> {
public:
    PayoutOffer offer;

private:
    void AddListener() override;
    void OnOpen(const Payload& args) override;
    void OnClose() override;
    void OnRedeemClick();
    void SetUIStatus(int index) { ui->cont_showStatus->SetPage(index); }
};

template <class TheUI>
class PayoutEmailUICtrl : public WindowCtrl<TheUI> {
public:
    using WindowCtrl<TheUI>::WindowCtrl;

    // A page that is open takes the new offer and keeps its drawing.
    void OpenUI(const Payload& row) final {
        const PayoutOffer offer = OfferOf(row);
        if (this->IsUIOpen()) this->ui->offer = offer;
        WindowCtrl<TheUI>::OpenUI(offer);
    }

private:
    virtual PayoutOffer OfferOf(const Payload& row) const = 0;
};

class ActivityCardEmailUI : public PayoutEmailUI {};

class ActivityCardEmailUICtrl : public PayoutEmailUICtrl<ActivityCardEmailUI> {
public:
    ActivityCardEmailUICtrl()
        : PayoutEmailUICtrl(UICtrlMsg::ActivityCardEmailUI_Open, UICtrlMsg::ActivityCardEmailUI_Close) {}

private:
    PayoutOffer OfferOf(const Payload& row) const override;
};

}  // namespace ProjectApp
