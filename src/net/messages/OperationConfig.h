// The server's operation configuration, which comes with the login reply and is kept on the device.
#pragma once

#include "net/messages/Envelope.h"

namespace ProjectApp {

struct DailyCheckInAward {
    int credit = 0;
    // The member names double as the JSON keys, so renaming one changes what is read from the
    // reply, and a member missing from this list is not filled.
    JSON_FIELDS(credit)
};

struct ConfDailyCheckIn {
    int days = 0;
    // Nothing here ties the length of this list to days, so check an index against the list
    // itself.
    std::vector<DailyCheckInAward> awards;
    JSON_FIELDS(days, awards)
};

struct ShareLinks {
    std::string facebook;
    std::string gplus;
    std::string instagram;
    std::string youtube;
    std::string more;
    std::string whatsapp;
    JSON_FIELDS(facebook, gplus, instagram, youtube, more, whatsapp)
};

struct RedeemCash {
    std::string country;
    std::string currency;
    std::string currency_code;
    double diamond_rate = 0;
    double USD_rate = 0;
    // Both limits start at 0, which is also what a limit that was not sent reads as.
    double min_amount = 0;
    double max_amount = 0;
    JSON_FIELDS(country, currency, currency_code, diamond_rate, USD_rate, min_amount, max_amount)
};

struct ConfigInvite {
    int credit = 0;
    double USD = 0;
    int invited_credit = 0;  // Diamonds for entering a referral code.
    JSON_FIELDS(credit, USD, invited_credit)
};

struct TaskCenter {
    std::vector<std::string> orders;
    JSON_FIELDS(orders)
};

struct ConfClient {
    Nullable<TaskCenter> task_center;
    int interstitial_time_interval = 0;
    // Kept as raw JSON: no shape is declared for it, so its reader must cope with missing keys and
    // unexpected types.
    JsonValue ad_limit;
    JSON_FIELDS(task_center, interstitial_time_interval, ad_limit)
};

struct RaffleReward {
    int number = 0;
    int type = 0;
    int value = 0;
    float probability = 0;
    JSON_FIELDS(number, type, value, probability)
};

struct RaffleTicket {
    int price = 0;
    int tickets = 0;
    JSON_FIELDS(price, tickets)
};

struct PayPalTrialConf {
    int ads_cooldown_time = 0;
    int ads_daily_limit = 0;
    float ads_cooling_time_threshold = 0;
    float ads_reduce_time = 0;
    int first_redeem_usd = 0;
    int require_friends_count = 0;
    float require_online_time = 0;
    JSON_FIELDS(ads_cooldown_time, ads_daily_limit, ads_cooling_time_threshold, ads_reduce_time, first_redeem_usd,
                require_friends_count, require_online_time)
};

struct SpecCoins_Switchpre {
    int friends = 0;
    JSON_FIELDS(friends)
};

// The balance that opens the cash-out and the one it takes are separate: with switch_max 10 and
// each_coins 8, a card at 10 opens it and keeps 2.
struct SpecCoins_PP {
    float switch_limit = 0;
    float switch_max = 0;  // The card balance that opens the cash-out.
    int day_limit = 0;
    Nullable<SpecCoins_Switchpre> switch_pre;
    float each_coins = 0;  // The card balance one cash-out takes.
    JSON_FIELDS(switch_limit, switch_max, day_limit, switch_pre, each_coins)
};

struct SpecCoins {
    Nullable<SpecCoins_PP> PP;
    JSON_FIELDS(PP)
};

// A block that was left out is null, while a number reads as 0 and a list as empty, so test each
// Nullable before going into it.
struct Conf {
    Nullable<ConfDailyCheckIn> daily_check_in;
    Nullable<ShareLinks> share_links;
    Nullable<RedeemCash> redeem_cash;
    Nullable<ConfigInvite> invite;
    JsonValue ads;
    Nullable<ConfClient> client;
    std::vector<RaffleReward> reward;
    // Keep the order received: a purchase names its pack by position, so after sorting this list
    // the same number would buy another pack.
    std::vector<RaffleTicket> shop;
    int daily_free = 0;
    float sale_rate = 0;  // Discount for each ticket pack bought towards the next draw.
    float sale_max = 0;
    int ad_cnt = 0;
    // Convert it before comparing with times in seconds: 30 here is 1800 of them.
    int ad_wait_time = 0;  // Minutes between two tickets paid by an advert.
    Nullable<PayPalTrialConf> paypal_trial;
    Nullable<SpecCoins> spec_coins;
    JSON_FIELDS(daily_check_in, share_links, redeem_cash, invite, ads, client, reward, shop, daily_free, sale_rate,
                sale_max, ad_cnt, ad_wait_time, paypal_trial, spec_coins)
};

}  // namespace ProjectApp
