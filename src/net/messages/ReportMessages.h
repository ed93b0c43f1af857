// What the client reports: advert events, purchases, notifications and usage figures.
#pragma once

#include "net/messages/Envelope.h"

namespace ProjectApp {

// No server message of the same name exists, so the sender has no answer to wait for.
struct C2S_ad_event_data {
    NullableText sdk;
    NullableText type;
    NullableText id;
    NullableText name;
    NullableText event;
    JSON_FIELDS(sdk, type, id, name, event)
};
CLIENT_MESSAGE(C2S_ad_event, C2S_ad_event_data);

struct C2S_adwords_data {
    std::string referrer;
    JSON_FIELDS(referrer)
};
CLIENT_MESSAGE(C2S_adwords, C2S_adwords_data);

struct C2S_consume_IAP_item_data {
    std::string productId;
    int count = 0;
    JSON_FIELDS(productId, count)
};
CLIENT_MESSAGE(C2S_consume_IAP_item, C2S_consume_IAP_item_data);

// Repeats the product and the count of the request, so an answer can be matched to its purchase;
// status tells how it went.
struct S2C_consume_IAP_item_data {
    std::string productId;
    int count = 0;
    int status = 0;
    JSON_FIELDS(productId, count, status)
};
SERVER_MESSAGE(S2C_consume_IAP_item, S2C_consume_IAP_item_data);

struct C2S_push_data {
    NullableText type;
    NullableText content;
    NullableText title;
    int start = 0;
    int end = 0;
    // An interval of 3600 therefore repeats hourly, while the default sends a single notification.
    int interval = 0;  // Seconds between deliveries, or 0 for once.
    JSON_FIELDS(type, content, title, start, end, interval)
};
CLIENT_MESSAGE(C2S_push, C2S_push_data);

// The answer's payload is declared as raw JSON, with no fixed fields to rely on.
SERVER_MESSAGE(S2C_push, JsonValue);

struct C2S_clear_push_data {
    std::vector<std::string> types;
    JSON_FIELDS(types)
};
CLIENT_MESSAGE(C2S_clear_push, C2S_clear_push_data);

// The value travels as text, so a number has to be converted before it is put in.
struct UserStatus {
    std::string name;
    std::string value;
    JSON_FIELDS(name, value)
};

struct C2S_user_status_data {
    std::vector<UserStatus> status;
    JSON_FIELDS(status)
};
CLIENT_MESSAGE(C2S_user_status, C2S_user_status_data);

SERVER_MESSAGE(S2C_user_status, JsonValue);

// Holds a count, so repeated events can go as one entry: three occurrences are one entry with
// times 3.
struct UserEvent {
    std::string e;
    int times = 0;
    JSON_FIELDS(e, times)
};

struct C2S_user_event_data {
    int session_time = 0;
    std::vector<UserEvent> events;
    JSON_FIELDS(session_time, events)
};
CLIENT_MESSAGE(C2S_user_event, C2S_user_event_data);

SERVER_MESSAGE(S2C_user_event, JsonValue);

}  // namespace ProjectApp
