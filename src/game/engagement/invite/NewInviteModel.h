// The ladder of rewards for invited friends, and the reward for entering a code.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "game/data/RewardRows.h"
#include "game/rewards/fly_in/HeldPayout.h"

namespace ProjectApp {

class NewInviteModel : public BaseModel {
public:
    // The reward for entering a code, in US dollars. It is asked for as the server accepts the code, its request stays
    // in the save until the server has answered it, and its fly-in counts from the balance before it.
    ActivityCardType currentRewardType{};
    float currentRewardAmount = 0;
    std::string rewardRequest;  // Its request's id; empty when it could not be asked for.
    bool isRewardRefused = false;
    bool isRewardRepeated = false;     // Answered as a repeat: another copy of the code's request asked for it first.
    bool isRewardAwaited = false;      // Asked for, and its popup not yet opened or passed over.
    bool isRewardAfterAnswer = false;  // Its popup waits for its answer, as the code's acceptance came as a repeat.
    double balanceBeforeReward = 0;
    HeldPayout heldReward;  // Out of the top bar's figure from the ask until the fly-in.

    // Every rung in table order, the redeemed ones last.
    std::vector<const InviteVO*> RewardConfigs() const;
    bool IsRewardRedeemed(const InviteVO& config) const;
    bool CanRedeemReward(const InviteVO& config) const;
    // 1 when there are just enough friends; not limited either way.
    float GetRewardProgress(const InviteVO& config) const;

    int TotalInvitedFriendCount() const;
    int RewardInvitedFriendCount() const;  // Those not yet spent on a rung. May be negative.

    void BookRedemption(const InviteVO& config);
};

}  // namespace ProjectApp
