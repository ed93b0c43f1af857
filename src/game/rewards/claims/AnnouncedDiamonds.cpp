#include "game/rewards/claims/AnnouncedDiamonds.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"

namespace ProjectApp {

void AnnouncedDiamonds::Ask(int diamonds, const BaseVO* cell, std::string column) {
    diamonds_ = diamonds;
    cell_ = cell;
    column_ = std::move(column);
    isAsked_ = false;
    AskOnce();
}

void AnnouncedDiamonds::FlyIn() {
    if (!AskOnce()) return;
    RewardTrasitionInfo request(before_, before_ + diamonds_, {});
    request.pays = DiamondPayout::Diamonds;
    CommonGlobal::Instance().ShowRewardAni(request);
}

bool AnnouncedDiamonds::AskOnce() {
    if (isAsked_ || diamonds_ <= 0) return isAsked_;
    before_ = CommonGlobal::Instance().Diamonds();
    isAsked_ = PreferencesMgr::Instance().SaveCredit(diamonds_, cell_, column_);
    return isAsked_;
}

}  // namespace ProjectApp
