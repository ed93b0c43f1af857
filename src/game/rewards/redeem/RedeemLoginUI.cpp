/*
 * Takes the player from a chosen offer to a sent redemption: address and balance are checked, a
 * sign-in is requested if there is none, and the matching message goes to RedeemCtrl. The
 * controller holds the offer in choice_, and drawing, checking and sending test its parts in the
 * same order: gift card, PayPal row, special coin. The answer returns as FinishCardRedeem and is
 * shown on the confirmation page.
 */
#include "game/rewards/redeem/RedeemLoginUI.h"

#include <cmath>

#include "game/economy/CommonGlobal.h"
#include "game/rewards/EmailRule.h"
#include "platform/Channel.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using UI::C503_redeem::com_login;

// Hands the condition back, so a caller can show the complaint and return the verdict in one
// statement.
bool Require(bool isEnough, const std::string& complaint) {
    if (!isEnough) CommonGlobal::Instance().ShowTips(complaint);
    return isEnough;
}

}  // namespace

void RedeemLoginUI::AddListener() {
    // The cast is unchecked and relies on this view being opened by RedeemLoginUICtrl.
    ui->btn_redeem->onTap.Add({static_cast<RedeemLoginUICtrl*>(baseUICtrl.Get()), &RedeemLoginUICtrl::EmailLogin});
    // The taps just start a sign-in; the controller goes on when BindLoginTokenFinish arrives.
    ui->btn_facebook->onTap.Add([] { Channel::Current().facebookLogin(); });
    ui->btn_google->onTap.Add([] { Channel::Current().googleLogin(); });
    ui->btn_close->onTap.Add({this, &RedeemLoginUI::CtrlCloseUI});
}

void RedeemLoginUI::OnOpen(const Payload& choice) {
    const auto [diamondCard, paypalCard, isSpecCoin] = choice.Get<RedeemChoice>();
    if (diamondCard) {
        cardCtrl = MakeInitialised<CashCardGCtrl>(ui->com_card);
        cardCtrl->SetData(*diamondCard);
        SetRedeemTypeStatus(com_login::Topshow_giftCard);
    } else if (paypalCard) {
        rayPalCtrl = MakeInitialised<CashRayPalGCtrl>(ui->com_raypal);
        rayPalCtrl->SetData(*paypalCard);
        SetRedeemTypeStatus(com_login::Topshow_paypalCard);
    } else if (isSpecCoin) {
        const CommonGlobal& global = CommonGlobal::Instance();
        // Rounds the shown price to two decimals: 1.239 becomes 123.9, then 124, then 1.24.
        // RedeemCard sends the unrounded value.
        const double price = std::nearbyint(global.PPRedeemEachCoin() * 100) / 100;
        ui->com_pp_one_dollor->tv_card_price->SetText(global.Symol() + ToText(price));
        SetRedeemTypeStatus(com_login::Topshow_ppOneDollor);
    }
}

void RedeemLoginUICtrl::AddListener() {
    Listen(CtrlMsg::BindLoginTokenFinish, {this, &RedeemLoginUICtrl::BindLoginTokenFinish});
    Listen(CtrlMsg::BindMobileFinish, {this, &RedeemLoginUICtrl::BindLoginTokenFinish});
    Listen(CtrlMsg::FinishCardRedeem, {this, &RedeemLoginUICtrl::FinishCardRedeem});
}

void RedeemLoginUICtrl::OpenUI(const Payload& offer) {
    if (const auto* card = offer.TryGet<GiftCardData>()) choice_.diamondCard = *card;
    if (const auto* row = offer.TryGet<RedeemVO>()) choice_.paypalCard = *row;
    if (offer.Is<SpecCoinData>()) choice_.isSpecCoin = true;
    WindowCtrl::OpenUI(choice_);
}

// A card left behind would outrank the next offer, so both are dropped. isSpecCoin stays set, but
// it is consulted only when neither card is present.
void RedeemLoginUICtrl::CloseUI(const Payload& args) {
    choice_.diamondCard.reset();
    choice_.paypalCard.reset();
    WindowCtrl::CloseUI(args);
}

void RedeemLoginUICtrl::EmailLogin() {
    // The checks come before the sign-in, so a player is not sent to sign in for a redemption that
    // cannot go out.
    if (!IsUIOpen() || !PassesChecks()) return;
    if (!CommonGlobal::Instance().LoginFacebookOrGoogleStatus()) return ui->SetUIStatus(com_login::Showstatus_login);
    RedeemCard();
}

// A sign-in can finish at any time, so it counts as consent only on the page that asks for it.
void RedeemLoginUICtrl::BindLoginTokenFinish() {
    if (!IsUIOpen() || ui->ui->cont_showStatus->Page() != com_login::Showstatus_login) return;
    // Checked again because the balance may have changed during the sign-in. A failure returns to
    // the e-mail page, where the address can be corrected.
    if (!PassesChecks()) return ui->SetUIStatus(com_login::Showstatus_email);
    RedeemCard();
}

void RedeemLoginUICtrl::FinishCardRedeem(const Payload& text) {
    if (!IsUIOpen()) return;
    ui->SetUIStatus(com_login::Showstatus_confrim);
    ui->SetErrCode(text.Get<std::string>());
}

bool RedeemLoginUICtrl::PassesChecks() const {
    // The balance is looked at once the address is accepted, so a bad address does not also bring
    // up a balance complaint.
    return EmailRule::Accept(ui->ui->textp_email->Text(), ui->ui->textp_retype->Text()) && JudgeConsumption();
}

bool RedeemLoginUICtrl::JudgeConsumption() const {
    const CommonGlobal& global = CommonGlobal::Instance();
    if (choice_.diamondCard) return Require(global.Diamonds() >= choice_.diamondCard->credit, "NOT ENOUGH DIAMONDS");
    if (choice_.paypalCard) {
        // The price is cut to a whole number before comparing: a rate of 5.5 and an amount of 3
        // give 16.5, so a cash balance of 16 is enough.
        return Require(global.Cash() >= std::trunc(global.UseRate() * choice_.paypalCard->amount), "NOT ENOUGH CASH");
    }
    // Needs the switch on and at least one PP coin; absent player data counts as none. This branch
    // shows no tip when it refuses.
    return choice_.isSpecCoin && global.PPRedeemGiftSwitch() &&
           global.InfoData().basic.OrEmpty().SPEC_COIN.OrEmpty().PP >= 1;
}

void RedeemLoginUICtrl::RedeemCard() {
    // The address is read from the page itself, so the window has to be open.
    if (!IsUIOpen()) return;
    const std::string& email = ui->ui->textp_email->Text();
    if (choice_.diamondCard) {
        Send(CtrlMsg::RedeemGifts, RedeemGiftCardInfo{email, *choice_.diamondCard});
    } else if (choice_.paypalCard) {
        Send(CtrlMsg::RedeemPayPal, RedeemPayPalCardInfo{email, *choice_.paypalCard});
    } else if (choice_.isSpecCoin) {
        const auto amount = static_cast<float>(CommonGlobal::Instance().PPRedeemEachCoin());
        Send(CtrlMsg::RedeemSpecCoin, RedeemSpecCoinInfo{email, amount});
    }
}

}  // namespace ProjectApp
