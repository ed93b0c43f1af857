/*
 * Decides whether a gift card can be redeemed, and books what a redemption uses up. GetCardState
 * weighs the saved list of redeemed ids, the balance, the missions and the redemptions still out
 * with the server, and asks for all of them afresh at each call. The balances sit in the shared
 * player information, and the spent friends in the save. BookRedemption is the step that uses
 * things up, and it lists the card as redeemed before it resets its missions.
 */
#include "game/rewards/cards/ActivityCardModel.h"

#include "game/data/PreferencesMgr.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/cards/CardPayout.h"
#include "game/startup/Helpers.h"
#include "net/info/InfoModel.h"

namespace ProjectApp {
namespace {

const SPEC_COIN_Basic& Balances() {
    // Reads go through OrEmpty and writes through Ensure, so asking for a balance does not create
    // the records that hold it.
    return GetModel<InfoModel>()->basic().OrEmpty().SPEC_COIN.OrEmpty();
}

SPEC_COIN_Basic& WritableBalances() {
    return GetModel<InfoModel>()->basic().Ensure().SPEC_COIN.Ensure();
}

}  // namespace

std::string ActivityCardModel::RedeemName(ActivityCardType kind) {
    if (kind == ActivityCardType::GooglePlayCard) return GooglePlayRedeemName;
    return kind == ActivityCardType::PayPalCard ? PayPalRedeemName : "";
}

void ActivityCardModel::RefreshDisplayConfigs() {
    PayPalActivityConfigs.clear();
    GooglePlayActivityConfigs.clear();
    // The lists point at the table's own rows, so they are good only as long as those rows stay in
    // place. A card of any other kind goes into neither list.
    for (const ActivityCardVO& card : ActivityCardVOModel::Instance().GetList()) {
        if (card.CardType == ActivityCardType::GooglePlayCard) GooglePlayActivityConfigs.push_back(&card);
        if (card.CardType == ActivityCardType::PayPalCard) PayPalActivityConfigs.push_back(&card);
    }
}

float ActivityCardModel::PayPalCard() const {
    return Balances().PP;
}

void ActivityCardModel::SetPayPalCard(float balance) {
    WritableBalances().PP = balance;
}

float ActivityCardModel::GooglePlayCard() const {
    return Balances().GP;
}

void ActivityCardModel::SetGooglePlayCard(float balance) {
    WritableBalances().GP = balance;
}

ActivityCardState ActivityCardModel::GetCardState(const ActivityCardVO& cardConfig) const {
    // The redeemed list comes first, so a redeemed card stays Redeemed when the balance later
    // falls below its price, or when the friends it spent leave its mission unmet.
    if (CommonExtention::Contasins(PreferencesMgr::Instance().ActivityCard_ExchangedCardIDList(), cardConfig.id)) {
        return ActivityCardState::Redeemed;
    }
    // One that is being redeemed is not offered again until the answer books it.
    const bool isEarned = HasBalanceFor(cardConfig) && AreMissionsAchieved(cardConfig) &&
                          !ActivityCardEmailModel::IsOut(kCardPayout, cardConfig.id);
    return isEarned ? ActivityCardState::Available : ActivityCardState::Unavailable;
}

bool ActivityCardModel::HasBalanceFor(const ActivityCardVO& cardConfig) const {
    // The denomination is also the price, paid from the balance of the card's own kind: a card of
    // 10 needs at least 10 there, and the two balances are not added together.
    const auto price = static_cast<float>(cardConfig.CardDenomination);
    if (cardConfig.CardType == ActivityCardType::GooglePlayCard) return GooglePlayCard() >= price;
    return cardConfig.CardType == ActivityCardType::PayPalCard && PayPalCard() >= price;
}

bool ActivityCardModel::AreMissionsAchieved(const ActivityCardVO& cardConfig) const {
    // A card that lists no missions passes, since all_of is true for an empty list.
    return std::ranges::all_of(cardConfig.MissionIDArray, [this](int id) {
        const ActivityCardMissionVO* mission = ActivityCardMissionVOModel::Instance().GetVO(id);
        return mission && IsMissionAchieved(*mission);
    });
}

bool ActivityCardModel::IsMissionAchieved(const ActivityCardMissionVO& missionConfig) const {
    const std::optional<int> progress = GetProgress(missionConfig);
    // Reaching the target is enough: 7 of 7 is met, 6 of 7 is not. Without a progress value the
    // mission stays unmet, even for a target of 0.
    return progress && *progress >= missionConfig.AchieveCondition;
}

std::optional<int> ActivityCardModel::GetProgress(const ActivityCardMissionVO& missionConfig) const {
    switch (missionConfig.MissionType) {
        case ActivityMissionType::ContinuousLoginDays: return GetContinueLoginDays();
        case ActivityMissionType::FindDifferenceKindOfFish: return GetState();
        case ActivityMissionType::PlayerLevel: return PreferencesMgr::Instance().Level();
        case ActivityMissionType::InviteFriends: return InvitedFriendsCount();
    }
    return std::nullopt;
}

int ActivityCardModel::GetContinueLoginDays() const {
    return CommonGlobal::Instance().LoginData().login_days;
}

int ActivityCardModel::GetState() const {
    return static_cast<int>(PreferencesMgr::Instance().StoreList().size());
}

int ActivityCardModel::InvitedFriendsCount() const {
    // With 5 invited and 3 spent, 2 are left. The subtraction is done in double and then
    // saturated, so extreme counts cannot overflow an int.
    const double invited = GetModel<InfoModel>()->invite().OrEmpty().count;
    return SaturateCast<int>(invited - PreferencesMgr::Instance().ActivityCard_RedeemedFriendCount());
}

void ActivityCardModel::BookRedemption(const ActivityCardVO& cardConfig) {
    auto& save = PreferencesMgr::Instance();
    // Call this once for each redemption: every call adds the id again and spends the friends of
    // the card's missions again.
    save.ActivityCard_ExchangedCardIDList().push_back(cardConfig.id);
    save.SaveActivityCard_ExchangedCardIDList();
    for (const int id : cardConfig.MissionIDArray) {
        if (const auto* mission = ActivityCardMissionVOModel::Instance().GetVO(id)) {
            ResetMissionAchieveCondition(*mission);
        }
    }
}

// Only friends are really used up. Nothing reads the two collections, but the stored format has them.
void ActivityCardModel::ResetMissionAchieveCondition(const ActivityCardMissionVO& missionConfig) {
    auto& save = PreferencesMgr::Instance();
    if (missionConfig.MissionType == ActivityMissionType::InviteFriends) {
        const double spent = save.ActivityCard_RedeemedFriendCount();
        // The target is added to what was spent before: 3 spent and a target of 5 make 8.
        // InvitedFriendsCount thus drops by 5, and friends beyond the target still count towards
        // another card.
        save.SetActivityCard_RedeemedFriendCount(SaturateCast<int>(spent + missionConfig.AchieveCondition));
    } else if (missionConfig.MissionType == ActivityMissionType::FindDifferenceKindOfFish) {
        save.ActivityCard_UnLockNewFishCount().clear();
        save.SaveActivityCard_UnLockNewFishCount();
    } else if (missionConfig.MissionType == ActivityMissionType::ContinuousLoginDays) {
        save.ActivityCard_ContinuousLoginDates().clear();
        save.SaveActivityCard_ContinuousLoginDates();
    }
}

}  // namespace ProjectApp
