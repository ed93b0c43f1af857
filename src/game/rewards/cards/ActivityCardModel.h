// The rules of the activity cards: which there are, when one can be redeemed, and what redeeming it uses up.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "game/data/RewardRows.h"

namespace ProjectApp {

enum class ActivityCardState { Available, Unavailable, Redeemed };

// It keeps nothing of its own: the balances are in the player information, and the rest is in the save.
class ActivityCardModel : public BaseModel {
public:
    // The kinds' names in server messages.
    static constexpr char PayPalRedeemName[] = "PP";
    static constexpr char GooglePlayRedeemName[] = "GP";
    // Empty for any other kind.
    static std::string RedeemName(ActivityCardType kind);

    // In table order, as of the last RefreshDisplayConfigs.
    std::vector<const ActivityCardVO*> PayPalActivityConfigs;
    std::vector<const ActivityCardVO*> GooglePlayActivityConfigs;
    void RefreshDisplayConfigs();

    // US dollars, as the server last reported them.
    float PayPalCard() const;
    void SetPayPalCard(float balance);
    float GooglePlayCard() const;
    void SetGooglePlayCard(float balance);

    ActivityCardState GetCardState(const ActivityCardVO& cardConfig) const;
    bool HasBalanceFor(const ActivityCardVO& cardConfig) const;
    // A mission that its table lacks is not met.
    bool AreMissionsAchieved(const ActivityCardVO& cardConfig) const;
    bool IsMissionAchieved(const ActivityCardMissionVO& missionConfig) const;
    // Nothing for a kind of mission that this version does not know.
    std::optional<int> GetProgress(const ActivityCardMissionVO& missionConfig) const;

    int GetContinueLoginDays() const;
    int GetState() const;             // The number of stores.
    int InvitedFriendsCount() const;  // Those not yet spent on a card. May be negative.

    void BookRedemption(const ActivityCardVO& cardConfig);

private:
    static void ResetMissionAchieveCondition(const ActivityCardMissionVO& missionConfig);
};

}  // namespace ProjectApp
