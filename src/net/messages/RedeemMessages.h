// Cashing out: gift cards, PayPal cash, the card balances and the PayPal trial.
#pragma once

#include "net/messages/Envelope.h"

namespace ProjectApp {

struct C2S_redeem_data {
    int id = 0;
    // Null and an empty text are different values here, so leave a contact that was not given
    // null.
    NullableText redeem_email;
    NullableText mobile;
    JSON_FIELDS(id, redeem_email, mobile)
};
CLIENT_MESSAGE(C2S_redeem, C2S_redeem_data);

SERVER_MESSAGE(S2C_redeem, EmptyRecord);

struct C2S_redeem_cash_data {
    double amount = 0;
    NullableText redeem_email;
    NullableText mobile;
    bool USD = false;
    NullableText country;
    // A trial cash-out uses the same message as an ordinary one and differs by this flag, which is
    // off unless set.
    bool paypal_trial = false;
    JSON_FIELDS(amount, redeem_email, mobile, USD, country, paypal_trial)
};
CLIENT_MESSAGE(C2S_redeem_cash, C2S_redeem_cash_data);

SERVER_MESSAGE(S2C_redeem_cash, EmptyRecord);

// Fix redeem_id before sending and keep it until the answer comes. If the answer is lost, a record
// with the same id in S2C_redeem_history shows that the request arrived; a retry under a new id
// could not be matched to the first.
struct C2S_redeem_spec_coin_data {
    float amount = 0;
    NullableText redeem_email;
    NullableText mobile;
    NullableText type;
    NullableText country;
    NullableText redeem_id;  // Lets the history tell whether a request whose answer was lost was carried out.
    JSON_FIELDS(amount, redeem_email, mobile, type, country, redeem_id)
};
CLIENT_MESSAGE(C2S_redeem_spec_coin, C2S_redeem_spec_coin_data);

SERVER_MESSAGE(S2C_redeem_spec_coin, EmptyRecord);

struct SpecCoinRecordData {
    int time = 0;
    int status = 0;
    float coins = 0;
    double amount = 0;
    std::string country;
    std::string currency;
    // It is an empty string for a request that had none, so compare only ids that are not empty,
    // or unrelated records would match.
    std::string redeem_id;  // That of the request, when it had one.
    JSON_FIELDS(time, status, coins, amount, country, currency, redeem_id)
};

struct C2S_redeem_history_data {
    // A request left as it is built asks for this type, spelled like the key in SpecCoins.
    std::string type = "PP";
    JSON_FIELDS(type)
};
CLIENT_MESSAGE(C2S_redeem_history, C2S_redeem_history_data);

struct S2C_redeem_history_data {
    std::string type;
    std::vector<SpecCoinRecordData> records;
    JSON_FIELDS(type, records)
};
SERVER_MESSAGE_WITH_DATA(S2C_redeem_history, S2C_redeem_history_data);

// Price and value are in different units: a credit of 5000 with an amount of 5 and the currency
// USD is a five-dollar card for 5000 diamonds.
struct GiftsData {
    int id = 0;
    std::string currency;
    std::string type;
    int credit = 0;     // The price in diamonds.
    double amount = 0;  // The face value.
    int expire = 0;
    JSON_FIELDS(id, currency, type, credit, amount, expire)
};

struct DiamondTypeCardData {
    std::string provider;
    std::vector<GiftsData> gifts;
    JSON_FIELDS(provider, gifts)
};

struct C2S_gift_list_data {
    NullableText country;
    JSON_FIELDS(country)
};
CLIENT_MESSAGE(C2S_gift_list, C2S_gift_list_data);

struct S2C_gift_list_data {
    std::vector<DiamondTypeCardData> gift_list;
    JSON_FIELDS(gift_list)
};
SERVER_MESSAGE(S2C_gift_list, S2C_gift_list_data);

struct FriendInfo {
    std::string uid;
    int valid_online_time = 0;
    std::string icon;
    std::string nick;
    JSON_FIELDS(uid, valid_online_time, icon, nick)
};

// Match the answer to these by FriendInfo::uid, not by position, since nothing here promises the
// same order or length.
struct C2S_friends_info_data {
    std::vector<std::string> uids;
    JSON_FIELDS(uids)
};
CLIENT_MESSAGE(C2S_friends_info, C2S_friends_info_data);

struct S2C_friends_info_data {
    // A text, unlike the numeric status of the other answers about cashing out.
    std::string status;
    std::vector<FriendInfo> result;
    JSON_FIELDS(status, result)
};
SERVER_MESSAGE(S2C_friends_info, S2C_friends_info_data);

CLIENT_MESSAGE(C2S_paypaltrial_reduce_time, EmptyRecord);

struct S2C_paypaltrial_reduce_time_data {
    int status = 0;
    JSON_FIELDS(status)
};
SERVER_MESSAGE_WITH_DATA(S2C_paypaltrial_reduce_time, S2C_paypaltrial_reduce_time_data);

}  // namespace ProjectApp
