// The login request and its reply, and the heartbeat.
#pragma once

#include "net/messages/Envelope.h"
#include "net/messages/InfoMessages.h"
#include "net/messages/OperationConfig.h"

namespace ProjectApp {

struct Preferences;

// The device and the app.
struct Info {
    std::string pg;
    std::string ver;
    int ver_code = 0;
    int sdk_int = 0;
    std::string lang;
    std::string dev_fac;
    std::string dev_model;
    std::string network;
    std::string resolution;
    std::string channel;
    std::string imsi;
    int tz = 0;  // Hours.
    std::string os_ver;
    JSON_FIELDS(pg, ver, ver_code, sdk_int, lang, dev_fac, dev_model, network, resolution, channel, imsi, tz, os_ver)
};

struct CryptInfo {
    std::string aid;
    NullableText rc;
    std::string umid;
    std::string idfa;
    NullableText uid;  // Null at the first login.
    JSON_FIELDS(aid, rc, umid, idfa, uid)
};

struct GameSettingsReqInfo {
    NullableText hash;  // Of the document on the device.
    bool zip = false;
    JSON_FIELDS(hash, zip)
};

struct C2S_reg_login_data {
    std::string pg;
    int ver_code = 0;
    Info info;
    CryptInfo crypt_info;
    NullableText conf_hash;
    bool d = true;  // A debug build.
    bool relogin = false;
    bool game_settings = false;
    Nullable<GameSettingsReqInfo> game_settings_info;
    std::vector<std::string> extra_fields;
    JSON_FIELDS(pg, ver_code, info, crypt_info, conf_hash, d, relogin, game_settings, game_settings_info, extra_fields)
};
CLIENT_MESSAGE(C2S_reg_login, C2S_reg_login_data);

// The offer of a newer app version.
struct Update {
    bool must = false;
    std::string ver;
    std::string pg;
    std::string log;
    NullableText url;
    NullableText md5;
    JSON_FIELDS(must, ver, pg, log, url, md5)
};

// The configuration document, as secure connections carry it.
struct GameSettingsInfo {
    std::string hash;
    std::string zip;  // Base64 of zlib-compressed JSON, or empty when the device has this document.
    int cur_ver = 0;
    int latest_ver = 0;
    JSON_FIELDS(hash, zip, cur_ver, latest_ver)
};

struct S2C_reg_login_data {
    double must_delay = 0;
    std::string uid;
    int login_cnt = 0;
    int login_days = 0;
    std::string ip_country;
    std::string country;
    std::string rc;
    std::string rating_ui;
    Nullable<Update> update;
    std::string ui;
    std::string unlock_game;
    bool b = false;  // Use the black-list share text.
    std::string invite_code;
    int now = 0;
    int reg_time = 0;
    Nullable<Basic> basic;
    Nullable<Personal> personal;
    Nullable<Preferences> preferences;
    double gifts_credit_exchange_rate = 0;
    double tz = 0;
    bool need_app_list = false;
    Nullable<InviteWakeup> invite_wakeup;
    NullableText conf_hash;
    Nullable<Conf> conf;
    NullableText game_settings_url;
    Nullable<GameSettingsInfo> game_settings_info;
    Nullable<S2C_info_data> extra_fields;
    bool keeps_request_ids = false;  // The server applies a request id once and answers a repeat alike.
    // Such a server still knows every id of the account that it kept after this time; 0 when it has forgotten none.
    std::int64_t request_ids_known_after = 0;
    void Fields(JsonFields& f);  // Out of line, to keep the save record out of this header.
};
SERVER_MESSAGE(S2C_reg_login, S2C_reg_login_data);

CLIENT_MESSAGE(C2S_heartbeat, NoPayload);

struct S2C_heartbeat_data {
    int time = 0;
    JSON_FIELDS(time)
};
SERVER_MESSAGE(S2C_heartbeat, S2C_heartbeat_data);

}  // namespace ProjectApp
