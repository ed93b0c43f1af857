// Waking up friends, the daily check-in, broadcasts and phone verification.
#pragma once

#include "net/messages/Envelope.h"
#include "net/messages/InfoMessages.h"

namespace ProjectApp {

CLIENT_MESSAGE(C2S_invite_wakeup, EmptyRecord);

SERVER_MESSAGE(S2C_invite_wakeup, EmptyRecord);

// A step of its own after C2S_invite_wakeup, with its own answer, so handle the two replies
// separately.
CLIENT_MESSAGE(C2S_invite_wakeup_collect, EmptyRecord);

SERVER_MESSAGE(S2C_invite_wakeup_collect, EmptyRecord);

CLIENT_MESSAGE(C2S_daily_check_in, EmptyRecord);

struct S2C_daily_check_in_data {
    int credit = 0;
    // May be null even when credit is set, so test it before updating the check-in state.
    Nullable<BasicDailyCheckIn> daily_check_in;
    JSON_FIELDS(credit, daily_check_in)
};
SERVER_MESSAGE(S2C_daily_check_in, S2C_daily_check_in_data);

struct BroadcastMsg {
    std::string def;  // The text.
    NullableText FR;
    NullableText BR;
    JSON_FIELDS(def, FR, BR)
};

// The sender supplies just the message; the priority is found only in the server's version.
struct C2S_broadcast_data {
    BroadcastMsg msg;
    JSON_FIELDS(msg)
};
CLIENT_MESSAGE(C2S_broadcast, C2S_broadcast_data);

struct S2C_broadcast_data {
    // With 5 and 1 waiting, the 5 is shown before the 1.
    int pri = 0;  // Higher goes first.
    BroadcastMsg msg;
    std::string pg;
    JSON_FIELDS(pri, msg, pg)
};
SERVER_MESSAGE(S2C_broadcast, S2C_broadcast_data);

struct C2S_get_verify_code_data {
    std::string phone_number;
    JSON_FIELDS(phone_number)
};
CLIENT_MESSAGE(C2S_get_verify_code, C2S_get_verify_code_data);

struct S2C_get_verify_code_data {
    int status = 0;
    JSON_FIELDS(status)
};
SERVER_MESSAGE(S2C_get_verify_code, S2C_get_verify_code_data);

// The second step after C2S_get_verify_code. It repeats the phone number, so the caller must keep
// the one the code was requested for.
struct C2S_verify_code_data {
    std::string phone_number;
    // Text, not a number, so that leading zeros survive: 0421 would turn into 421.
    std::string code;
    JSON_FIELDS(phone_number, code)
};
CLIENT_MESSAGE(C2S_verify_code, C2S_verify_code_data);

struct S2C_verify_code_data {
    int status = 0;
    JSON_FIELDS(status)
};
SERVER_MESSAGE(S2C_verify_code, S2C_verify_code_data);

}  // namespace ProjectApp
