/*
 * Decides when offers appear and turns the timed boosts' remaining seconds into start and stop
 * events. Game start sets off the boost poll, lets the model begin its countdowns and then adds
 * the level listener. Queue changes raise the quick offers through RaiseQuickOffer, and messages
 * can show the bus or the cash machine at once. BuffTipDataChange comes back from the model for
 * showing and closing alike, and is answered here with sound and statistics.
 */
#include "game/economy/buffs/BuffModules.h"

#include "framework/core/LogUtil.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kPollSeconds = 1;

void ShowAtOnce(BuffTipData& offer) {
    offer.BeginBuff();
    // Drops a countdown that is still pending, which would otherwise show and list the same offer
    // a second time.
    offer.CancelDuration();
}

void RaiseQuickOffer(BuffTipData& offer, E_Function feature, const char* event) {
    // Queue messages can keep coming while the queue is long, so an offer already standing or just
    // declined is left alone, and the event is reported once per showing.
    if (offer.isShow || offer.isNothank || !LogicHelp::IsFunctionOpen(feature)) return;
    ShowAtOnce(offer);
    ChannelMgr::Instance().SendStatisticEvent(event);
}

}  // namespace

void BuffUICtrl::AddListener() {
    // Handled once, because a second run of OnGameStart would add another poll and another level
    // listener.
    Listen(CtrlMsg::Game_Start, {this, &BuffUICtrl::OnGameStart}, Tier::Once);
    Listen(UICtrlMsg::StoreGuestCountChange, {this, &BuffUICtrl::OnStoreGuestCountChange});
    Listen(UICtrlMsg::CheckOutGuestCountChange, {this, &BuffUICtrl::OnCheckOutGuestCountChange});
    Listen(UICtrlMsg::BuffTipDataChange, {this, &BuffUICtrl::OnBuffTipDataChange});
    Listen(UICtrlMsg::BeginCoinBuffData, {this, [this] { ShowAtOnce(*model->coinData); }});
    Listen(UICtrlMsg::BeginGuestCountBuffData, {this, [this] { ShowAtOnce(*model->guestCountBuffData); }});
}

void BuffUICtrl::OnGameStart() {
    LogicHelp::LoopDelayCall(kPollSeconds, {this, &BuffUICtrl::PollBoosts}, Tween::kForever);
    model->InitBuffTipData();
    // Not sooner, when the offers have no times to count down.
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::level, {this, &BuffUICtrl::OnLevelChange});
}

void BuffUICtrl::OnLevelChange(const ChangeValue<int>& level) {
    // Tests for equality, so that later levels do not start the countdown again. For a feature
    // that opens at level 5, the change to 5 starts it and the change to 6 does nothing;
    // InitBuffTipData handles features already open at game start.
    const auto opens = [&](E_Function feature) { return level.newValue == LogicHelp::GetFunctionOpenLevel(feature); };
    if (opens(E_Function::CoinSupply)) model->coinData->BeginDuration();
    if (opens(E_Function::GuestSupply)) model->guestCountBuffData->BeginDuration();
}

void BuffUICtrl::OnStoreGuestCountChange(const Payload& store) {
    const int queue = store.Get<std::shared_ptr<StoreData>>()->GuestCount();
    // The limit itself counts as long enough: with a limit of 8, a queue of 8 raises the offer and
    // 7 does not. Nothing is offered while the buff runs.
    if (model->isQuickBuyBuff || queue < CommonVOStatic::quickBuyMax) return;
    RaiseQuickOffer(*model->quickBuyData, E_Function::QuickBuy, "QuickBuy_Ad_Trigger");
}

void BuffUICtrl::OnCheckOutGuestCountChange(const Payload& checkOut) {
    const int queue = checkOut.Get<std::shared_ptr<CheckOutData>>()->GuestCount();
    // The same rule as for the stores, with the checkout's own limit and flag.
    if (model->isQuickBalanceBuff || queue < CommonVOStatic::quickBalanceMax) return;
    RaiseQuickOffer(*model->quickBalanceData, E_Function::QuickBalance, "QuickBalance_Ad_Trigger");
}

void BuffUICtrl::OnBuffTipDataChange(const Payload& offer) {
    const BuffTipData& data = *offer.Get<BuffTipPtr>();
    if (data.type == E_BuffTipType::Coin) {
        LogUtil::LogFormat("金币buff:{0}", data.isShow);
        Send(UICtrlMsg::CoinTipStateChange, data.isShow);
        // The state goes out for closing as well, while the sound and the event below belong to
        // the showing alone. Quick offers pass through here untouched, as RaiseQuickOffer has
        // reported them.
        if (!data.isShow) return;
        ChannelMgr::Instance().SendStatisticEvent("ATM_Ad_Trigger");
        AudioMgr::Instance().PlayDynamicEffect("atm");
    } else if (data.type == E_BuffTipType::GuestCount && data.isShow) {
        AudioMgr::Instance().PlayDynamicEffect("customer");
        ChannelMgr::Instance().SendStatisticEvent("Bus_Ad_Trigger");
    }
}

void BuffUICtrl::PollBoosts() {
    // A boost is stored as an end time, so its start and end are found by comparing the seconds
    // left with 0. A change can therefore be noticed up to about one poll late.
    isPropogandaBuff.Change(BuffModel::PropagandaSecond() != 0);
    isSuperBuff.Change(BuffModel::SuperSecond() != 0);
}

void BuffUICtrl::OnSuperBuffChange() {
    if (!LogicHelp::IsFunctionOpen(E_Function::SuperBuff)) return;
    LogUtil::LogFormat("超级Buff状态发生变化：{0}", isSuperBuff.Value());
    Send(UICtrlMsg::SuperBuffStateChange, isSuperBuff.Value());
}

void BuffUICtrl::OnPropogandaBuffChange() {
    if (!LogicHelp::IsFunctionOpen(E_Function::PropogandaBuff)) return;
    AudioMgr::Instance().PlayBGM(isPropogandaBuff.Value() ? "buffbgm" : "bgm_MainScene");
    // Read anew when the boost starts or ends, and sent along so that listeners get the rate in
    // guests per second with the message.
    const float rate = LogicHelp::GetNpcCountPerSecond();
    Send(UICtrlMsg::GuestSpeedChange, rate);
    LogUtil::LogFormat("客人速度发生改变:{0}/s", rate);
}

void BuffConfirmUICtrl::OpenUI(const Payload& offer) {
    const BuffTipPtr data = offer.GetOr<BuffTipPtr>(nullptr);
    // Covers a missing payload and a null offer, such as BuffModel::Offer gives for Diamond, so
    // the window does not open without one of the four offers.
    if (!data || data->type == E_BuffTipType::Diamond) return LogUtil::LogError("[BuffConfirmUI]No offer to show");
    WindowCtrl::OpenUI(offer);
}

}  // namespace ProjectApp
