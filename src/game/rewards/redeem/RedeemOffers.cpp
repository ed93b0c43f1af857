/*
 * Prepares the lists behind the redeem pages: the server's grouped gift cards are flattened into
 * single offers, and the PayPal rows from the table gain a trial offer when it may be shown.
 */
#include "game/rewards/redeem/RedeemOffers.h"

#include "framework/core/modules/ModuleMgr.h"
#include "game/data/Tables.h"
#include "game/rewards/paypal_trial/PayPalTrialModel.h"
#include "net/CommonConfig.h"

namespace ProjectApp {

void GiftCardModel::InitGiftCardList() {
    // Cleared first, so an absent base list also empties the offers.
    mGiftCardList.clear();
    if (!giftCardBaseList) return;
    for (const DiamondTypeCardData& group : *giftCardBaseList) {
        if (group.provider == "PayPal") continue;  // It has a page of its own.
        for (const GiftsData& gift : group.gifts) {
            mGiftCardList.push_back({gift.id, gift.currency, group.provider, gift.credit, gift.amount});
        }
    }
}

void PayPalCardModel::OnReadData() {
    if (CommonConfig::RedeemUI) payPalList = RedeemVOModel::Instance().GetList();
}

std::vector<RedeemVO> PayPalCardModel::PayPalList() const {
    // Works on a copy, so the trial row is not added to the stored table rows and cannot pile up
    // over repeated calls.
    std::vector<RedeemVO> rows = payPalList;
    const auto trial = GetModel<PayPalTrialModel>();
    if (!trial->CanPayPalTrialShowInRedeemUI()) return rows;

    RedeemVO& offer = *rows.emplace(rows.begin());
    offer.id = kPayPalTrialRowId;
    offer.amount = SaturateCast<int>(trial->PayPalTrialUSD);
    offer.unit = std::string("$");  // Assigning the bare literal trips a false warning in g++ 12.
    return rows;
}

}  // namespace ProjectApp
