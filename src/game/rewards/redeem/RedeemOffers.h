// What the redeem window offers: the server's gift cards, and the PayPal amounts of the Redeem table.
#pragma once

#include <optional>
#include <vector>

#include "framework/core/modules/Module.h"
#include "game/rewards/redeem/RedeemTypes.h"
#include "net/messages/RedeemMessages.h"

namespace ProjectApp {

class GiftCardModel : public BaseModel {
public:
    std::string GiftCountry;                                           // Of the last request for the list.
    std::optional<std::vector<DiamondTypeCardData>> giftCardBaseList;  // The last list accepted.

    const std::vector<GiftCardData>& GiftCardList() const { return mGiftCardList; }
    // Call it after changing giftCardBaseList.
    void InitGiftCardList();

private:
    std::vector<GiftCardData> mGiftCardList;
};

class PayPalCardModel : public BaseModel {
public:
    // The table's rows, after the trial offer while that is due.
    std::vector<RedeemVO> PayPalList() const;

private:
    void OnReadData() override;

    std::vector<RedeemVO> payPalList;
};

}  // namespace ProjectApp
