// The market's four video offers (bus, quick buy, quick balance, cash machine) and its timed boosts.
// Every countdown here runs on unscaled time.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "game/data/DataRules.h"
#include "runtime/tween/Tween.h"

namespace ProjectApp {

enum class E_BuffTipType { GuestCount, QuickBuy, QuickBalance, Coin, Diamond };

// One offer. Messages about it carry a BuffTipPtr.
class BuffTipData : public Tracked, public std::enable_shared_from_this<BuffTipData> {
public:
    explicit BuffTipData(E_BuffTipType kind) : type(kind) {}

    // Shows the offer after `duration`.
    void BeginDuration();
    // Shows it now.
    void BeginBuff();
    // Withdraws it after `waitTime`, unless it is answered first.
    void WaitToCancel();
    void CancelWait() { waitTween.Kill(); }
    void CancelDuration() { std::exchange(tween, {}).Kill(); }
    void PauseDuration() { tween.SetPaused(true); }

    E_BuffTipType type;
    bool isShow = false;       // It stands in the world and can be tapped.
    bool isNothank = false;    // A quick offer that was declined a moment ago.
    float duration = 0;        // Of its next countdown.
    float timeUpDuration = 0;  // What is left of its quick buff.
    float waitTime = 60;

private:
    void Withdraw();

    Tween tween, waitTween;
};

using BuffTipPtr = std::shared_ptr<BuffTipData>;

// The boosts' seconds and ratios, and the two quick-buff flags, come from BuffState.
class BuffModel : public BaseModel, public BuffState {
public:
    static Handle<BuffModel> GetModel() { return Corvel::GetModel<BuffModel>(); }

    // Gives the offers their times, and starts the countdowns of those whose feature is open.
    void InitBuffTipData();
    // Null for a kind that is never offered.
    BuffTipPtr Offer(E_BuffTipType type) const;
    bool IsGoldTip() const { return coinData->isShow; }

    // What the pending offers give. Each is drawn once and kept until its offer is answered.
    int GetGuestCount();
    double GetCoinCount();
    float GetPPCash();

    // The player's answers.
    void GuestCountResult(bool isSucceed);
    void QuickBuyResult(bool isSucceed);
    void QuickBalanceResult(bool isSucceed);
    void CoinResult(bool isSucceed, bool isCoin);

    // These start a boost or extend it, and give the server time at which it now ends.
    static int AddSuperTime(int time);
    static int AddPropagandaTime(int time);

    // The super buff's dish levels; with `isbuff`, only while it runs.
    static int CookLvAdd(bool isbuff);
    static bool IsMaxSuperLv();
    static bool IsMaxPropagandaLv();

    const BuffTipPtr guestCountBuffData = std::make_shared<BuffTipData>(E_BuffTipType::GuestCount);
    const BuffTipPtr quickBuyData = std::make_shared<BuffTipData>(E_BuffTipType::QuickBuy);
    const BuffTipPtr quickBalanceData = std::make_shared<BuffTipData>(E_BuffTipType::QuickBalance);
    const BuffTipPtr coinData = std::make_shared<BuffTipData>(E_BuffTipType::Coin);
    std::vector<BuffTipPtr> buffTipDataList;   // Offers that have been shown and not answered.
    std::vector<BuffTipPtr> buffTimeDataList;  // Quick buffs that are running.
    bool isDoubleBuffCanVideo = false;

private:
    struct QuickBuff;

    void GetGuest();
    void GetCoin();
    void GetPPCard();
    void QuickResult(const QuickBuff& buff, bool isSucceed);
    void StartQuickBuff(const QuickBuff& buff);
    void PublishAnswer(const BuffTipPtr& offer);

    // 0 until drawn.
    int guestResult = 0;
    double profit = 0;
    float ppCash = 0;
};

}  // namespace ProjectApp
