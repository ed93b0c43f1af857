#include "game/rewards/cards/CardPayout.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/EmailRule.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

using UI::G026_login::com_login;

void ActivityCardEmailModel::AddListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem_spec_coin,
           {this, &ActivityCardEmailModel::OnRedeemSpecCoinResp});
    // A reply that came just before the line dropped is still queued, so the booking waits until the next login.
    Listen(AppMsg::WebSocketServer_Disconnect, {this, [this] { isInFlight_ = false; }});
    Listen(CtrlMsg::Login_ReloginSucceed, {this, [this] { book_ = nullptr; }});
}

void ActivityCardEmailModel::SendRedeemSepcCoinReq(const PayoutOffer& offer, const std::string& email) {
    SendRedemption({.amount = static_cast<float>(offer.dollars),
                    .redeem_email = email,
                    .mobile = CommonGlobal::Instance().UserPersonal().mobile,
                    .type = ActivityCardModel::RedeemName(offer.kind),
                    .country = "US"},
                   offer.book);
}

bool ActivityCardEmailModel::SendRedemption(const C2S_redeem_spec_coin_data& data, Action book) {
    if (isInFlight_) return false;
    C2S_redeem_spec_coin request;
    request.data = data;
    isInFlight_ = request.Send();
    if (isInFlight_) book_ = std::move(book);
    return isInFlight_;
}

// NewInviteEmailUICtrl shows the refusals of both pages.
void ActivityCardEmailModel::OnRedeemSpecCoinResp(const S2C_redeem_spec_coin& reply) {
    isInFlight_ = false;
    const Action book = std::exchange(book_, nullptr);
    if (!book || !reply.err.empty()) return;

    book();
    PreferencesMgr::Instance().ImmediatelySendSave();  // A crash must not leave it redeemable.
    Send(UICtrlMsg::ActivityCardUI_RedeemSuccess);
    Send(UICtrlMsg::ActivityCardConditionUI_Close);
}

void PayoutEmailUI::AddListener() {
    ui->btn_close->onTap.Add({this, &PayoutEmailUI::CtrlCloseUI});
    ui->btn_redeem->onTap.Add({this, &PayoutEmailUI::OnRedeemClick});
    ui->btn_google->onTap.Add([] { Channel::Current().googleLogin(); });
    ui->btn_facebook->onTap.Add([] { Channel::Current().facebookLogin(); });
    ui->btn_tos->onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::ServiceAgreement); });

    const auto confirmIfOurs = [this] {
        if (offer.isRedeemed()) SetUIStatus(com_login::ShowStatus_confrim);
    };
    Listen(UICtrlMsg::ActivityCardUI_RedeemSuccess, {this, confirmIfOurs});
    Listen(CtrlMsg::BindLoginTokenFinish, {this, [this] { SetUIStatus(com_login::ShowStatus_email); }});
}

void PayoutEmailUI::OnOpen(const Payload& args) {
    offer = args.Get<PayoutOffer>();
    if (const auto value = CardValueText(offer.kind, ToText(offer.dollars, "f2"))) {
        const bool isPayPal = offer.kind == ActivityCardType::PayPalCard;
        ui->cont_topShow->SetPage(isPayPal ? com_login::TopShow_paypalCard_record
                                           : com_login::TopShow_googlePlay_record);
        (isPayPal ? ui->text_pp : ui->text_gp)->SetText(*value);
    }
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
}

void PayoutEmailUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

void PayoutEmailUI::OnRedeemClick() {
    if (offer.isRedeemed()) return SetUIStatus(com_login::ShowStatus_confrim);
    const std::string& address = ui->textp_retype->Text();
    if (!EmailRule::Accept(ui->textp_email->Text(), address)) return;
    if (!CommonGlobal::Instance().LoginFacebookOrGoogleStatus()) return SetUIStatus(com_login::ShowStatus_login);
    GetModel<ActivityCardEmailModel>()->SendRedeemSepcCoinReq(offer, address);
}

PayoutOffer ActivityCardEmailUICtrl::OfferOf(const Payload& row) const {
    const ActivityCardVO card = *row.Get<const ActivityCardVO*>();
    const auto model = GetModel<ActivityCardModel>();
    const auto book = [=] {
        model->BookRedemption(card);
        ChannelMgr::Instance().SendStatisticEvent(Format("id{0}_redeem_suc", card.id));
    };
    return {card.CardType, card.CardDenomination,
            [=] { return model->GetCardState(card) == ActivityCardState::Redeemed; }, book};
}

}  // namespace ProjectApp
