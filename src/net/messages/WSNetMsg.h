// The name of every message of the protocol. A message added to these lists is named and registered.
#pragma once

// clang-format off
#define FOR_EACH_CLIENT_MESSAGE(X) \
    X(C2S_ad_event) X(C2S_adwords) X(C2S_app_promo_task) X(C2S_broadcast) X(C2S_clear_push) \
    X(C2S_common_raffle_extra_info) X(C2S_common_raffle_history) X(C2S_common_raffle_pool_buy_ticket) \
    X(C2S_common_raffle_pool_free_ticket) X(C2S_consume_IAP_item) X(C2S_credit2USD) X(C2S_daily_check_in) \
    X(C2S_daily_sign_in) X(C2S_free_chest) X(C2S_friends_info) X(C2S_game_finish) X(C2S_get_common_raffle_reward) \
    X(C2S_get_preference) X(C2S_get_verify_code) X(C2S_gift_country) X(C2S_gift_list) X(C2S_heartbeat) X(C2S_info) \
    X(C2S_invite_wakeup) X(C2S_invite_wakeup_collect) X(C2S_invited) X(C2S_lucky_spin) \
    X(C2S_paypaltrial_reduce_time) X(C2S_preferences) X(C2S_push) X(C2S_ranking_v2) X(C2S_redeem) X(C2S_redeem_cash) \
    X(C2S_redeem_history) X(C2S_redeem_spec_coin) X(C2S_reg_login) X(C2S_reward) X(C2S_reward_control) \
    X(C2S_set_personal) X(C2S_update_credit) X(C2S_update_spec_coin) X(C2S_update_usd) X(C2S_user_event) \
    X(C2S_user_status) X(C2S_verify_code) X(C2S_verify_token)

// X is a macro that is applied to each name in turn. Every line but the last needs its backslash,
// and a line comment inside the list would swallow the names after it. Each name needs a class of
// the same name, because registration uses it as a type; without one the build fails.
#define FOR_EACH_SERVER_MESSAGE(X) \
    X(S2C_app_promo_task) X(S2C_broadcast) X(S2C_common_raffle_extra_info) X(S2C_common_raffle_history) \
    X(S2C_common_raffle_pool_buy_ticket) X(S2C_common_raffle_pool_free_ticket) X(S2C_consume_IAP_item) \
    X(S2C_credit2USD) X(S2C_daily_check_in) X(S2C_daily_sign_in) X(S2C_except) X(S2C_free_chest) X(S2C_friends_info) \
    X(S2C_game_award_times) X(S2C_get_common_raffle_reward) X(S2C_get_preference) X(S2C_get_verify_code) \
    X(S2C_gift_country) X(S2C_gift_list) X(S2C_heartbeat) X(S2C_info) X(S2C_invite_wakeup) \
    X(S2C_invite_wakeup_collect) X(S2C_invited) X(S2C_lucky_spin) X(S2C_paypaltrial_reduce_time) X(S2C_preferences) \
    X(S2C_push) X(S2C_ranking_v2) X(S2C_redeem) X(S2C_redeem_cash) X(S2C_redeem_history) X(S2C_redeem_spec_coin) \
    X(S2C_reg_login) X(S2C_reward) X(S2C_set_personal) X(S2C_unlogined) X(S2C_update_credit) X(S2C_update_spec_coin) \
    X(S2C_update_usd) X(S2C_user_event) X(S2C_user_status) X(S2C_verify_code) X(S2C_verify_token)
// clang-format on

namespace ProjectApp::WSNetMsg {

// X(S2C_push) becomes a constant S2C_push with the value "S2C_push", so the constant and its text
// cannot drift apart. Being inline, it can be defined in a header that many sources include. The
// namespace keeps it apart from the class of the same name.
#define NAME_MESSAGE(Name) inline constexpr const char* Name = #Name;
// Both lists fill one namespace, so a name may occur only once across the two; the C2S and S2C
// prefixes keep a request and its answer distinct.
FOR_EACH_CLIENT_MESSAGE(NAME_MESSAGE)
FOR_EACH_SERVER_MESSAGE(NAME_MESSAGE)
#undef NAME_MESSAGE

}  // namespace ProjectApp::WSNetMsg
