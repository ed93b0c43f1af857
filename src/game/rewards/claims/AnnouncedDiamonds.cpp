/*
 * Asks for diamonds when a popup announces them and hands them to the fly-in when it is taken. Ask
 * and FlyIn both go through AskOnce, so a request that could not go out at first is tried again at
 * the tap, and one that did is not repeated.
 */
#include "game/rewards/claims/AnnouncedDiamonds.h"

#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "net/messages/BalanceMessages.h"

namespace ProjectApp {

void AnnouncedDiamonds::Ask(int diamonds, const BaseVO* cell, std::string column, bool isOwed) {
    diamonds_ = diamonds;
    cell_ = cell;
    column_ = std::move(column);
    isAsked_ = false;
    isOwed_ = isOwed;
    AskOnce();
}

void AnnouncedDiamonds::Announce(int diamonds, const BaseVO& cell, std::string_view column) {
    diamonds_ = diamonds;
    isAsked_ = true;
    // Once they are answered, the balance holds them already.
    const std::string from = PreferencesMgr::GetConfigPos(cell, column).Joined();
    const bool isOut = MoneyRequests::Instance().IsOut([&](const MoneyRequest& request) {
        return request.type == WSNetMsg::C2S_update_credit && request.data["from"].As<std::string>() == from;
    });
    // Say 100 diamonds bring 500 to 600. While the request is out the balance reads 500 and is
    // taken as it is; once answered it reads 600, and 600 - 100 gives 500 again.
    before_ = CommonGlobal::Instance().Diamonds() - (isOut ? 0 : diamonds);
    held_ = HeldPayout(HeldBalance::Diamonds, before_, diamonds_);
}

bool AnnouncedDiamonds::FlyIn(Action onLanded) {
    if (diamonds_ == 0) {
        onLanded();
        return true;
    }
    if (!AskOnce()) return false;
    RewardTrasitionInfo flight(before_, before_ + diamonds_, std::move(onLanded));
    flight.announced = held_;
    CommonGlobal::Instance().ShowRewardAni(flight);
    return true;
}

bool AnnouncedDiamonds::AskOnce() {
    if (isAsked_ || diamonds_ == 0) return isAsked_;
    before_ = CommonGlobal::Instance().Diamonds();
    // Held before asking, so that a display refreshed meanwhile keeps the old figure.
    held_ = HeldPayout(HeldBalance::Diamonds, before_, diamonds_);
    isAsked_ = CommonGlobal::Instance().RaiseDiamondForAlone(diamonds_, cell_, column_, {}, isOwed_);
    if (!isAsked_) held_ = {};
    return isAsked_;
}

}  // namespace ProjectApp
