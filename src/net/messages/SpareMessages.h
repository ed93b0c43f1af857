// Messages of the protocol that this game neither sends nor listens to.
#pragma once

#include "game/data/Preferences.h"
#include "net/messages/Envelope.h"
#include "net/messages/InfoMessages.h"

namespace ProjectApp {

struct C2S_app_promo_task_data {
    NullableText name;
    int action = 0;
    JSON_FIELDS(name, action)
};
CLIENT_MESSAGE(C2S_app_promo_task, C2S_app_promo_task_data);

struct S2C_app_promo_task_data {
    int state = 0;
    std::string name;
    JSON_FIELDS(state, name)
};
SERVER_MESSAGE(S2C_app_promo_task, S2C_app_promo_task_data);

// Both flags are off by default, so a request that wants either has to set it.
struct C2S_daily_sign_in_data {
    bool close = false;
    bool extra = false;
    JSON_FIELDS(close, extra)
};
CLIENT_MESSAGE(C2S_daily_sign_in, C2S_daily_sign_in_data);

struct S2C_daily_sign_in_data {
    int credit = 0;
    int days = 0;
    bool extra = false;
    JSON_FIELDS(credit, days, extra)
};
SERVER_MESSAGE(S2C_daily_sign_in, S2C_daily_sign_in_data);

struct FreeChest {
    int time = 0;
    int credit = 0;
    JSON_FIELDS(time, credit)
};

CLIENT_MESSAGE(C2S_free_chest, EmptyRecord);

struct S2C_free_chest_data {
    // Null when no chest was sent, which is different from a chest whose time and credit are 0.
    Nullable<FreeChest> freechest;
    JSON_FIELDS(freechest)
};
SERVER_MESSAGE(S2C_free_chest, S2C_free_chest_data);

struct C2S_game_finish_data {
    NullableText game;
    int id = 0;
    JSON_FIELDS(game, id)
};
// There is no S2C_game_finish in the message lists, so do not wait for an answer of that name.
CLIENT_MESSAGE(C2S_game_finish, C2S_game_finish_data);

struct S2C_game_award_times_data {
    std::string game;
    int credit = 0;
    int times = 0;
    JSON_FIELDS(game, credit, times)
};
// It has no client message of the same name, so it cannot be paired with a request by name.
SERVER_MESSAGE(S2C_game_award_times, S2C_game_award_times_data);

// It has the envelope of a server message, so it cannot be sent.
struct C2S_get_preference_data {
    NullableText uid;
    JSON_FIELDS(uid)
};
// It stands in the list of client messages all the same, so it is registered through
// RegisterC2SProtoType like the requests.
SERVER_MESSAGE(C2S_get_preference, C2S_get_preference_data);

struct S2C_get_preference_data {
    // Test for null before reading: an answer may come without preferences.
    Nullable<Preferences> preferences;
    JSON_FIELDS(preferences)
};
SERVER_MESSAGE(S2C_get_preference, S2C_get_preference_data);

CLIENT_MESSAGE(C2S_gift_country, EmptyRecord);

struct S2C_gift_country_data {
    std::vector<std::string> countries;
    JSON_FIELDS(countries)
};
SERVER_MESSAGE(S2C_gift_country, S2C_gift_country_data);

struct C2S_lucky_spin_data {
    int tutorial = 0;
    // The one flag here that starts as true, so a request for a spin without an award must clear
    // it.
    bool award = true;
    bool super_spin = false;
    JSON_FIELDS(tutorial, award, super_spin)
};
CLIENT_MESSAGE(C2S_lucky_spin, C2S_lucky_spin_data);

struct S2C_lucky_spin_data {
    // The default 0 is also a usable index, so it cannot show that the field was missing.
    int award_index = 0;
    JSON_FIELDS(award_index)
};
SERVER_MESSAGE(S2C_lucky_spin, S2C_lucky_spin_data);

// Names of rankings for C2S_ranking_v2_data::name. They are static constants, so no object is
// needed to use them.
struct Rank_V2_Const {
    static constexpr const char* credit = "credit";
    static constexpr const char* max_score = "max_score";
    static constexpr const char* commission = "commission";
};

// InitData below fills this by position, so the order of the members matters: with name and season
// swapped, it would still compile and send the ranking's name as the season.
struct C2S_ranking_v2_data {
    NullableText name;
    NullableText season;
    bool personal_only = false;
    int cnt = 0;
    JSON_FIELDS(name, season, personal_only, cnt)
};
// Written out because InitData takes only the one choice that varies and fixes the rest.
struct C2S_ranking_v2 : C2SJsonProto<C2S_ranking_v2_data> {
    C2S_ranking_v2() : C2SJsonProto(WSNetMsg::C2S_ranking_v2) {}
    // InitData(true) asks for the max_score ranking with a null season, personal_only set and cnt
    // at 0. The whole payload is replaced, so change other fields after this call.
    void InitData(bool personalOnly) { data = {Rank_V2_Const::max_score, std::nullopt, personalOnly, 0}; }
};

struct UserInfoData {
    int score = 0;
    int num = 0;
    std::string name;
    int change_num = 0;
    std::string icon;
    int sub_score = 0;
    std::string uid;
    JSON_FIELDS(score, num, name, change_num, icon, sub_score, uid)
};

// The season's num is a text, unlike UserInfoData::num. The player's own entry is separate from
// the list and may be null.
struct CurSeason {
    std::string num;
    std::vector<UserInfoData> ranking;
    Nullable<UserInfoData> personal_ranking;
    JSON_FIELDS(num, ranking, personal_ranking)
};

// Has no entry for the player alone, unlike CurSeason, so that one has to be looked up by uid in
// the list.
struct PreSeason {
    std::string num;
    std::vector<UserInfoData> ranking;
    JSON_FIELDS(num, ranking)
};

struct S2C_ranking_v2_data {
    std::string name;
    std::string season;
    int cur_season_time = 0;
    int next_season_time = 0;
    // The two seasons are independent of each other: either can be null while the other is
    // present.
    Nullable<CurSeason> cur_season;
    Nullable<PreSeason> pre_season;
    JSON_FIELDS(name, season, cur_season_time, next_season_time, cur_season, pre_season)
};
SERVER_MESSAGE(S2C_ranking_v2, S2C_ranking_v2_data);

struct RewardVideo {
    int left = 0;
    int inc_time = 0;
    JSON_FIELDS(left, inc_time)
};

struct C2S_reward_data {
    NullableText name;
    NullableText params;
    JSON_FIELDS(name, params)
};
CLIENT_MESSAGE(C2S_reward, C2S_reward_data);

struct S2C_reward_data {
    std::string name;
    // A list, possibly empty, so check its size before taking a first element.
    std::vector<int> credits;
    Nullable<RewardVideo> reward_video;
    JSON_FIELDS(name, credits, reward_video)
};
SERVER_MESSAGE(S2C_reward, S2C_reward_data);

struct C2S_reward_control_data {
    int switch_ = 0;
    NullableText game;
    // Written by hand because switch is a C++ keyword and cannot name a member, while the JSON key
    // must still be "switch". The keys in the text must stay in the order of the arguments after
    // it.
    void Fields(JsonFields& f) { f.All("switch, game", switch_, game); }
};
CLIENT_MESSAGE(C2S_reward_control, C2S_reward_control_data);

struct C2S_verify_token_data {
    NullableText orderId;
    NullableText packageName;
    NullableText productId;
    NullableText purchaseToken;
    JSON_FIELDS(orderId, packageName, productId, purchaseToken)
};
struct C2S_verify_token : C2SJsonProto<C2S_verify_token_data> {
    C2S_verify_token() : C2SJsonProto(WSNetMsg::C2S_verify_token) {}
    // Puts all four texts back to null, so fill them in after this call; values set before it are
    // lost.
    void InitData() { data = {}; }
};

struct S2C_verify_token_data {
    int status = 0;
    // Look at status as well, and test this for null before using the purchase.
    Nullable<IAP_Item> IAP_item;
    JSON_FIELDS(status, IAP_item)
};
SERVER_MESSAGE(S2C_verify_token, S2C_verify_token_data);

// Like S2C_unlogined, it answers no request of its own name and carries raw JSON.
SERVER_MESSAGE(S2C_except, JsonValue);

SERVER_MESSAGE(S2C_unlogined, JsonValue);

}  // namespace ProjectApp
