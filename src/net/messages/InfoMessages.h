// The player information that the server owns, and the messages that ask for it or change the profile.
#pragma once

#include "net/messages/Envelope.h"
#include "runtime/base/OrderedMap.h"

namespace ProjectApp {

struct BasicDailyCheckIn {
    int day = 0;
    int next_time = 0;
    JSON_FIELDS(day, next_time)
};

struct SPEC_COIN_Basic {
    float PP = 0;  // PayPal card.
    float GP = 0;  // Google Play card.
    JSON_FIELDS(PP, GP)
};

// `count` is what remains to be consumed, so an item can be listed here long after its purchase.
struct IAP_Item {
    std::string platform;
    std::string id;
    std::string name;
    int count = 0;  // Bought and not yet consumed.
    JSON_FIELDS(platform, id, name, count)
};

// Comes with the login reply, and again in S2C_info when asked for. `daily_check_in` and
// `SPEC_COIN` may be absent, and reaching into an absent one throws; OrEmpty reads a missing card
// record as zero balances.
struct Basic {
    Nullable<BasicDailyCheckIn> daily_check_in;
    int credit = 0;  // Diamonds.
    double USD = 0;
    Nullable<SPEC_COIN_Basic> SPEC_COIN;
    double IDP = 0;  // The chance of an interstitial advert, in percent.
    bool gifts_switch = false;
    std::vector<IAP_Item> IAP_items;
    JSON_FIELDS(daily_check_in, credit, USD, SPEC_COIN, IDP, gifts_switch, IAP_items)
};

struct Personal {
    std::string mobile;
    int invited = 0;
    // Null means that there is no token, which the plain text fields around it cannot express:
    // they are just empty.
    NullableText firebase_token;
    int redeem_cnt = 0;
    std::string sex;
    std::string nick;
    std::string redeem_email;
    std::string email;
    std::string icon;
    JSON_FIELDS(mobile, invited, firebase_token, redeem_cnt, sex, nick, redeem_email, email, icon)
};

struct InviteWakeup_summary {
    int count = 0;
    int credit = 0;
    int total = 0;
    int pending = 0;  // The reward waiting to be collected.
    int active = 0;
    JSON_FIELDS(count, credit, total, pending, active)
};

struct InviteWakeup {
    bool can_wakeup = false;
    // May be absent whatever `can_wakeup` says, so test it by itself before reading the counts.
    Nullable<InviteWakeup_summary> summary;
    JSON_FIELDS(can_wakeup, summary)
};

struct History {
    double time = 0;
    std::string uid;
    JSON_FIELDS(time, uid)
};

// A task made without data is not blank: it has a count of 1 and the status "invite".
struct InviteTask {
    int id = 0;
    int count = 1;
    int credit = 0;
    int extra_credit = 0;
    std::string status = "invite";
    JSON_FIELDS(id, count, credit, extra_credit, status)
};

struct Tasks {
    int reset_time = 0;
    int count = 0;
    std::vector<InviteTask> tasks;
    JSON_FIELDS(reset_time, count, tasks)
};

struct Invite {
    std::string code;
    int count = 0;
    int credit = 0;
    std::vector<std::string> friends;
    std::vector<History> history;
    // Absent is not the same as present with an empty `tasks` list, so both cases need handling.
    Nullable<Tasks> tasks;
    JSON_FIELDS(code, count, credit, friends, history, tasks)
};

struct PayPalTrialInfo {
    bool is_got = false;
    int last_ad_time = 0;
    int today_watchad_cnt = 0;
    int valid_online_time = 0;
    int last_beat_time = 0;
    JSON_FIELDS(is_got, last_ad_time, today_watchad_cnt, valid_online_time, last_beat_time)
};

// One gift-card cash-out.
struct GiftRecordData {
    // Identifies the record; cash records have no such field.
    std::string id;
    int time = 0;
    int status = 0;
    std::string country;
    std::string provider;
    std::string type;
    std::string currency;
    double amount = 0;
    int credit = 0;
    JSON_FIELDS(id, time, status, country, provider, type, currency, amount, credit)
};

// One PayPal cash-out.
struct CashRecordData {
    // With no id in the record, entries of a list can be told apart only by their contents, such
    // as this time.
    int time = 0;
    int status = 0;
    int diamond = 0;
    double USD = 0;
    // Read this together with `currency`; `USD` is a separate figure.
    double amount = 0;
    std::string country;
    std::string currency;
    JSON_FIELDS(time, status, diamond, USD, amount, country, currency)
};

struct WakeUpCommission {
    std::string uid;
    std::string nick;
    std::string icon;
    int commission = 0;
    OrderedMap<std::string, int> pending_commission;
    JSON_FIELDS(uid, nick, icon, commission, pending_commission)
};

// `friend_` has its underscore because `friend` is a C++ keyword. The numbers are written out, so
// reordering the names does not change them.
enum class SpecCoinRedeenItemType { robot = 0, friend_ = 1, preFriend = 2 };

struct FriendItem {
    std::string uid;
    std::string nick;
    std::string icon;
    // An item made without a type counts as a robot, so code that builds one for a real friend
    // must set it.
    SpecCoinRedeenItemType type = SpecCoinRedeenItemType::robot;
    JSON_FIELDS(uid, nick, icon, type)
};

// The counts are fields of their own and are not derived from the lists, so changing `friends` or
// `pre_friends` leaves `friend_cnt` or `pre_friend_cnt` as it was.
struct SPEC_COIN_records_PP {
    bool switch_open = false;
    int switch_cnt = 0;
    float switch_coins = 0;
    int friend_cnt = 0;
    std::vector<FriendItem> friends;
    int pre_friend_cnt = 0;
    std::vector<FriendItem> pre_friends;
    JSON_FIELDS(switch_open, switch_cnt, switch_coins, friend_cnt, friends, pre_friend_cnt, pre_friends)
};

struct SPEC_COIN_records {
    Nullable<SPEC_COIN_records_PP> PP;
    JSON_FIELDS(PP)
};

// The card-balance part, which carries nothing the game reads.
struct SPEC_COINs : AnyValueRecord {};

struct C2S_info_data {
    std::vector<std::string> fields;
    JSON_FIELDS(fields)
};
// Asks for parts of the player information by name. A request for `field_basic` and `field_gifts`
// is answered in the `basic` and `gifts` members of S2C_info_data, with the others absent. A new
// part therefore needs a constant here and a member there under the same name.
struct C2S_info : C2SJsonProto<C2S_info_data> {
    static constexpr const char* field_basic = "basic";
    static constexpr const char* field_credits = "credits";
    static constexpr const char* field_msgs = "msgs";
    static constexpr const char* field_gifts = "gifts";
    static constexpr const char* field_personal = "personal";
    static constexpr const char* field_invite = "invite";
    static constexpr const char* field_share_tasks = "share_tasks";
    static constexpr const char* field_invite_wakeup = "invite_wakeup";
    static constexpr const char* field_redeem_cashes = "redeem_cashes";
    static constexpr const char* field_SPEC_COINs = "SPEC_COINs";
    static constexpr const char* field_SPEC_COIN_records = "SPEC_COIN_records";
    static constexpr const char* field_games = "games";
    static constexpr const char* field_paypal_trial = "paypal_trial";
    // Spelled like the member `rank_commision` of the reply. Correcting one alone would separate
    // the request from its answer.
    static constexpr const char* field_rank_commision = "rank_commision";

    C2S_info() : C2SJsonProto(WSNetMsg::C2S_info) {}
    // Goes through the default constructor so that the message type is set before the fields are
    // filled in.
    explicit C2S_info(std::vector<std::string> fields) : C2S_info() { data.fields = std::move(fields); }
};

// A part is present only when it was asked for.
struct S2C_info_data {
    Nullable<Invite> invite;
    Nullable<InviteWakeup> invite_wakeup;
    Nullable<Basic> basic;
    Nullable<Personal> personal;
    Nullable<PayPalTrialInfo> paypal_trial;
    // For the lists, absent means that the part did not come, while an empty list means that there
    // are no records. Test the member before looping over it, because reaching into an absent one
    // throws.
    Nullable<std::vector<GiftRecordData>> gifts;
    Nullable<std::vector<CashRecordData>> redeem_cashes;
    Nullable<std::vector<WakeUpCommission>> rank_commision;
    // The type is qualified because the member has the same name. Any value under the key makes it
    // present, so a test tells only that the key came.
    Nullable<ProjectApp::SPEC_COINs> SPEC_COINs;
    Nullable<ProjectApp::SPEC_COIN_records> SPEC_COIN_records;
    JSON_FIELDS(invite, invite_wakeup, basic, personal, paypal_trial, gifts, redeem_cashes, rank_commision, SPEC_COINs,
                SPEC_COIN_records)
};
SERVER_MESSAGE(S2C_info, S2C_info_data);

// Each field can be null, which keeps "not given" apart from "set to empty".
struct C2S_set_personal_data {
    NullableText nick;
    NullableText icon;
    NullableText sex;
    NullableText mobile;
    NullableText email;
    NullableText firebase_token;
    JSON_FIELDS(nick, icon, sex, mobile, email, firebase_token)
};
struct C2S_set_personal : C2SJsonProto<C2S_set_personal_data> {
    C2S_set_personal() : C2SJsonProto(WSNetMsg::C2S_set_personal) {}
    // Fills in the whole profile, not just what changed: a Personal with nick "Ann" and no email
    // gives "Ann" and an empty text, not null. Only `firebase_token` can stay null.
    // `redeem_email`, `invited` and `redeem_cnt` are not part of this message.
    void SetData(const Personal& from) {
        // Matched by position with the members of C2S_set_personal_data. They are all texts, so
        // two swapped entries would still compile and land in the wrong fields.
        data = {from.nick, from.icon, from.sex, from.mobile, from.email, from.firebase_token};
    }
};

// Kept as a JSON tree, with no profile fields to read directly.
SERVER_MESSAGE(S2C_set_personal, JsonValue);

struct C2S_invited_data {
    std::string code;
    JSON_FIELDS(code)
};
CLIENT_MESSAGE(C2S_invited, C2S_invited_data);

// The request holds only the code, so the credit is known only once this reply has come.
struct S2C_invited_data {
    int invited = 0;
    int credit = 0;
    JSON_FIELDS(invited, credit)
};
SERVER_MESSAGE(S2C_invited, S2C_invited_data);

}  // namespace ProjectApp
