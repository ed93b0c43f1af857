// The PayPal trial's rules: one small cash-out, earned by time online and by invited friends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/modules/ModuleMgr.h"

namespace ProjectApp {

struct PayPalTrialInfo;

struct PayPalTrialFriendInfo {
    std::string uid;
    std::string headUrl;
    std::string userName;
    std::string inviteCode;
    int validOnlineTime = 0;
};

// Durations are in seconds, and time stamps on the server's clock.
class PayPalTrialModel : public BaseModel {
public:
    static constexpr int RequireCoolingCount = 1;

    // From the operation configuration.
    double PayPalTrialUSD = 0;
    int RequireFriendsCount = 0;
    int RequireOnlineTime = 0;
    int AdCoolingSeconds = 0;
    int AdDailyLimitCount = 0;
    float AdReduceHour = 0;
    int AdCanReduceTimeThreshold = 0;  // Videos do not shorten this last stretch of the wait.

    // The player's progress.
    bool IsPayPalTrialRedeemed = false;
    int PlayerValidOnlineTime = 0;
    int TodayWatchAdCount = 0;
    std::int64_t PayPalCoolingTimeStamp = 0;  // When the online requirement is met.
    std::int64_t AdCoolingTimeStamp = 0;      // When the next video is allowed.
    std::vector<PayPalTrialFriendInfo> FriendInfos;

    void TakeProgress(const PayPalTrialInfo& info);
    void StartAdCooling();

    // Negative once they have passed.
    std::int64_t OnlineSecondsLeft() const;
    std::int64_t AdSecondsLeft() const;

    bool IsPayPalTrialFuctionOpen() const;
    int CurrentCoolingCount() const { return OnlineSecondsLeft() <= 0 ? 1 : 0; }
    int CurrentFriendsCount() const { return static_cast<int>(FriendInfos.size()); }
    bool HasEnoughFriends() const { return CurrentFriendsCount() >= RequireFriendsCount; }
    bool hasReachMinAdCoolingTime() const;
    bool CanPayPalTrialShowInRedeemUI() const;

private:
    void AddListener() override;
    void OnGameStart();
};

class PayPalTrialFriendsModel : public BaseModel {};

}  // namespace ProjectApp
