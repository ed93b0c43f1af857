// What the redeem windows are opened with, and what they ask RedeemCtrl to send.
#pragma once

#include <string>

#include "game/data/RewardRows.h"

namespace ProjectApp {

// The pages of the redeem window.
enum class RedeemType { gift, paypal, cash };

// Which records the wallet lists.
enum class GiftsType { diamondCard, palPayCard, specCoin };

// One gift card on offer.
struct GiftCardData {
    int id = 0;
    std::string currency;
    std::string provider;
    int credit = 0;     // The price in diamonds.
    double amount = 0;  // The face value.
    JSON_FIELDS(id, currency, provider, credit, amount)
};

// Opens the e-mail page for one PayPal special coin.
struct SpecCoinData {};

// The id of the PayPal row that stands for the trial offer.
inline constexpr int kPayPalTrialRowId = -1;

struct RedeemGiftCardInfo {
    std::string email;
    GiftCardData gifts;
};

struct RedeemPayPalCardInfo {
    std::string email;
    RedeemVO paypal;
};

struct RedeemSpecCoinInfo {
    std::string email;
    float amount = 0;
};

}  // namespace ProjectApp
