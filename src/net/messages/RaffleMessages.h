// The raffle: its state, its tickets, its prizes and its past draws.
#pragma once

#include "net/messages/Envelope.h"

namespace ProjectApp {

struct Probability {
    float reward1 = 0;
    float reward2 = 0;
    float reward3 = 0;
    JSON_FIELDS(reward1, reward2, reward3)
};

// The one request of the raffle declared with NoPayload; the others without fields use
// EmptyRecord.
CLIENT_MESSAGE(C2S_common_raffle_extra_info, NoPayload);

struct S2C_common_raffle_extra_info_data {
    int ticket = 0;
    int rank = 0;         // In the last draw, or 0.
    double progress = 0;  // Towards the next draw, from 0 to 1.
    int is_free = 0;
    // Read it against now from the same reply, not the device's clock: a reveal_time of 1000 with
    // a now of 940 leaves 60.
    int64_t reveal_time = 0;
    int64_t now = 0;
    int last_reward = 0;
    int credit = 0;
    int USDs = 0;
    // The default 0 counts as cash too, so this field alone cannot tell that there was no prize.
    int reward_type = 0;  // 2 is diamonds, anything else cash.
    Nullable<Probability> probability;
    int last_ad_buy_time = 0;
    int ad_lefts = 0;
    // Three separate keys, not an array, so code that works by index has to map 0, 1 and 2 to them
    // itself.
    int cur_buy_cnt0 = 0;
    int cur_buy_cnt1 = 0;
    int cur_buy_cnt2 = 0;
    JSON_FIELDS(ticket, rank, progress, is_free, reveal_time, now, last_reward, credit, USDs, reward_type, probability,
                last_ad_buy_time, ad_lefts, cur_buy_cnt0, cur_buy_cnt1, cur_buy_cnt2)
};
SERVER_MESSAGE(S2C_common_raffle_extra_info, S2C_common_raffle_extra_info_data);

struct HistoryInfo {
    int NO = 0;
    std::string name;
    std::string icon;
    std::string country;
    int revealed_time = 0;
    int ticket = 0;
    int price = 0;
    JSON_FIELDS(NO, name, icon, country, revealed_time, ticket, price)
};

CLIENT_MESSAGE(C2S_common_raffle_history, EmptyRecord);

struct S2C_common_raffle_history_data {
    std::vector<HistoryInfo> history;
    JSON_FIELDS(history)
};
SERVER_MESSAGE(S2C_common_raffle_history, S2C_common_raffle_history_data);

// Carries neither a price nor a number of tickets: the position alone identifies the pack, so both
// sides must hold the same shop list.
struct C2S_common_raffle_pool_buy_ticket_data {
    int price_type = 0;  // The pack's position in Conf::shop.
    JSON_FIELDS(price_type)
};
CLIENT_MESSAGE(C2S_common_raffle_pool_buy_ticket, C2S_common_raffle_pool_buy_ticket_data);

// The new ticket count is not part of this answer; S2C_common_raffle_extra_info is the message
// that has it.
SERVER_MESSAGE(S2C_common_raffle_pool_buy_ticket, EmptyRecord);

struct C2S_common_raffle_pool_free_ticket_data {
    bool ad = false;
    JSON_FIELDS(ad)
};
CLIENT_MESSAGE(C2S_common_raffle_pool_free_ticket, C2S_common_raffle_pool_free_ticket_data);

SERVER_MESSAGE(S2C_common_raffle_pool_free_ticket, EmptyRecord);

CLIENT_MESSAGE(C2S_get_common_raffle_reward, EmptyRecord);

SERVER_MESSAGE(S2C_get_common_raffle_reward, EmptyRecord);

}  // namespace ProjectApp
