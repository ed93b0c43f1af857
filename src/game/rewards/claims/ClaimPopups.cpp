/*
 * Pays out card money and chest diamonds and passes each payment on to the fly-in. Card money goes
 * through Pay, which pays at most once, either as the popup opens or at the claim. Claim records
 * the tap, and FlyInOnceAnswered starts the flight when there has been a tap and the PayPal
 * request is no longer out; it is tried again after balance answers and logins. The diamond chest
 * leaves this to AnnouncedDiamonds, asking as it opens and flying in as it closes.
 */
#include "game/rewards/claims/ClaimPopups.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/BalanceMessages.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

template <class Binding>
void ClaimUI<Binding>::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

template <class Binding>
void ClaimUI<Binding>::OnOpen(const Payload& request) {
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    data_ = request.Get<GetRewardData>();
    auto& content = *this->ui->com_c1;
    content.cont_claim->SetPage(data_.type == E_GetRewadType::GpCard ? content.Claim_googlePlay
                                                                     : content.Claim_paypalCard);
    content.text_cash->SetText(Format("${0:f2}", data_.value));
    if (PaysAsItOpens()) Pay();
    // Heard after the save has let an answered request go, or a login has forgotten it.
    this->Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_update_spec_coin,
                 {this, [this](const S2C_update_spec_coin& reply) {
                      request_ = MoneyRequests::Instance().Latest(request_);
                      if (!request_.empty() && MoneyRequests::AnsweredId(reply) == request_) {
                          // The answer can come before the tap. A refusal is then kept here until
                          // Claim, which closes the popup without a flight.
                          isRefused_ = !reply.err.empty();
                      }
                      FlyInOnceAnswered();
                  }});
    this->Listen(CtrlMsg::Login_ReloginSucceed, {this, &ClaimUI::FlyInOnceAnswered});
}

template <class Binding>
void ClaimUI<Binding>::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
    if (!isFlown_) announced_.Release();  // A flown one goes with its flight.
    data_.onClose();
}

// By now the controller may have a newer popup.
template <class Binding>
void ClaimUI<Binding>::CloseIfOpen() {
    if (this->IsOpen()) this->CtrlCloseUI();
}

template <class Binding>
bool ClaimUI<Binding>::Pay() {
    if (isPaid_) return true;
    auto& save = PreferencesMgr::Instance();
    if (data_.type == E_GetRewadType::GpCard) {
        // Read before the save changes, as the flight starts from it: with 12.50 on the card and a
        // reward of 2.00, the save goes to 14.50 and the figure rolls from 12.50 to 14.50.
        before_ = save.GpCash();
        announced_ = HeldPayout(HeldBalance::GooglePlayCard, before_, data_.value);
        save.SetGpCash(save.GpCash() + data_.value);
        save.ImmediatelySendSave();  // The server's card balance follows the save.
        return isPaid_ = true;
    }
    before_ = CommonGlobal::Instance().PPCashFloat();
    announced_ = HeldPayout(HeldBalance::PayPalCard, before_, data_.value);
    request_ = save.SavePPSpecCoin(data_.value, data_.param, data_.keyString);
    isPaid_ = !request_.empty();
    // Nothing went out, so the displays need not hold anything back, and the next Claim tries
    // again.
    if (!isPaid_) announced_ = {};
    return isPaid_;
}

template <class Binding>
void ClaimUI<Binding>::Claim() {
    // The claim counts only once Pay has succeeded, so a tap that could not pay can be repeated.
    if (isClaimed_ || !Pay()) return;
    isClaimed_ = true;
    FlyInOnceAnswered();
}

// The flight rolls the figure up from where it was before the payment, which a quit meanwhile must not lose. A request
// that a server which keeps no ids has forgotten counts as paid, as it always did.
template <class Binding>
void ClaimUI<Binding>::FlyInOnceAnswered() {
    const auto isOurs = [this](const MoneyRequest& out) { return out.request_id == request_; };
    // A Google Play payment has no request and passes straight away.
    if (!isClaimed_ || isFlown_ || (!request_.empty() && MoneyRequests::Instance().IsOut(isOurs))) return;
    // Set before anything closes the popup: OnClose would otherwise release the announcement that
    // the flight shares, and the displays would jump to the new balance early.
    isFlown_ = true;
    if (isRefused_) {
        announced_.Release();
        return CloseIfOpen();
    }
    RewardTrasitionInfo flight(before_, before_ + data_.value, {});
    flight.announced = announced_;

    if (data_.type == E_GetRewadType::GpCard) {
        flight.RewardType = RewardType::coin;
        // The card popup stays open under its flight and closes when the figure has rolled up,
        // whereas the PayPal one closes first. The callback keeps the popup alive until then.
        flight.callback = [self = KeepAlive<ClaimUI>()] { self->CloseIfOpen(); };
    } else {
        CloseIfOpen();
        flight.pays = DiamondPayout::PayPalDollars;
    }
    CommonGlobal::Instance().ShowRewardAni(flight);
}

// The template's bodies are in this file, so each binding that ClaimUI is used with needs its line
// here.
template class ClaimUI<UI::G029_claim::com_claim>;
template class ClaimUI<UI::G029_claim::com_watchAD>;

void GetRewardUI::AddListener() {
    ui->com_c1->btn_claim->onTap.Add({this, &GetRewardUI::Claim});
}

void GetRewardWithAdUI::AddListener() {
    ui->com_c1->btn_noThanks->onTap.Add({this, &GetRewardWithAdUI::CtrlCloseUI});
    ui->com_c1->btn_watchAd->onTap.Add({this, &GetRewardWithAdUI::OnWatchClick});
}

void GetRewardWithAdUI::OnWatchClick() {
    // If the payment could not be asked for after the video, another tap claims without a second
    // video.
    if (hasWatched_) return Claim();
    LogicHelp::WatchVideoSucceed([self = KeepAlive<GetRewardWithAdUI>()] { self->OnWatched(); });
}

void GetRewardWithAdUI::OnWatched() {
    hasWatched_ = true;
    // The popup may have been closed during the video. Its controls are then left alone, but the
    // reward is still claimed.
    Controller* video = IsOpen() ? ui->com_c1->FindController("cont_video") : nullptr;
    if (video) video->SetPage(video->FindPage("watched"));
    Claim();
}

void GetDiadmondUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Tips;
    info.isNeedUIMask = true;
}

void GetDiadmondUI::OnOpen(const Payload&) {
    ui->text_diamond->SetText(Format("+{0}", CommonVOStatic::buffReward));
    LogicHelp::ShowSpark(*ui->gh_spark);
    ui->btn_tap->onTap.Add({this, &GetDiadmondUI::Close});
    // Owed: the popup shows it as won, and nothing offers it again.
    reward_.Ask(CommonVOStatic::buffReward, CommonVOModel::Instance().GetVOByStaticKey("buffReward"),
                CommonVO::Field::staticValue, true);
}

void GetDiadmondUI::OnClose() {
    reward_.FlyIn();  // Offline nothing is shown.
}

}  // namespace ProjectApp
