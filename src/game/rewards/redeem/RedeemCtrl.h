// The redeem module's traffic with the server: the offers, the four kinds of redemption, and the polls that follow
// them. Each redemption is kept until the server has answered it, and one of each kind is out at a time.
#pragma once

#include "framework/core/timers/Timer.h"
#include "game/rewards/redeem/RedeemOffers.h"
#include "net/CommonConfig.h"

namespace ProjectApp {

class RedeemCtrl : public Switched<CommonConfig::RedeemUI, BaseCtrl> {
    static constexpr int FreshRedeemRecordTimes = 5;

    void AddListener() override;
    void AddServerListener() override;
    void OnDispose() override { DisposeTimer(timer); }

    void InitRedeemInfo();
    void OnPostGiftList(const std::string& country);
    void OnGiftList(const S2C_gift_list& reply);

    void RequestC2S_redeem(const Payload& giftCardInfo);
    void RequestC2S_redeem_cash(const Payload& payPalCardInfo);
    void RequestC2S_redeem_spec_coin(const Payload& specCoinInfo);
    void RequestC2S_credit2USD();
    void FinishRedemption(const std::string& err, std::string_view cardKind, const std::string& field);
    void FreshRedeemRecord(const std::string& field, int times);

    bool InitStatus = false;  // The first opening's requests have gone out.
    TimerHandle timer;
};

}  // namespace ProjectApp
