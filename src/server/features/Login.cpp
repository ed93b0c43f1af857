// The login, with the configuration and the tables that it hands out, and the heartbeat.
#include <nlohmann/json.hpp>

#include "runtime/io/Codec.h"
#include "server/Feature.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr std::string_view kUidAlphabet = "0123456789abcdef";
constexpr std::size_t kUidLength = 32;
constexpr std::size_t kMaxUidLength = 128;
constexpr double kDiamondsPerDollar = 10000;

// Every section that a client reads without looking first. A feature may replace its own.
constexpr std::string_view kConf = R"({
    "daily_check_in": {"days": 0, "awards": []},
    "share_links": {"facebook": "", "gplus": "", "instagram": "", "youtube": "",
                    "more": "https://example.com/invite/", "whatsapp": "https://example.com/invite/"},
    "redeem_cash": {"country": "US", "currency": "$", "currency_code": "USD", "diamond_rate": 10000, "USD_rate": 1,
                    "min_amount": 1, "max_amount": 1000},
    "invite": {"credit": 800, "USD": 0.5, "invited_credit": 200},
    "client": {"task_center": {"orders": []}, "interstitial_time_interval": 0},
    "spec_coins": {"PP": {"switch_limit": 5, "switch_max": 10, "day_limit": 1, "switch_pre": {"friends": 5},
                          "each_coins": 1}}
})";

std::string NewUid(Request& request) {
    std::string uid;
    do {
        uid = SecureRandom::Text(kUidLength, kUidAlphabet);
        if (!request.options.seed) continue;
        for (char& digit : uid) digit = kUidAlphabet[request.random() % kUidAlphabet.size()];
    } while (request.store.FindSerial(uid));
    return uid;
}

void CountLogin(Request& request) {
    Json& account = request.Account();
    for (const auto& [member, value] : request.catalogue.newAccount.items()) account.emplace(member, Json(value));

    account["login_cnt"] = account["login_cnt"].get<int>() + 1;
    if (account["last_login_day"] != request.Today()) account["login_days"] = account["login_days"].get<int>() + 1;
    account["last_login_day"] = request.Today();
}

// Whatever the client says it already holds is left out.
void AddDocuments(Request& request, Json& reply) {
    const std::string confHash = Digest::Md5Hex(request.catalogue.conf.dump());
    reply["conf_hash"] = confHash;
    if (Field::Text(request.data, "conf_hash") != confHash) reply["conf"] = request.catalogue.conf;

    const Tables& tables = request.tables;
    if (request.options.plain) {
        reply["game_settings_url"] = "http://" + request.host + tables.DownloadPath();
        return;
    }
    const bool isCurrent = Field::Text(Field::Any(request.data, "game_settings_info"), "hash") == tables.Hash();
    const std::string zip = isCurrent ? "" : Base64::Encode(Zlib::Compress(tables.Text()));
    reply["game_settings_info"] = {{"hash", tables.Hash()}, {"zip", zip}, {"cur_ver", 1}, {"latest_ver", 1}};
}

void LogIn(Request& request) {
    const Json& identity = Field::Any(request.data, "crypt_info");
    std::string uid = Field::Text(identity, "uid");
    if (!identity.is_object() || uid.size() > kMaxUidLength) throw Refusal("Bad request: crypt_info");
    if (uid.empty()) uid = NewUid(request);

    // A client never replaces its stored uid, so an unknown one has to open an account, or its owner is locked out.
    request.serial = request.OpenAccount(uid);
    CountLogin(request);

    Json reply = request.Info(Json::array({"basic", "personal", "invite_wakeup"}));
    for (const char* member : {"login_cnt", "login_days", "reg_time"}) reply[member] = request.Account().at(member);
    reply["preferences"] = request.Apart("preferences");
    reply.update({
        {"uid", uid},
        {"invite_code", InviteCode(*request.serial)},
        {"now", request.now},
        {"tz", 0},
        {"country", "US"},
        {"ip_country", "US"},
        {"gifts_credit_exchange_rate", kDiamondsPerDollar},
        {"extra_fields", request.Info(Field::List(request.data, "extra_fields"))},
        // Requests that carry a request_id are applied once, so a client may send them again after a login.
        {"keeps_request_ids", true},
        // Every id kept after this time is still known, so a request made before it may have been applied and
        // forgotten.
        {"request_ids_known_after", request.store.ForgottenTo(*request.serial).value_or(0)},
    });
    AddDocuments(request, reply);
    request.Reply(reply);
}

}  // namespace

void AddLogin(Catalogue& catalogue) {
    catalogue.conf.update(Json::parse(kConf));
    catalogue.newAccount.update({{"login_cnt", 0}, {"login_days", 0}, {"last_login_day", -1}});
    catalogue.handlers["reg_login"] = LogIn;
    catalogue.handlers["heartbeat"] = [](Request& request) { request.Reply({{"time", request.now}}); };
}

}  // namespace Server
