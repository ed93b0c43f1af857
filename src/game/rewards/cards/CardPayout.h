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

struct MoneyRequest;
struct RedemptionOut;
struct S2C_redeem_history;

// The kinds of payout that book a redemption.
inline constexpr char kCardPayout[] = "card";
inline constexpr char kRungPayout[] = "rung";

// What a redemption's request names, so that its answer books it even after a restart.
struct PayoutBooking {
    std::string payout;  // Which kind of payout; empty for the redeem window's cash-out, which books nothing here.
    int id = 0;
    JSON_FIELDS(payout, id)
};

// Only one redemption is out at a time, whichever page sent it. Its request stays in the save until the server has
// answered it, is sent again with the same id after every login, and the card or rung is not offered meanwhile. A
// server that keeps no ids forgets a request whose answer was lost: its history tells at the next login whether it was
// paid, as it does for the notes that a save from before ids may still hold.
class ActivityCardEmailModel : public BaseModel {
public:
    // Marks a payout of that kind as redeemed in the save, by its id.
    void AddBooking(const std::string& payout, Delegate<void(int id)> book);
    // For the redeem window's cash-out: told of each answer to one of its requests.
    void OnCashOutAnswered(Delegate<void(const std::string& err)> answered);
    // Whether that card or rung is being redeemed.
    static bool IsOut(const std::string& payout, int id);
    // Does nothing while another is out or unsettled, or while offline. A success is booked whether or not a page is
    // still open.
    void SendRedeemSepcCoinReq(const PayoutOffer& offer, const std::string& email);
    // The redeem window's cash-out. Tells whether it went out.
    bool SendRedemption(const C2S_redeem_spec_coin_data& data);

private:
    void AddListener() override;
    static bool IsBusy();
    bool SendRequest(C2S_redeem_spec_coin_data data, const PayoutBooking& booking);
    void OnAnswered(const MoneyRequest& request, const BaseS2CJsonProto& reply);
    void Book(const PayoutBooking& booking, bool isPaid);
    void NoteForgotten(const MoneyRequest& request);
    void AskForHistory();
    void OnRedeemHistoryResp(const S2C_redeem_history& reply);
    // Forgets each noted payout that `isPaid` has an answer for, and books it if that is yes.
    void Settle(const std::function<std::optional<bool>(const RedemptionOut&)>& isPaid);

    bool isAskingHistory_ = false;  // Since this login.
    std::map<std::string, Delegate<void(int)>> bookings_;
    Delegate<void(const std::string&)> cashOutAnswered_;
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
        : PayoutEmailUICtrl(UICtrlMsg::ActivityCardEmailUI_Open, UICtrlMsg::ActivityCardEmailUI_Close, kCardPayout) {}

private:
    PayoutOffer OfferOf(const Payload& row) const override;
    void Book(int id) override;
};

}  // namespace ProjectApp
