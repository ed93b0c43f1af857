#include "game/rewards/redeem/RedeemCtrl.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/cards/CardPayout.h"
#include "net/messages/BalanceMessages.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kPollSeconds = 2;
constexpr char kFallbackCountry[] = "US";
constexpr char kSuccessText[] =
    "Congratulations!You have successfully redeemed! The {0} card will reach your account in 3~7 Days!";

void RequestC2S_Info(const std::string& field) {
    C2S_info({field}).Send();
    C2S_redeem_history().Send();
}

template <class Request>
void SendUnlessPending(bool& isPending, decltype(Request::data) data) {
    if (isPending) return;
    Request request;
    request.data = std::move(data);
    isPending = request.Send();
}

const std::string& Mobile() {
    return CommonGlobal::Instance().UserPersonal().mobile;
}

}  // namespace

void RedeemCtrl::AddListener() {
    Listen(CtrlMsg::InitRedeemInfo, {this, &RedeemCtrl::InitRedeemInfo});
    Listen(CtrlMsg::RequsetRedeemRecord,
           {this, [this](const Payload& field) { FreshRedeemRecord(field.Get<std::string>(), 1); }});
    Listen(CtrlMsg::RedeemGifts, {this, &RedeemCtrl::RequestC2S_redeem});
    Listen(CtrlMsg::RedeemPayPal, {this, &RedeemCtrl::RequestC2S_redeem_cash});
    Listen(CtrlMsg::RedeemCash, {this, &RedeemCtrl::RequestC2S_credit2USD});
    Listen(CtrlMsg::RedeemSpecCoin, {this, &RedeemCtrl::RequestC2S_redeem_spec_coin});
    Listen(AppMsg::WebSocketServer_Disconnect,
           {this, [this] { redeemGifts = redeemPaypal = redeemSpecCoin = redeemMoney = false; }});
    // A reply that came just before the line dropped is still queued, so it stays ours until the next login.
    Listen(CtrlMsg::Login_ReloginSucceed, {this, [this] { isSpecCoinOurs = false; }});
}

void RedeemCtrl::AddServerListener() {
    const auto onGiftCard = [this](const S2C_redeem& reply) {
        redeemGifts = false;
        FinishRedemption(reply.err, "gift", C2S_info::field_gifts);
    };
    const auto onCash = [this](const S2C_redeem_cash& reply) {
        redeemPaypal = false;
        FinishRedemption(reply.err, "paypal", C2S_info::field_redeem_cashes);
    };
    // The cards send it too: a reply while none of ours is out answers one of theirs.
    const auto onSpecCoin = [this](const S2C_redeem_spec_coin& reply) {
        redeemSpecCoin = false;
        if (!std::exchange(isSpecCoinOurs, false)) return;
        FinishRedemption(reply.err, "paypal", C2S_info::field_redeem_cashes);
    };

    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_gift_list, {this, &RedeemCtrl::OnGiftList});
    Listen(server, WSNetMsg::S2C_redeem, {this, onGiftCard});
    Listen(server, WSNetMsg::S2C_redeem_cash, {this, onCash});
    Listen(server, WSNetMsg::S2C_redeem_spec_coin, {this, onSpecCoin});
    Listen(server, WSNetMsg::S2C_credit2USD, {this, [this] { redeemMoney = false; }});
}

void RedeemCtrl::InitRedeemInfo() {
    if (InitStatus || !CommonGlobal::Instance().GiftSwitch()) return;
    RequestC2S_Info(C2S_info::field_gifts);
    RequestC2S_Info(C2S_info::field_redeem_cashes);
    if (!GetModel<GiftCardModel>()->giftCardBaseList) OnPostGiftList(CommonGlobal::Instance().Country());
    InitStatus = true;
}

void RedeemCtrl::OnPostGiftList(const std::string& country) {
    GetModel<GiftCardModel>()->GiftCountry = country;
    C2S_gift_list request;
    request.data.country = country;
    request.Send();
}

void RedeemCtrl::OnGiftList(const S2C_gift_list& reply) {
    if (!reply.err.empty()) return;
    const auto model = GetModel<GiftCardModel>();
    const auto& groups = reply.data.OrEmpty().gift_list;
    if (groups.empty() && model->GiftCountry != kFallbackCountry) return OnPostGiftList(kFallbackCountry);

    model->giftCardBaseList = groups;
    model->InitGiftCardList();
    Send(CtrlMsg::FreshGiftCard, groups);
}

void RedeemCtrl::RequestC2S_redeem(const Payload& giftCardInfo) {
    const auto info = giftCardInfo.Get<RedeemGiftCardInfo>();
    SendUnlessPending<C2S_redeem>(redeemGifts, {.id = info.gifts.id, .redeem_email = info.email, .mobile = Mobile()});
}

void RedeemCtrl::RequestC2S_redeem_cash(const Payload& payPalCardInfo) {
    const auto info = payPalCardInfo.Get<RedeemPayPalCardInfo>();
    const CommonGlobal& global = CommonGlobal::Instance();
    SendUnlessPending<C2S_redeem_cash>(redeemPaypal, {.amount = global.UseRate() * info.paypal.amount,
                                                      .redeem_email = info.email,
                                                      .mobile = Mobile(),
                                                      .USD = true,
                                                      .country = global.Country(),
                                                      .paypal_trial = info.paypal.id == kPayPalTrialRowId});
}

// The cards send the same request, so it goes through them: a reply then always belongs to the one that is out.
void RedeemCtrl::RequestC2S_redeem_spec_coin(const Payload& specCoinInfo) {
    if (redeemSpecCoin) return;
    const auto info = specCoinInfo.Get<RedeemSpecCoinInfo>();
    redeemSpecCoin =
        GetModel<ActivityCardEmailModel>()->SendRedemption({.amount = info.amount,
                                                            .redeem_email = info.email,
                                                            .mobile = Mobile(),
                                                            .type = "PP",
                                                            .country = CommonGlobal::Instance().Country()});
    isSpecCoinOurs = redeemSpecCoin;
}

void RedeemCtrl::RequestC2S_credit2USD() {
    const int credit = SaturateCast<int>(CommonGlobal::Instance().RedeemCashConsumeDiamonds());
    SendUnlessPending<C2S_credit2USD>(redeemMoney, {.credit = credit});
}

void RedeemCtrl::FinishRedemption(const std::string& err, std::string_view cardKind, const std::string& field) {
    Send(CtrlMsg::FinishCardRedeem, err.empty() ? Format(kSuccessText, cardKind) : err);
    FreshRedeemRecord(field, FreshRedeemRecordTimes);
}

// A single request leaves a running poll alone.
void RedeemCtrl::FreshRedeemRecord(const std::string& field, int times) {
    if (times < 2) return RequestC2S_Info(field);
    DisposeTimer(timer);
    timer = TimerUtil::GlobalTimer().AddRepeatTimer(times, kPollSeconds, {this, [field] { RequestC2S_Info(field); }});
}

}  // namespace ProjectApp
