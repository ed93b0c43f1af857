/*
 * Turns the operation configuration and the server's progress report into deadlines and yes-or-no
 * answers. The requirements arrive at Game_Start, and TakeProgress adds them to the reported
 * times, so the configuration has to be in place before a report is taken. The queries then
 * compare those deadlines with the server's clock.
 */
#include "game/rewards/paypal_trial/PayPalTrialModel.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "game/economy/CommonGlobal.h"

namespace ProjectApp {
namespace {

std::int64_t Now() {
    return DateTimeMgr::Instance().GetServerCurrTimestamp();
}

// For example, 1.5 hours give 5400; a result beyond the range of int is clamped.
int Seconds(float hours) {
    return SaturateCast<int>(hours * 60 * 60);
}

}  // namespace

void PayPalTrialModel::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &PayPalTrialModel::OnGameStart});
}

void PayPalTrialModel::OnGameStart() {
    const auto& conf = CommonGlobal::Instance().ConfData().paypal_trial;
    // Without a configuration the amount stays 0, which keeps the trial closed.
    if (!conf) return;
    LogUtil::Log("[PayPalTrialModel] OnGameStart() conf:" + ToJsonText(*conf));
    AdCoolingSeconds = conf->ads_cooldown_time;
    AdDailyLimitCount = conf->ads_daily_limit;
    PayPalTrialUSD = conf->first_redeem_usd;
    AdReduceHour = conf->ads_reduce_time;
    RequireFriendsCount = conf->require_friends_count;
    RequireOnlineTime = Seconds(conf->require_online_time);
    AdCanReduceTimeThreshold = Seconds(conf->ads_cooling_time_threshold);
}

void PayPalTrialModel::TakeProgress(const PayPalTrialInfo& info) {
    IsPayPalTrialRedeemed = info.is_got;
    // With 7200 seconds required and 1800 already online, the deadline lies 5400 from now. It then
    // approaches with the clock until the next report sets it anew.
    PayPalCoolingTimeStamp = Now() + RequireOnlineTime - info.valid_online_time;
    AdCoolingTimeStamp = std::int64_t{info.last_ad_time} + AdCoolingSeconds;
    TodayWatchAdCount = info.today_watchad_cnt;
    PlayerValidOnlineTime = info.valid_online_time;
}

// Starts the wait locally; the next TakeProgress replaces it with the server's figure.
void PayPalTrialModel::StartAdCooling() {
    AdCoolingTimeStamp = Now() + AdCoolingSeconds;
}

std::int64_t PayPalTrialModel::OnlineSecondsLeft() const {
    return PayPalCoolingTimeStamp - Now();
}

std::int64_t PayPalTrialModel::AdSecondsLeft() const {
    return AdCoolingTimeStamp - Now();
}

bool PayPalTrialModel::IsPayPalTrialFuctionOpen() const {
    return !IsPayPalTrialRedeemed && CommonGlobal::Instance().GiftSwitch() && PayPalTrialUSD > 0;
}

bool PayPalTrialModel::hasReachMinAdCoolingTime() const {
    // Uses the online time last reported, not the running deadline, so the answer changes only
    // with new data. With 7200 required, 3600 online and a threshold of 3600, it is already true.
    return AdCanReduceTimeThreshold >= std::int64_t{RequireOnlineTime} - PlayerValidOnlineTime;
}

bool PayPalTrialModel::CanPayPalTrialShowInRedeemUI() const {
    return IsPayPalTrialFuctionOpen() && CurrentCoolingCount() > 0 && HasEnoughFriends();
}

}  // namespace ProjectApp
