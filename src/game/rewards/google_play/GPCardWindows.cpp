/*
 * Offers a card for a video and shows the total collected. The controller stores the request in
 * Info, checks the limits and opens the popup, which reads its value and closing callback from
 * there. A finished video credits the card first and then starts the flight; the end of the flight
 * announces the update and closes the popup. Callbacks run from copies, since they may lead to a
 * new request.
 */
#include "game/rewards/google_play/GPCardWindows.h"

#include "framework/core/LogUtil.h"
#include "game/data/StaticSettings.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"
#include "runtime/tween/Tween.h"

namespace ProjectApp {
namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kSecondsBetweenCards = 0.05f;
constexpr float kLandingAlpha = 0.5f;

// The callback may raise a new request, which replaces it.
void RunCopy(Action callback) {
    callback();
}

}  // namespace

GPCardCongratulationUICtrl& GPCardCongratulationUI::Ctrl() const {
    return static_cast<GPCardCongratulationUICtrl&>(*baseUICtrl);
}

void GPCardCongratulationUI::AddListener() {
    ui->btn_googleClaim->onTap.Add({&Ctrl(), &GPCardCongratulationUICtrl::OnClaimClick});
    ui->btn_noThanks->onTap.Add({this, &GPCardCongratulationUI::CtrlCloseUI});
}

// Reads the value through the controller, so Info must be set before the window opens. The five
// cards stay hidden until FlyOut.
void GPCardCongratulationUI::OnOpen(const Payload&) {
    ui->text_value->SetText(Format("$ {0:f2}", Ctrl().AddGooglePlayCard()));
    cards_ = {ui->img_gpCard1, ui->img_gpCard2, ui->img_gpCard3, ui->img_gpCard4, ui->img_gpCard5};
    for (const auto& card : cards_) card->SetVisible(false);
}

void GPCardCongratulationUI::OnClose() {
    // The callback lives in the controller, which may be gone by the time the window closes.
    if (baseUICtrl) RunCopy(Ctrl().Info.closeUICallBack);
}

void GPCardCongratulationUI::FlyOut() {
    // With both buttons hidden, the player can neither claim again nor decline during the flight.
    ui->btn_googleClaim->SetVisible(false);
    ui->btn_noThanks->SetVisible(false);
    // Without an end point there is nothing to animate, but the update and the closing must still
    // happen.
    if (!ui->gld_gpCardEndPos) return OnFlyOutEnd();

    const Vec2 to = ui->gld_gpCardEndPos->Position();
    Tween flight;
    for (size_t i = 0; i < cards_.size(); ++i) {
        Widget* card = cards_[i].Get();
        card->SetVisible(true);
        // The start point is captured once, so each step is measured from it and not from the
        // card's moving position. Halfway, at progress 0.5, the alpha is 0.75.
        const auto place = [card, from = card->Position(), to](float progress) {
            card->SetPosition(from + (to - from) * progress);
            card->SetAlpha(std::lerp(1.f, kLandingAlpha, progress));
        };
        // The variable ends up holding the last card's tween, which also finishes last: the fifth
        // card waits 0.2 seconds and lands at 0.7. Completion hangs on that one alone.
        flight = Tween::Value(0.f, 1.f, kFlightSeconds, {card, place}).SetDelay(i * kSecondsBetweenCards);
    }
    flight.OnComplete({this, &GPCardCongratulationUI::OnFlyOutEnd});
}

void GPCardCongratulationUI::OnFlyOutEnd() {
    Send(ModelMsg::Database_UpdateGPCard);
    // The window may have been closed during the flight.
    if (IsOpen()) CtrlCloseUI();
}

void GPCardCongratulationUICtrl::OpenUI(const Payload& info) {
    // Returning before Info is assigned keeps the open popup's value and callbacks.
    if (IsUIOpen()) return LogUtil::Log("[GPCardCongratulationUICtrl] OpenUI()  ui != null return ");
    Info = info.GetOr(GPCardCongratulationInfo{});
    if (!exchangeModel->CanAddGooglePlayCard()) {
        return LogUtil::Log("[GPCardCongratulationUICtrl] OpenUI()  CanAddGooglePlayCard = false ");
    }
    ChannelMgr::Instance().SendStatisticEvent("googleplayCard_ui_popup_level");
    WindowCtrl::OpenUI(info);
}

float GPCardCongratulationUICtrl::AddGooglePlayCard() const {
    if (Info.AddGPCardFromOtherModule) return Info.AddGPCardValue;
    const GPCardVO* row = GPCardVOModel::Instance().GetVO(exchangeModel->GooglePlayCardID());
    return row ? row->card : 0;
}

void GPCardCongratulationUICtrl::OnClaimClick() {
    ChannelMgr::Instance().ShowVideoAd({this, &GPCardCongratulationUICtrl::OnWatchAdFinish});
    ChannelMgr::Instance().SendStatisticEvent("googleplayCard_ad_click");
    RunCopy(Info.adClickCallBack);
}

void GPCardCongratulationUICtrl::OnWatchAdFinish(bool success) {
    if (!success) return;
    // The value is read before the grant, because AddGooglePlayCard moves the track to the next
    // row.
    const float value = AddGooglePlayCard();
    if (Info.AddGPCardFromOtherModule) {
        exchangeModel->AddGooglePlayCardFromOtherModule(value);
    } else {
        exchangeModel->AddGooglePlayCard(value);
    }
    // The popup may have closed while the video played; the card is credited all the same, only
    // the flight is dropped.
    if (IsUIOpen()) ui->FlyOut();
    ChannelMgr::Instance().SendStatisticEvent("googleplayCard_ad_success");
    RunCopy(Info.successAddGPCardCallBack);
}

void GPCardExchangeUI::AddListener() {
    ui->com_googleNumber->btn_close->onTap.Add({this, &GPCardExchangeUI::CtrlCloseUI});
    ui->btn_exchange->onTap.Add([] { CommonGlobal::Instance().ShowTips(AppCommonVOStatic::gpCardTips); });
}

void GPCardExchangeUI::OnOpen(const Payload&) {
    ui->com_googleNumber->text_value->SetText(CommonGlobal::Instance().GPCardString());
}

}  // namespace ProjectApp
