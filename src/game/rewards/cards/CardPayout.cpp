#include "game/rewards/cards/CardPayout.h"

#include <set>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/EmailRule.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

using UI::G026_login::com_login;

void ActivityCardEmailModel::AddListener() {
    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_redeem_spec_coin, {this, &ActivityCardEmailModel::OnRedeemSpecCoinResp});
    Listen(server, WSNetMsg::S2C_redeem_history, {this, &ActivityCardEmailModel::OnRedeemHistoryResp});
    // A reply that came just before the line dropped is still queued, and is booked as it arrives.
    Listen(AppMsg::WebSocketServer_Disconnect, {this, [this] { isInFlight_ = isAskingHistory_ = false; }});
    for (const CtrlMsg login : {CtrlMsg::Preferences_Inited, CtrlMsg::Login_ReloginSucceed}) {
        Listen(login, {this, &ActivityCardEmailModel::AskForHistory});
    }
}

void ActivityCardEmailModel::AddBooking(const std::string& payout, Delegate<void(int id)> book) {
    bookings_[payout] = std::move(book);
}

bool ActivityCardEmailModel::IsBusy() const {
    return isInFlight_ || !PreferencesMgr::Instance().RedemptionsOut().empty();
}

void ActivityCardEmailModel::SendRedeemSepcCoinReq(const PayoutOffer& offer, const std::string& email) {
    if (IsBusy()) return;
    const std::string type = ActivityCardModel::RedeemName(offer.kind);
    const std::int64_t now = DateTimeMgr::Instance().GetServerCurrTimestamp();
    const RedemptionOut out{Format("{0}-{1}-{2}", offer.payout, offer.id, now), type, offer.payout, offer.id};

    // Noted first, and the note uploaded ahead of the request, so that neither a lost answer nor a crash leaves it
    // redeemable before the history has been asked.
    auto& save = PreferencesMgr::Instance();
    save.RedemptionsOut().push_back(out);
    save.SaveRedemptionsOut();
    save.ImmediatelySendSave();
    const bool isSent = SendRequest({.amount = static_cast<float>(offer.dollars),
                                     .redeem_email = email,
                                     .mobile = CommonGlobal::Instance().UserPersonal().mobile,
                                     .type = type,
                                     .country = "US",
                                     .redeem_id = out.redeem_id});
    if (!isSent) Settle([](const RedemptionOut&) { return false; });
}

bool ActivityCardEmailModel::SendRedemption(const C2S_redeem_spec_coin_data& data) {
    return !IsBusy() && SendRequest(data);
}

bool ActivityCardEmailModel::SendRequest(const C2S_redeem_spec_coin_data& data) {
    C2S_redeem_spec_coin request;
    request.data = data;
    return isInFlight_ = request.Send();
}

// NewInviteEmailUICtrl shows the refusals of both pages. A reply with nothing noted was the redeem window's.
void ActivityCardEmailModel::OnRedeemSpecCoinResp(const S2C_redeem_spec_coin& reply) {
    isInFlight_ = false;
    if (PreferencesMgr::Instance().RedemptionsOut().empty()) return;

    const bool isPaid = reply.err.empty();
    Settle([=](const RedemptionOut&) { return isPaid; });
    if (!isPaid) return;
    Send(UICtrlMsg::ActivityCardUI_RedeemSuccess);
    Send(UICtrlMsg::ActivityCardConditionUI_Close);
}

void ActivityCardEmailModel::AskForHistory() {
    std::set<std::string> types;
    for (const RedemptionOut& out : PreferencesMgr::Instance().RedemptionsOut()) types.insert(out.type);
    for (const std::string& type : types) {
        C2S_redeem_history request;
        request.data.type = type;
        isAskingHistory_ = request.Send() || isAskingHistory_;
    }
}

// Any history that answers after this login lists what the server did before it. A server that keeps no ids, or
// cannot say, leaves the payout redeemable as it was before the request.
void ActivityCardEmailModel::OnRedeemHistoryResp(const S2C_redeem_history& reply) {
    if (!isAskingHistory_ || !reply.data) return;
    const std::vector<SpecCoinRecordData>& records = reply.data->records;
    const std::string type = reply.data->type;
    const auto isListed = [&](const RedemptionOut& out) {
        return std::ranges::any_of(records,
                                   [&](const SpecCoinRecordData& record) { return record.redeem_id == out.redeem_id; });
    };
    Settle([&](const RedemptionOut& out) -> std::optional<bool> {
        if (out.type != type) return std::nullopt;
        return reply.err.empty() && isListed(out);
    });
    isAskingHistory_ = !PreferencesMgr::Instance().RedemptionsOut().empty();
}

void ActivityCardEmailModel::Settle(const std::function<std::optional<bool>(const RedemptionOut&)>& isPaid) {
    auto& save = PreferencesMgr::Instance();
    const std::vector<RedemptionOut> noted = std::exchange(save.RedemptionsOut(), {});
    for (const RedemptionOut& out : noted) {
        const std::optional<bool> paid = isPaid(out);
        const auto booking = bookings_.find(out.payout);
        if (!paid) {
            save.RedemptionsOut().push_back(out);
        } else if (*paid && booking != bookings_.end()) {
            booking->second(out.id);
        }
    }
    if (save.RedemptionsOut().size() == noted.size()) return;
    save.SaveRedemptionsOut();
    save.ImmediatelySendSave();  // A crash must not leave a paid one redeemable.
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
    return {card.CardType, card.CardDenomination,
            [=] { return model->GetCardState(card) == ActivityCardState::Redeemed; }, Payout(), card.id};
}

void ActivityCardEmailUICtrl::Book(int id) {
    const ActivityCardVO* card = ActivityCardVOModel::Instance().GetVO(id);
    if (!card) return LogUtil::LogErrorFormat("[ActivityCardEmailUICtrl]No card {0} to book", id);
    GetModel<ActivityCardModel>()->BookRedemption(*card);
    ChannelMgr::Instance().SendStatisticEvent(Format("id{0}_redeem_suc", id));
}

}  // namespace ProjectApp
