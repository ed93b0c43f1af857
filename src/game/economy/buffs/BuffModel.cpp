/*
 * Moves each offer through a cycle of countdown, showing, answer and next countdown, and keeps the
 * end times of the timed boosts. BeginDuration leads to BeginBuff, which lists the offer and
 * announces it; the matching result method then clears isShow, pays out or declines, and ends in
 * PublishAnswer. The bus and the cash machine restart their own countdown when answered, while the
 * quick offers wait to be raised from outside. Amounts are drawn lazily and kept in the model, so
 * a result method must pay before it resets them.
 */
#include "game/economy/buffs/BuffModel.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using Settings = CommonVOStatic;

constexpr double kSecondsPerHour = 3600;

// Only time that is stacked on a running boost is capped.
int EndAfterAdding(int secondsLeft, int time) {
    // Works in double, so that adding to the server time cannot overflow an int before
    // SaturateCast narrows it. With a cap of 2 hours, 6000 seconds left plus 1800 gives 7800,
    // which is cut to 7200 from now.
    const double now = DateTimeMgr::Instance().GetServerCurrTimestamp();
    if (secondsLeft == 0) return SaturateCast<int>(now + time);
    return SaturateCast<int>(now + std::min(Settings::tapTimeMax * kSecondsPerHour, double(secondsLeft) + time));
}

}  // namespace

// Reads duration at the moment of the call, so a new value must be stored before this runs; later
// changes do not move a countdown that has begun.
void BuffTipData::BeginDuration() {
    tween = LogicHelp::DelayCall(duration, {this, &BuffTipData::BeginBuff});
}

void BuffTipData::BeginBuff() {
    isShow = true;
    // Sets isShow and the list before sending, because listeners read the offer's state from the
    // message. shared_from_this needs the offer to be owned by a shared_ptr, as the model's four
    // are.
    BuffModel::GetModel()->buffTipDataList.push_back(shared_from_this());
    Send(UICtrlMsg::BuffTipDataChange, shared_from_this());
    // The other kinds stay until they are answered.
    if (type == E_BuffTipType::GuestCount) WaitToCancel();
}

void BuffTipData::WaitToCancel() {
    // Drops a wait left from an earlier showing, which could otherwise withdraw the bus too early
    // in its new one.
    CancelWait();
    waitTween = LogicHelp::DelayCall(waitTime, {this, &BuffTipData::Withdraw});
}

// A bus that was ignored is not counted down again: it returns with the next start of the game.
void BuffTipData::Withdraw() {
    // An answer clears isShow but leaves the wait running, so a late call ends here without a
    // second message. An offer that does get withdrawn stays in buffTipDataList, which
    // PublishAnswer alone trims.
    if (!std::exchange(isShow, false)) return;
    LogUtil::Log("顾客buff等待时间到期!!");
    Send(UICtrlMsg::BuffTipDataChange, shared_from_this());
    Send(UICtrlMsg::GuestCountBuffNoThanks);
}

void BuffModel::InitBuffTipData() {
    // The times must be in place before the countdowns below start, since an offer's duration is 0
    // until then. The quick offers get no countdown here: a long queue raises them.
    guestCountBuffData->duration = Settings::guestCountTime;
    guestCountBuffData->waitTime = Settings::waitTime;
    quickBuyData->duration = Settings::quickBuyTime;
    quickBalanceData->duration = Settings::quickBalanceTime;
    coinData->duration = Settings::goldTime;

    if (LogicHelp::IsFunctionOpen(E_Function::GuestSupply)) guestCountBuffData->BeginDuration();
    if (LogicHelp::IsFunctionOpen(E_Function::CoinSupply)) coinData->BeginDuration();
}

BuffTipPtr BuffModel::Offer(E_BuffTipType type) const {
    for (const BuffTipPtr& offer : {guestCountBuffData, quickBuyData, quickBalanceData, coinData}) {
        if (offer->type == type) return offer;
    }
    return nullptr;
}

void BuffModel::PublishAnswer(const BuffTipPtr& offer) {
    // Erases every entry equal to this offer, so one that was listed twice is gone after a single
    // answer. Callers clear isShow first, so that listeners see the offer as closed.
    std::erase(buffTipDataList, offer);
    Send(UICtrlMsg::BuffTipDataChange, offer);
}

// The bus

int BuffModel::GetGuestCount() {
    // Zero means not drawn yet, so repeated calls give the same number until GuestCountResult
    // resets it. A draw that comes out as 0 is not kept and is made again on the next call.
    if (guestResult == 0) {
        const float talent = LogicHelp::GetTalentRatio(E_TalentType::GuestCountUp);
        guestResult = SaturateCast<int>(LogicHelp::GetRandomByArray(Settings::guestArea) + talent);
    }
    return guestResult;
}

void BuffModel::GetGuest() {
    const int count = GetGuestCount();
    LogUtil::LogFormat("客人补给数量{0}", count);
    Send(UICtrlMsg::GuestCountSupply, count);
}

// Accepting restores the full countdown, while declining shortens the next one down to a floor.
// With a step of 20 and a floor of 30, a duration of 60 becomes 40, then 30, and stays there.
void BuffModel::GuestCountResult(bool isSucceed) {
    BuffTipData& bus = *guestCountBuffData;
    bus.isShow = false;
    if (isSucceed) {
        bus.duration = Settings::guestCountTime;
        GetGuest();
    } else {
        bus.duration = std::max(Settings::guestLeastValue, bus.duration - Settings::guestMinusValue);
        Send(UICtrlMsg::GuestCountBuffNoThanks);
    }
    // Reset after GetGuest, which has to send the same count that earlier callers of GetGuestCount
    // were given.
    guestResult = 0;
    bus.BeginDuration();
    PublishAnswer(guestCountBuffData);
}

// The cash machine

double BuffModel::GetCoinCount() {
    if (profit == 0) {
        const float talent = LogicHelp::GetTalentRatio(E_TalentType::ATM_Profit);
        // The 1 keeps the store profit itself in the sum, and the base is added after scaling. A
        // draw of 0.5 and a talent of 0.2 turn a profit of 1000 and a base of 100 into 1800.
        const float factor = LogicHelp::GetRandomByArray(Settings::goldArea) + talent + 1;
        profit = LogicHelp::GetAllStoreUpsaleProfit() * factor + Settings::baseCoin;
    }
    return profit;
}

float BuffModel::GetPPCash() {
    if (ppCash == 0) ppCash = LogicHelp::GetDecimalNum(LogicHelp::GetRandomByArray(Settings::ppArea), 2);
    return ppCash;
}

void BuffModel::GetCoin() {
    auto& save = PreferencesMgr::Instance();
    const double amount = GetCoinCount();
    save.SetCoin(save.Coin() + amount);
    LogUtil::LogFormat("金币补给:{0}", amount);
    Send(UICtrlMsg::ShowCashEffect);
}

void BuffModel::GetPPCard() {
    const CommonVO* row = CommonVOModel::Instance().GetVOByStaticKey("ppArea");
    LogicHelp::GetPpCard(GetPPCash(), row, CommonVO::Field::staticValue, false);
}

// Follows the bus's pattern of full time on success and a shortened one on refusal. isCoin picks
// the reward and has no effect when isSucceed is false.
void BuffModel::CoinResult(bool isSucceed, bool isCoin) {
    BuffTipData& atm = *coinData;
    atm.isShow = false;
    if (isSucceed) {
        atm.duration = Settings::goldTime;
        isCoin ? GetCoin() : GetPPCard();
        Send(UICtrlMsg::CoinBuffSucceed);
    } else {
        atm.duration = std::max<float>(Settings::goldLeaseValue, atm.duration - Settings::goldMinusValue);
        Send(UICtrlMsg::CoinBuffNoThanks);
    }
    atm.BeginDuration();
    // Both amounts are cleared, whichever was taken, so the next offer draws anew. This has to
    // follow the payout, which reads them.
    profit = 0;
    ppCash = 0;
    PublishAnswer(coinData);
}

// The quick buffs

struct BuffModel::QuickBuff {
    BuffTipPtr offer;
    bool BuffState::*isRunning;
    int seconds;
    int quietSeconds;  // After it was declined.
    UICtrlMsg started, finished;
};

void BuffModel::QuickBuyResult(bool isSucceed) {
    QuickResult({quickBuyData, &BuffState::isQuickBuyBuff, Settings::quickBuyDuration, Settings::quickBuyTime,
                 UICtrlMsg::GetQuickBuyBuff, UICtrlMsg::FinishQuickBuyBuff},
                isSucceed);
}

void BuffModel::QuickBalanceResult(bool isSucceed) {
    QuickResult({quickBalanceData, &BuffState::isQuickBalanceBuff, Settings::quickBalanceDuration,
                 Settings::quickBalanceTime, UICtrlMsg::GetQuickBalanceBuff, UICtrlMsg::FinishQuickBalanceBuff},
                isSucceed);
}

void BuffModel::QuickResult(const QuickBuff& buff, bool isSucceed) {
    BuffTipData* offer = buff.offer.get();
    offer->isShow = false;
    if (isSucceed) {
        StartQuickBuff(buff);
    } else {
        offer->isNothank = true;
        // While isNothank is set the controller does not raise this offer again, even if the queue
        // stays long.
        LogicHelp::DelayCall(buff.quietSeconds, {offer, [offer] { offer->isNothank = false; }});
    }
    PublishAnswer(buff.offer);
}

void BuffModel::StartQuickBuff(const QuickBuff& buff) {
    // The flag, the list and the remaining time are set before the start message, so its listeners
    // find the buff running.
    this->*buff.isRunning = true;
    buffTimeDataList.push_back(buff.offer);
    buff.offer->timeUpDuration = buff.seconds;
    Send(buff.started);

    // Captures a copy, because the reference points to a temporary of QuickBuyResult or
    // QuickBalanceResult that is gone when the timers fire. The copy also keeps the offer alive.
    const auto tick = [buff] {
        buff.offer->timeUpDuration -= 1;
        Send(UICtrlMsg::RefreshBuffTime);
    };
    const auto finish = [this, buff] {
        this->*buff.isRunning = false;
        // Removed before the messages go out, so a listener that redraws the running buffs no
        // longer finds this one.
        std::erase(buffTimeDataList, buff.offer);
        Send(buff.finished);
        Send(UICtrlMsg::RefreshBuffTime);
    };
    // One tick a second, as many as there are seconds: a buff of 30 goes from 30 to 0 in 30 ticks,
    // and finish is due at the same time as the last.
    LogicHelp::LoopDelayCall(1, {this, tick}, buff.seconds);
    LogicHelp::DelayCall(buff.seconds, {this, finish});
    Send(UICtrlMsg::RefreshBuffTime);
}

// The timed boosts

int BuffModel::AddSuperTime(int time) {
    auto& save = PreferencesMgr::Instance();
    // Passes the seconds still left, so a running boost is extended and an ended one starts from
    // now.
    save.SetSuperTime(EndAfterAdding(SuperSecond(), time));
    return save.SuperTime();
}

int BuffModel::AddPropagandaTime(int time) {
    auto& save = PreferencesMgr::Instance();
    save.SetPropagandaTime(EndAfterAdding(PropagandaSecond(), time));
    return save.PropagandaTime();
}

int BuffModel::CookLvAdd(bool isbuff) {
    // Passing false skips the running check, which lets a window show the level's worth at any
    // time. A level with no row adds 0.
    if (isbuff && SuperSecond() == 0) return 0;
    const superVO* row = superVOModel::Instance().Require(PreferencesMgr::Instance().SuperLv());
    return row ? row->buff1 : 0;
}

bool BuffModel::IsMaxSuperLv() {
    // Compares the level with the number of rows, so levels are taken to run from 1: with 5 rows,
    // level 5 is the last.
    return PreferencesMgr::Instance().SuperLv() == superVOModel::Instance().GetCount();
}

bool BuffModel::IsMaxPropagandaLv() {
    return PreferencesMgr::Instance().PropagandaLv() == propagandaVOModel::Instance().GetCount();
}

}  // namespace ProjectApp
