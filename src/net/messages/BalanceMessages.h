// Save uploads, and changes of the balances that the server holds.
#pragma once

#include "net/messages/Envelope.h"

namespace ProjectApp {

// The table cell that justifies a change of a balance. On the wire: [table, row, column].
struct ConfPos {
    std::string table;
    int row = 0;
    std::string column;

    // The text that goes with it as `from`.
    std::string Joined() const { return table + "_" + std::to_string(row) + "_" + column; }

    // The parts are known by position alone: ["shop", 3, "price"] reads as table "shop", row 3,
    // column "price", for which Joined gives "shop_3_price". An array of any other length throws.
    void ReadJson(const Json& json) {
        const auto parts = JsonTree::Elements(json);
        if (parts.size() != 3) throw JsonError("expected a table, a row and a column");
        Runtime::ReadJson(*parts[0], table);
        Runtime::ReadJson(*parts[1], row);
        Runtime::ReadJson(*parts[2], column);
    }
    void WriteJson(Json& json) const {
        // The order of the three additions has to match the indexes in ReadJson.
        JsonTree::SetArray(json);
        Runtime::WriteJson(JsonTree::AddElement(json), table);
        Runtime::WriteJson(JsonTree::AddElement(json), row);
        Runtime::WriteJson(JsonTree::AddElement(json), column);
    }
};

// An object of save keys with their new values.
CLIENT_MESSAGE(C2S_preferences, JsonValue);

// The payload stays a JSON tree, so a handler looks keys up itself.
SERVER_MESSAGE(S2C_preferences, JsonValue);

// Carries a difference, while the reply carries `credit`. A member added here must also be listed
// in JSON_FIELDS to be read or written.
struct C2S_update_credit_data {
    int change = 0;
    std::string from;
    Nullable<ConfPos> conf_pos;
    JSON_FIELDS(change, from, conf_pos)
};
CLIENT_MESSAGE(C2S_update_credit, C2S_update_credit_data);

struct S2C_update_credit_data {
    int credit = 0;
    JSON_FIELDS(credit)
};
SERVER_MESSAGE(S2C_update_credit, S2C_update_credit_data);

struct C2S_update_usd_data {
    float change = 0;
    std::string from;
    Nullable<ConfPos> conf_pos;
    // The limits are given as table cells, like the reason for the change, and not as amounts.
    Nullable<ConfPos> day_limit_conf_pos;
    Nullable<ConfPos> total_limit_conf_pos;
    JSON_FIELDS(change, from, conf_pos, day_limit_conf_pos, total_limit_conf_pos)
};
CLIENT_MESSAGE(C2S_update_usd, C2S_update_usd_data);

struct S2C_update_usd_data {
    double usd = 0;
    JSON_FIELDS(usd)
};
SERVER_MESSAGE(S2C_update_usd, S2C_update_usd_data);

struct C2S_update_spec_coin_data {
    // The PayPal card, as in SPEC_COIN_Basic. A change to another card has to set this.
    std::string type = "PP";
    float change = 0;
    // Null here differs from an empty text, whereas `from` in the credit and USD requests starts
    // out empty.
    NullableText from;
    NullableText detail;
    Nullable<ConfPos> conf_pos;
    JSON_FIELDS(type, change, from, detail, conf_pos)
};
CLIENT_MESSAGE(C2S_update_spec_coin, C2S_update_spec_coin_data);

struct S2C_update_spec_coin_data {
    // One message serves more than one card, so check this before storing `spec_coin`.
    std::string type;
    float change = 0;
    float spec_coin = 0;  // The new balance.
    bool switch_open = false;
    JSON_FIELDS(type, change, spec_coin, switch_open)
};
SERVER_MESSAGE(S2C_update_spec_coin, S2C_update_spec_coin_data);

// Names only the diamonds. The rate is in neither message, so the dollars have to be taken from
// the reply.
struct C2S_credit2USD_data {
    int credit = 0;
    JSON_FIELDS(credit)
};
CLIENT_MESSAGE(C2S_credit2USD, C2S_credit2USD_data);

struct S2C_credit2USD_data {
    double USD = 0;
    JSON_FIELDS(USD)
};
SERVER_MESSAGE(S2C_credit2USD, S2C_credit2USD_data);

}  // namespace ProjectApp
