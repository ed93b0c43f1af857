/*
 * Redeems cards and other payouts through the server, and books those that were paid.
 * PayoutEmailUI checks the address and the login, then hands its offer to ActivityCardEmailModel,
 * which sends the payout's name and id along with the request. The answer brings them back, and
 * Book calls the delegate registered under that name. A request that MoneyRequests has forgotten
 * is noted in the save and settled by the server's redemption history instead. A new redemption is
 * sent only when none is unanswered or noted.
 */
#include "game/rewards/cards/CardPayout.h"

#include <set>

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/EmailRule.h"
#include "game/rewards/cards/CardHistory.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

using UI::G026_login::com_login;

namespace {

bool IsRedemption(const MoneyRequest& request) {
    return request.type == WSNetMsg::C2S_redeem_spec_coin;
}

// A redemption's request takes nothing back when it is refused: its undo only carries what the answer books.
PayoutBooking BookingOf(const MoneyRequest& request) {
    // An empty payout name, which is also what SendRedemption sends, means that there is nothing
    // to book.
    return request.undo.args.IsNull() ? PayoutBooking() : request.undo.args.As<PayoutBooking>();
}

}  // namespace

void ActivityCardEmailModel::AddListener() {
    MoneyRequests& money = MoneyRequests::Instance();
    // The booking travels inside the request and not in this object, so an answer to a request
    // kept across a restart can still be booked.
    money.OnForgotten(WSNetMsg::C2S_redeem_spec_coin, [this](const MoneyRequest& request) { NoteForgotten(request); });
    money.OnAnswered(
        WSNetMsg::C2S_redeem_spec_coin,
        [this](const MoneyRequest& request, const BaseS2CJsonProto& reply) { OnAnswered(request, reply); });
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem_history,
           {this, &ActivityCardEmailModel::OnRedeemHistoryResp});
    // A history asked for on a lost connection is no longer waited for. The logins below ask again
    // for whatever is still noted.
    Listen(AppMsg::WebSocketServer_Disconnect, {this, [this] { isAskingHistory_ = false; }});
    for (const CtrlMsg login : {CtrlMsg::Preferences_Inited, CtrlMsg::Login_ReloginSucceed}) {
        Listen(login, {this, &ActivityCardEmailModel::AskForHistory});
    }
}

void ActivityCardEmailModel::AddBooking(const std::string& payout, Delegate<void(int id)> book) {
    // Each payout name has one delegate; registering the name again replaces it.
    bookings_[payout] = std::move(book);
}

void ActivityCardEmailModel::OnCashOutAnswered(Delegate<void(const std::string& err)> answered) {
    // There is room for one listener, which gets the answers to requests without a payout name.
    cashOutAnswered_ = std::move(answered);
}

bool ActivityCardEmailModel::IsOut(const std::string& payout, int id) {
    // A redemption can wait in two places: among the open requests, or among the notes in the save
    // once its request was forgotten. Without the second, a card would be offered again before the
    // history has told whether it was paid.
    const bool isRequested = MoneyRequests::Instance().IsOut([&](const MoneyRequest& request) {
        if (!IsRedemption(request)) return false;
        const PayoutBooking booking = BookingOf(request);
        return booking.payout == payout && booking.id == id;
    });
    return isRequested ||
           std::ranges::any_of(PreferencesMgr::Instance().RedemptionsOut(),
                               [&](const RedemptionOut& out) { return out.payout == payout && out.id == id; });
}

bool ActivityCardEmailModel::IsBusy() {
    return MoneyRequests::Instance().IsOut(IsRedemption) || !PreferencesMgr::Instance().RedemptionsOut().empty();
}

void ActivityCardEmailModel::SendRedeemSepcCoinReq(const PayoutOffer& offer, const std::string& email) {
    // The kind is sent under its server name, so a PayPal offer of 10 goes out as amount 10 and
    // type "PP".
    SendRequest({.amount = static_cast<float>(offer.dollars),
                 .redeem_email = email,
                 .mobile = CommonGlobal::Instance().UserPersonal().mobile,
                 .type = ActivityCardModel::RedeemName(offer.kind),
                 .country = "US"},
                {offer.payout, offer.id});
}

bool ActivityCardEmailModel::SendRedemption(const C2S_redeem_spec_coin_data& data) {
    return SendRequest(data, {});
}

// The server keeps the request's id in its record as `redeem_id`, which the history fallback reads.
bool ActivityCardEmailModel::SendRequest(C2S_redeem_spec_coin_data data, const PayoutBooking& booking) {
    // Checked before a request exists, so a refusal leaves nothing behind to be sent later. IsBusy
    // looks at redemptions of every payout, so one must be settled before the next can draw on a
    // balance.
    if (IsBusy() || WeakNetworkCtrl::Instance().IsOffline() || !MoneyRequests::Instance().HasRoom()) return false;
    C2S_redeem_spec_coin request;
    request.data = std::move(data);
    // Only the second part of the undo is filled. It holds the booking as JSON, which BookingOf
    // reads back once the request is answered or forgotten.
    MoneyRequests::Instance().Send(request, {{}, JsonValue::From(booking)});
    return true;
}

// NewInviteEmailUICtrl shows the refusals of both pages.
void ActivityCardEmailModel::OnAnswered(const MoneyRequest& request, const BaseS2CJsonProto& reply) {
    const PayoutBooking booking = BookingOf(request);
    // This request came through SendRedemption. Its result goes to the listener alone, with an
    // empty text for success.
    if (booking.payout.empty()) {
        if (cashOutAnswered_) cashOutAnswered_(reply.err);
        return;
    }
    Book(booking, reply.err.empty());
}

void ActivityCardEmailModel::Book(const PayoutBooking& booking, bool isPaid) {
    if (isPaid) {
        // The delegate runs before any message goes out, so that listeners find the new state.
        // PayoutEmailUI relies on this: it asks isRedeemed when it hears
        // ActivityCardUI_RedeemSuccess.
        const auto book = bookings_.find(booking.payout);
        if (book != bookings_.end()) book->second(booking.id);
        PreferencesMgr::Instance().ImmediatelySendSave();  // A crash must not leave a paid one redeemable.
    }
    // An open card list or ladder shows the change, also when it came at a login.
    Send(CtrlMsg::Info_Updated);
    // Nothing was booked for a refused one, so the popups stay open and it can be tried again.
    if (!isPaid) return;
    Send(UICtrlMsg::ActivityCardUI_RedeemSuccess);
    Send(UICtrlMsg::ActivityCardConditionUI_Close);
}

// A server that keeps no ids may have paid it: the history at this login tells.
void ActivityCardEmailModel::NoteForgotten(const MoneyRequest& request) {
    const PayoutBooking booking = BookingOf(request);
    if (booking.payout.empty()) return;
    auto& save = PreferencesMgr::Instance();
    // The type decides which history is asked for and which one may settle the note. A request
    // that carries no type is noted as "PP".
    const std::string type = request.data["type"].IsNull() ? "PP" : request.data["type"].As<std::string>();
    save.RedemptionsOut().push_back({request.request_id, type, booking.payout, booking.id});
    // Saved before asking, so that the note outlasts a restart and the next login can ask again.
    save.SaveRedemptionsOut();
    AskForHistory();
}

void ActivityCardEmailModel::AskForHistory() {
    // The set asks once for each kind: two "PP" notes and one "GP" note make two requests.
    std::set<std::string> types;
    for (const RedemptionOut& out : PreferencesMgr::Instance().RedemptionsOut()) types.insert(out.type);
    for (const std::string& type : types) {
        C2S_redeem_history request;
        request.data.type = type;
        // Send stands first so that it runs for each type. The other way round, the || would skip
        // it as soon as the flag is set. One request sent is enough to wait for a history.
        isAskingHistory_ = request.Send() || isAskingHistory_;
    }
}

// Any history that answers after this login lists what the server did before it. A server that keeps no ids, or
// cannot say, leaves the payout redeemable as it was before the request.
void ActivityCardEmailModel::OnRedeemHistoryResp(const S2C_redeem_history& reply) {
    // The record window asks for histories too, so one that arrives while none is awaited here is
    // ignored.
    if (!isAskingHistory_ || !reply.data) return;
    const std::vector<SpecCoinRecordData>& records = reply.data->records;
    const std::string type = reply.data->type;
    // A record that the server refused paid nothing.
    const auto isListed = [&](const RedemptionOut& out) {
        // The match is by the request's id, not by amount or time. A record still being processed
        // counts as paid, so its card is not offered a second time.
        return std::ranges::any_of(records, [&](const SpecCoinRecordData& record) {
            return record.redeem_id == out.redeem_id &&
                   record.status != static_cast<int>(ActivityCardRecordState::Refused);
        });
    };
    // No value keeps a note waiting, true books it, and false drops it. With one "PP" and one "GP"
    // note, a "PP" history settles the first and leaves the second.
    Settle([&](const RedemptionOut& out) -> std::optional<bool> {
        if (out.type != type) return std::nullopt;
        return reply.err.empty() && isListed(out);
    });
    // Notes of the other kind may remain, and their history is still to come.
    isAskingHistory_ = !PreferencesMgr::Instance().RedemptionsOut().empty();
}

void ActivityCardEmailModel::Settle(const std::function<std::optional<bool>(const RedemptionOut&)>& isPaid) {
    auto& save = PreferencesMgr::Instance();
    // The list is taken out of the save whole, so that unsettled notes can be put back during the
    // loop without changing the list being walked.
    const std::vector<RedemptionOut> noted = std::exchange(save.RedemptionsOut(), {});
    std::vector<std::pair<PayoutBooking, bool>> settled;
    for (const RedemptionOut& out : noted) {
        const std::optional<bool> paid = isPaid(out);
        if (!paid) {
            save.RedemptionsOut().push_back(out);
        } else {
            settled.push_back({{out.payout, out.id}, *paid});
        }
    }
    // If nothing was settled, the same notes went back in the same order, and the save needs no
    // writing.
    if (settled.empty()) return;
    save.SaveRedemptionsOut();
    save.ImmediatelySendSave();
    // Booking comes last, when the settled notes are out of the saved list. IsOut no longer finds
    // them, so a window redrawn by Book's messages shows the final state.
    for (const auto& [booking, paid] : settled) Book(booking, paid);
}

void PayoutEmailUI::AddListener() {
    ui->btn_close->onTap.Add({this, &PayoutEmailUI::CtrlCloseUI});
    ui->btn_redeem->onTap.Add({this, &PayoutEmailUI::OnRedeemClick});
    ui->btn_google->onTap.Add([] { Channel::Current().googleLogin(); });
    ui->btn_facebook->onTap.Add([] { Channel::Current().facebookLogin(); });
    ui->btn_tos->onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::ServiceAgreement); });

    // The success message does not say which payout it is for, so the popup asks its own offer
    // whether that one is now redeemed.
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
    // An offer that is already redeemed goes straight to the confirmation, so another tap cannot
    // send it again.
    if (offer.isRedeemed()) return SetUIStatus(com_login::ShowStatus_confrim);
    const std::string& address = ui->textp_retype->Text();
    // The addresses are checked before the login. A player without one is sent to the login page,
    // and BindLoginTokenFinish brings back the email page, where redeeming takes another tap.
    if (!EmailRule::Accept(ui->textp_email->Text(), address)) return;
    if (!CommonGlobal::Instance().LoginFacebookOrGoogleStatus()) return SetUIStatus(com_login::ShowStatus_login);
    GetModel<ActivityCardEmailModel>()->SendRedeemSepcCoinReq(offer, address);
}

PayoutOffer ActivityCardEmailUICtrl::OfferOf(const Payload& row) const {
    // The row and the model handle are captured by value, so the offer can ask for the card's
    // state afresh at any time after this method has returned.
    const ActivityCardVO card = *row.Get<const ActivityCardVO*>();
    const auto model = GetModel<ActivityCardModel>();
    return {card.CardType, card.CardDenomination,
            [=] { return model->GetCardState(card) == ActivityCardState::Redeemed; }, Payout(), card.id};
}

void ActivityCardEmailUICtrl::Book(int id) {
    // The booking carries only an id, since it may come from the save after a restart. An id that
    // the table lacks is logged, and no card is booked.
    const ActivityCardVO* card = ActivityCardVOModel::Instance().GetVO(id);
    if (!card) return LogUtil::LogErrorFormat("[ActivityCardEmailUICtrl]No card {0} to book", id);
    GetModel<ActivityCardModel>()->BookRedemption(*card);
    ChannelMgr::Instance().SendStatisticEvent(Format("id{0}_redeem_suc", id));
}

}  // namespace ProjectApp
