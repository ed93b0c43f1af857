// The last step of cashing out a card balance: the e-mail page and its request. The activity cards and the invitation
// ladder share both.
#pragma once

#include "game/rewards/cards/ActivityCardUI.h"
#include "net/messages/RedeemMessages.h"
#include "ui_bindings/G026_login.h"

namespace ProjectApp {

// A card or a rung. Its callback outlives the page.
struct PayoutOffer {
    ActivityCardType kind{};
    int dollars = 0;
    Delegate<bool()> isRedeemed;
    std::string payout;  // The booking that marks it as redeemed, and its id there.
    int id = 0;
};

struct RedemptionOut;
struct S2C_redeem_history;

// Replies do not name their request, so only one payout is out at a time, whichever page sent it. A card or rung is
// noted in the save before its request goes out, and stays noted until its answer comes. If the answer is lost, the
// server's history tells at the next login whether it was paid.
class ActivityCardEmailModel : public BaseModel {
public:
    // Marks a payout of that kind as redeemed in the save, by its id.
    void AddBooking(const std::string& payout, Delegate<void(int id)> book);
    // Does nothing while another is out or unsettled. A success is booked whether or not a page is still open.
    void SendRedeemSepcCoinReq(const PayoutOffer& offer, const std::string& email);
    // For the redeem window's cash-out, which books nothing here. Tells whether it went out.
    bool SendRedemption(const C2S_redeem_spec_coin_data& data);

private:
    void AddListener() override;
    bool IsBusy() const;
    bool SendRequest(const C2S_redeem_spec_coin_data& data);
    void OnRedeemSpecCoinResp(const S2C_redeem_spec_coin& reply);
    void AskForHistory();
    void OnRedeemHistoryResp(const S2C_redeem_history& reply);
    // Forgets each noted payout that `isPaid` has an answer for, and books it if that is yes.
    void Settle(const std::function<std::optional<bool>(const RedemptionOut&)>& isPaid);

    bool isInFlight_ = false;
    bool isAskingHistory_ = false;  // Since this login.
    std::map<std::string, Delegate<void(int)>> bookings_;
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
    PayoutEmailUICtrl(UICtrlMsg openMsg, UICtrlMsg closeMsg, std::string payout)
        : WindowCtrl<TheUI>(openMsg, closeMsg), payout_(std::move(payout)) {}

    // A page that is open takes the new offer and keeps its drawing.
    void OpenUI(const Payload& row) final {
        const PayoutOffer offer = OfferOf(row);
        if (this->IsUIOpen()) this->ui->offer = offer;
        WindowCtrl<TheUI>::OpenUI(offer);
    }

protected:
    const std::string& Payout() const { return payout_; }

private:
    void OnInit() override {
        GetModel<ActivityCardEmailModel>()->AddBooking(payout_, {this, &PayoutEmailUICtrl::Book});
    }
    virtual PayoutOffer OfferOf(const Payload& row) const = 0;
    virtual void Book(int id) = 0;

    std::string payout_;
};

class ActivityCardEmailUI : public PayoutEmailUI {};

class ActivityCardEmailUICtrl : public PayoutEmailUICtrl<ActivityCardEmailUI> {
public:
    ActivityCardEmailUICtrl()
        : PayoutEmailUICtrl(UICtrlMsg::ActivityCardEmailUI_Open, UICtrlMsg::ActivityCardEmailUI_Close, "card") {}

private:
    PayoutOffer OfferOf(const Payload& row) const override;
    void Book(int id) override;
};

}  // namespace ProjectApp
