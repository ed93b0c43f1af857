/*
 * Works out where each rung of the invite ladder stands, from the friend total in the server's
 * figures and the friends and ids booked in the save. Friends are spent by a redemption, so
 * booking one rung lowers the progress of the others too.
 */
#include "game/engagement/invite/NewInviteModel.h"

#include "game/data/PreferencesMgr.h"
#include "game/data/Tables.h"
#include "game/engagement/invite/InvitedWakeUpGlobal.h"
#include "game/rewards/cards/CardPayout.h"
#include "game/startup/Helpers.h"

namespace ProjectApp {

std::vector<const InviteVO*> NewInviteModel::RewardConfigs() const {
    std::vector<const InviteVO*> rungs;
    for (const InviteVO& rung : InviteVOModel::Instance().GetList()) rungs.push_back(&rung);
    // An unstable partition could shuffle the rungs within either group.
    std::ranges::stable_partition(rungs, [this](const InviteVO* rung) { return !IsRewardRedeemed(*rung); });
    return rungs;
}

bool NewInviteModel::IsRewardRedeemed(const InviteVO& config) const {
    return CommonExtention::Contasins(PreferencesMgr::Instance().NewInviteModuleRedeemedRewardIDList(), config.id);
}

// Not while its redemption is out, whose answer books it.
bool NewInviteModel::CanRedeemReward(const InviteVO& config) const {
    return !IsRewardRedeemed(config) && !ActivityCardEmailModel::IsOut(kRungPayout, config.id) &&
           RewardInvitedFriendCount() >= config.InviteNum;
}

float NewInviteModel::GetRewardProgress(const InviteVO& config) const {
    // A rung that needs no friends is full, and the division below never meets a zero.
    if (config.InviteNum == 0) return 1;
    return static_cast<float>(RewardInvitedFriendCount()) / static_cast<float>(config.InviteNum);
}

int NewInviteModel::TotalInvitedFriendCount() const {
    return InvitedWakeUpGlobal::Instance().Summary();
}

int NewInviteModel::RewardInvitedFriendCount() const {
    const double spent = PreferencesMgr::Instance().NewInviteModuleRedeemedFriendCount();
    // With 10 invited and 3 spent, 7 are left; with 2 invited and 3 spent the result is -1.
    return SaturateCast<int>(TotalInvitedFriendCount() - spent);
}

// Call it once for each redemption, as every call spends the rung's friends again.
void NewInviteModel::BookRedemption(const InviteVO& config) {
    auto& save = PreferencesMgr::Instance();
    const double spent = save.NewInviteModuleRedeemedFriendCount();
    save.SetNewInviteModuleRedeemedFriendCount(SaturateCast<int>(spent + config.InviteNum));
    save.NewInviteModuleRedeemedRewardIDList().push_back(config.id);
    save.SaveNewInviteModuleRedeemedRewardIDList();
}

}  // namespace ProjectApp
