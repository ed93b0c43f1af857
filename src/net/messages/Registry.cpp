/*
 * Ties the message classes to their names and lists the JSON fields of the login reply.
 * Registration walks the two lists of WSNetMsg.h, so every class named there must be declared by
 * one of the headers included here.
 */
#include "net/messages/Registry.h"

#include "net/WSNetMgr.h"
#include "net/messages/BalanceMessages.h"
#include "net/messages/InfoMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/RaffleMessages.h"
#include "net/messages/RedeemMessages.h"
#include "net/messages/ReportMessages.h"
#include "net/messages/SocialMessages.h"
#include "net/messages/SpareMessages.h"

namespace ProjectApp {

// The arguments go in twice, as text for the keys and as the members themselves, which keeps both
// in the same order.
#define VISIT_FIELDS(...) f.All(#__VA_ARGS__, __VA_ARGS__)

void S2C_reg_login_data::Fields(JsonFields& f) {
    VISIT_FIELDS(must_delay, uid, login_cnt, login_days, ip_country, country, rc, rating_ui, update, ui, unlock_game, b,
                 invite_code, now, reg_time, basic, personal);
    f.OmitNull("preferences", preferences);  // The cached reply has none.
    VISIT_FIELDS(gifts_credit_exchange_rate, tz, need_app_list, invite_wakeup, conf_hash, conf, game_settings_url,
                 game_settings_info, extra_fields, keeps_request_ids, request_ids_known_after);
}

void WSNetMgrRegister::AutoRegisterProtoType() {
    WSNetMgr& net = WSNetMgr::Instance();
// Name is the class in the angle brackets and the text constant of WSNetMsg in the parentheses.
#define REGISTER_CLIENT(Name) net.RegisterC2SProtoType<Name>(WSNetMsg::Name);
#define REGISTER_SERVER(Name) net.RegisterS2CProtoType<Name>(WSNetMsg::Name);
    FOR_EACH_CLIENT_MESSAGE(REGISTER_CLIENT)
    FOR_EACH_SERVER_MESSAGE(REGISTER_SERVER)
}

}  // namespace ProjectApp
