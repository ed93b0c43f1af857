/*
 * Carries the redeem windows' requests to the server and turns the answers into messages for those
 * windows. Gift, cash and credit requests go through MoneyRequests, which also tells whether one
 * of that type is still out; special coins go through the card model. An answered gift, cash or
 * special coin redemption is announced with a text, then a short poll refreshes the records. The
 * gift list has its own path, with one retry for a fallback country.
 */
#include "game/rewards/redeem/RedeemCtrl.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/data/MoneyRequests.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/cards/CardPayout.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/BalanceMessages.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kPollSeconds = 2;
constexpr char kFallbackCountry[] = "US";
// FinishRedemption fills {0} with "gift" or "paypal".
constexpr char kSuccessText[] =
    "Congratulations!You have successfully redeemed! The {0} card will reach your account in 3~7 Days!";

// The redemption history is requested along with either field, so a refresh of gifts or cash
// brings the special coin records up to date as well.
void RequestC2S_Info(const std::string& field) {
    C2S_info({field}).Send();
    C2S_redeem_history().Send();
}

// Not while offline, nor while one of that kind is out.
template <class Request>
void SendUnlessPending(decltype(Request::data) data) {
    Request request;
    // Compares the type alone, so a second request is held back even if its amount or address
    // differs. It is dropped without a message to the window.
    const auto isOfItsKind = [&](const MoneyRequest& out) { return out.type == request.type; };
    if (WeakNetworkCtrl::Instance().IsOffline() || MoneyRequests::Instance().IsOut(isOfItsKind)) return;
    if (!MoneyRequests::Instance().HasRoom()) return;
    request.data = std::move(data);
    MoneyRequests::Instance().Send(request);
}

const std::string& Mobile() {
    return CommonGlobal::Instance().UserPersonal().mobile;
}

}  // namespace

void RedeemCtrl::AddListener() {
    Listen(CtrlMsg::InitRedeemInfo, {this, &RedeemCtrl::InitRedeemInfo});
    // A count of 1 makes this a single immediate request, not a poll.
    Listen(CtrlMsg::RequsetRedeemRecord,
           {this, [this](const Payload& field) { FreshRedeemRecord(field.Get<std::string>(), 1); }});
    Listen(CtrlMsg::RedeemGifts, {this, &RedeemCtrl::RequestC2S_redeem});
    Listen(CtrlMsg::RedeemPayPal, {this, &RedeemCtrl::RequestC2S_redeem_cash});
    Listen(CtrlMsg::RedeemCash, {this, &RedeemCtrl::RequestC2S_credit2USD});
    Listen(CtrlMsg::RedeemSpecCoin, {this, &RedeemCtrl::RequestC2S_redeem_spec_coin});
}

// The answers to our own requests, also to those sent again after a login. The server reports the balances itself.
void RedeemCtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_gift_list, {this, &RedeemCtrl::OnGiftList});
    MoneyRequests& money = MoneyRequests::Instance();
    // Success and failure both end in FinishRedemption; the error text alone decides which message
    // the player sees.
    money.OnAnswered(WSNetMsg::C2S_redeem, [this](const MoneyRequest&, const BaseS2CJsonProto& reply) {
        FinishRedemption(reply.err, "gift", C2S_info::field_gifts);
    });
    money.OnAnswered(WSNetMsg::C2S_redeem_cash, [this](const MoneyRequest&, const BaseS2CJsonProto& reply) {
        FinishRedemption(reply.err, "paypal", C2S_info::field_redeem_cashes);
    });
    // The cards send the same request; the card model tells which answers are ours.
    GetModel<ActivityCardEmailModel>()->OnCashOutAnswered(
        {this, [this](const std::string& err) { FinishRedemption(err, "paypal", C2S_info::field_redeem_cashes); }});
}

// Runs its requests once. With the gift switch off it returns before InitStatus is set, so a later
// opening of the window tries again.
void RedeemCtrl::InitRedeemInfo() {
    if (InitStatus || !CommonGlobal::Instance().GiftSwitch()) return;
    RequestC2S_Info(C2S_info::field_gifts);
    RequestC2S_Info(C2S_info::field_redeem_cashes);
    // An accepted list, even an empty one, counts as present and is not requested again.
    if (!GetModel<GiftCardModel>()->giftCardBaseList) OnPostGiftList(CommonGlobal::Instance().Country());
    InitStatus = true;
}

void RedeemCtrl::OnPostGiftList(const std::string& country) {
    // Recorded before sending, because OnGiftList compares it with the fallback country to decide
    // whether a retry is left.
    GetModel<GiftCardModel>()->GiftCountry = country;
    C2S_gift_list request;
    request.data.country = country;
    request.Send();
}

void RedeemCtrl::OnGiftList(const S2C_gift_list& reply) {
    if (!reply.err.empty()) return;
    const auto model = GetModel<GiftCardModel>();
    const auto& groups = reply.data.OrEmpty().gift_list;
    // An empty list for BR, say, leads to one more request for US. If that is empty too,
    // GiftCountry already equals the fallback, so the empty list is accepted and the requests
    // stop.
    if (groups.empty() && model->GiftCountry != kFallbackCountry) return OnPostGiftList(kFallbackCountry);

    model->giftCardBaseList = groups;
    // The flat list must be rebuilt before FreshGiftCard goes out, since the window draws from it
    // and not from the message.
    model->InitGiftCardList();
    Send(CtrlMsg::FreshGiftCard, groups);
}

void RedeemCtrl::RequestC2S_redeem(const Payload& giftCardInfo) {
    const auto info = giftCardInfo.Get<RedeemGiftCardInfo>();
    SendUnlessPending<C2S_redeem>({.id = info.gifts.id, .redeem_email = info.email, .mobile = Mobile()});
}

void RedeemCtrl::RequestC2S_redeem_cash(const Payload& payPalCardInfo) {
    const auto info = payPalCardInfo.Get<RedeemPayPalCardInfo>();
    const CommonGlobal& global = CommonGlobal::Instance();
    // The row's amount is converted with the player's rate: a rate of 5 and an amount of 10 send
    // 50. The trial offer is recognised by its row id, which PayPalList assigns.
    SendUnlessPending<C2S_redeem_cash>({.amount = global.UseRate() * info.paypal.amount,
                                        .redeem_email = info.email,
                                        .mobile = Mobile(),
                                        .USD = true,
                                        .country = global.Country(),
                                        .paypal_trial = info.paypal.id == kPayPalTrialRowId});
}

// The cards send the same request, so it goes through them: one of either is out at a time.
void RedeemCtrl::RequestC2S_redeem_spec_coin(const Payload& specCoinInfo) {
    const auto info = specCoinInfo.Get<RedeemSpecCoinInfo>();
    // Its answer comes back through OnCashOutAnswered. The "PP" type is also what the wallet looks
    // for when it picks its history replies.
    GetModel<ActivityCardEmailModel>()->SendRedemption({.amount = info.amount,
                                                        .redeem_email = info.email,
                                                        .mobile = Mobile(),
                                                        .type = "PP",
                                                        .country = CommonGlobal::Instance().Country()});
}

void RedeemCtrl::RequestC2S_credit2USD() {
    // The diamond count is narrowed to the request's int with a saturating cast, so a huge value
    // stops at the limit of int.
    const int credit = SaturateCast<int>(CommonGlobal::Instance().RedeemCashConsumeDiamonds());
    SendUnlessPending<C2S_credit2USD>({.credit = credit});
}

void RedeemCtrl::FinishRedemption(const std::string& err, std::string_view cardKind, const std::string& field) {
    // An empty error means success. The records are polled after a failure as well.
    Send(CtrlMsg::FinishCardRedeem, err.empty() ? Format(kSuccessText, cardKind) : err);
    FreshRedeemRecord(field, FreshRedeemRecordTimes);
}

// A single request leaves a running poll alone.
void RedeemCtrl::FreshRedeemRecord(const std::string& field, int times) {
    if (times < 2) return RequestC2S_Info(field);
    // One poll runs at a time: a new one replaces the old, whichever field that was asking for.
    DisposeTimer(timer);
    // The field is captured by copy, because the caller's string may be gone when the timer fires.
    timer = TimerUtil::GlobalTimer().AddRepeatTimer(times, kPollSeconds, {this, [field] { RequestC2S_Info(field); }});
}

}  // namespace ProjectApp
