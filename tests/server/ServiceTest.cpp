/*
 * Checks the account service without sockets: logins, saves, reports, verification codes, table
 * documents and the balances that change by cited table entries. Most tests send requests through
 * one client, then compare the reply with the stored record from Account(). The last two hand raw
 * frames to Receive(), whose result says whether the connection may go on. Tests share a movable
 * clock and a set of options, and call Restart() when changed options or tables are to take
 * effect. Accounts outlive a restart, as they are kept in the data folder.
 */
#include "server/Service.h"

#include <nlohmann/json.hpp>

#include "runtime/base/Format.h"
#include "runtime/base/Random.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "server/Client.h"
#include "server/Frames.h"
#include "server/Json.h"
#include "server/Mutations.h"
#include "server/Store.h"
#include "support/Testing.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr std::int64_t kDay = 86400;
const CipherKey kKey{"abcdefghijklmnop", "ABCDEFGHIJKLMNOP"};

// Rows to cite, laid over the shipped tables.
constexpr std::string_view kPrices = R"([
    {"gift": 100, "cost": -30, "quoted": "[0.41, 0.85]", "fromZero": [0, 2], "dollar": 1, "name": "text"},
    {"dayLimit": 2, "totalLimit": 3}
])";

// Builds a request that cites row 0 of the price table for its amount. The service compares the
// amount with that cell, so Change(100, "gift") matches and Change(101, "gift") does not.
Json Change(const Json& amount, const char* column) {
    return {{"change", amount}, {"conf_pos", {"Prices", 0, column}}};
}

class ServiceTest : public testing::Test {
protected:
    // The tables are read when the service is built, so the price rows must be written before
    // Restart().
    void SetUp() override {
        Files::Replace(options_.tablesDir / "Prices.json", kPrices);
        Restart();
    }

    // The client is dropped before the service it refers to is replaced. It gets the cipher key
    // only when the service is plain, since the two must agree on how frames are encoded.
    void Restart() {
        client_.reset();
        service_.emplace(options_);
        client_.emplace(*service_, options_.plain ? options_.cipherKey : std::nullopt);
    }

    // Works only for an account that exists: ReadAccount() returns an empty string for an unknown
    // uid, which does not parse.
    Json Account(const std::string& uid = "player") { return Json::parse(service_->ReadAccount(uid)); }

    // A whole multiple of kDay, so adding 600 stays within the day and adding kDay moves to the
    // next.
    std::int64_t now_ = 1000 * kDay;
    Options options_{
        .dataDir = Paths::Data() / "server", .tablesDir = Paths::Data() / "tables", .cipherKey = kKey, .clock = [this] {
            return now_;
        }};
    std::optional<Service> service_;
    // Comes last so that it is destroyed before the service, which in turn goes before the options
    // and the clock they read.
    std::optional<Client> client_;
};

TEST_F(ServiceTest, LoginsAreCountedPerAccountAndDay) {
    // A login without a uid creates an account. The unknown extra field does not make the login
    // fail.
    Json first = client_->LogIn(nullptr, {{"extra_fields", {"invite", "unknown"}}});
    EXPECT_THAT(first["uid"].get<std::string>(), testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(first["preferences"], Json::object());
    EXPECT_EQ(first["extra_fields"]["invite"]["code"], first["invite_code"]);
    EXPECT_EQ(first["now"], now_);

    Json other = client_->LogIn(nullptr);
    EXPECT_NE(other["uid"], first["uid"]);
    EXPECT_NE(other["invite_code"], first["invite_code"]);
    EXPECT_EQ(other["login_cnt"], 1);

    // A second login on the same day raises login_cnt but not login_days. After the third, a day
    // later, they stand at 3 and 2.
    EXPECT_EQ(client_->LogIn(first["uid"])["login_days"], 1);
    now_ += kDay;
    Json later = client_->LogIn(first["uid"]);
    EXPECT_EQ(later["login_cnt"], 3);
    EXPECT_EQ(later["login_days"], 2);
    EXPECT_EQ(later["reg_time"], first["reg_time"]);
    EXPECT_EQ(client_->Ask("heartbeat")["data"]["time"], now_);
}

TEST_F(ServiceTest, APurchasedItemIsHandedOutOnlyAsOftenAsItWasBought) {
    service_->PatchAccount("player", R"({"IAP_items": [{"id": "iap_a", "count": 3}]})");
    client_->LogIn("player");
    // Run in order against a stock of 3: another product, 4 and -1 are refused, 2 leaves 1, so
    // another 2 is refused, 1 leaves 0, and the last 1 finds nothing.
    const std::tuple<const char*, int, bool> requests[] = {
        {"iap_b", 1, false}, {"iap_a", 4, false}, {"iap_a", -1, false}, {"iap_a", 2, true},
        {"iap_a", 2, false}, {"iap_a", 1, true},  {"iap_a", 1, false}};
    for (const auto& [product, count, isGranted] : requests) {
        const Json reply = client_->Ask("consume_IAP_item", {{"productId", product}, {"count", count}});
        EXPECT_EQ(reply["err"] == "", isGranted) << product << " x " << count;
    }
}

TEST_F(ServiceTest, APhoneCodeServesOneNumberOnceForAShortTimeAndAFewTries) {
    const std::string number = "+15550100123";
    Testing::LogCapture log;
    client_->LogIn("player");
    const auto ask = [&](const std::string& to) {
        return client_->Ask("get_verify_code", {{"phone_number", to}})["err"];
    };
    // The code reaches the test through the log, as the last word of the last line, so nothing
    // else may be logged between the request and this read.
    const auto newCode = [&] {
        EXPECT_EQ(ask(number), "");
        return log.lines.back().substr(log.lines.back().rfind(' ') + 1);
    };
    const auto accepts = [&](const std::string& of, const std::string& code) {
        return client_->Ask("verify_code", {{"phone_number", of}, {"code", code}})["err"] == "";
    };
    // With no code issued, an empty one must not match the missing one.
    EXPECT_FALSE(accepts(number, ""));
    EXPECT_NE(ask("+1555\n0100123"), "");

    std::string code = newCode();
    // Three wrong guesses use the code up, so even the right one is refused afterwards.
    for (int guess = 0; guess < 3; ++guess) EXPECT_FALSE(accepts(number, "guess"));
    EXPECT_FALSE(accepts(number, code));

    code = newCode();
    // A code has expired once it is 600 seconds old.
    now_ += 600;
    EXPECT_FALSE(accepts(number, code));

    code = newCode();
    // The code belongs to the number it was sent to. Trying it with another number fails but
    // leaves it valid, and the first success spends it.
    EXPECT_FALSE(accepts("+15550100124", code));
    EXPECT_TRUE(accepts(number, code));
    EXPECT_FALSE(accepts(number, code));

    // With the three codes above, these make five, so the next request on the same day is refused.
    // A day later the count starts again.
    newCode();
    newCode();
    EXPECT_NE(ask(number), "");
    now_ += kDay;
    EXPECT_EQ(ask(number), "");
}

TEST_F(ServiceTest, TheDatabaseHoldsNoUid) {
    client_->LogIn("a-uid-never-seen");
    // The account can be looked up by its uid, although no file in the data folder contains the
    // uid as text.
    EXPECT_EQ(Account("a-uid-never-seen")["login_cnt"], 1);
    for (const auto& file : std::filesystem::directory_iterator(options_.dataDir)) {
        EXPECT_EQ(Files::Read(file).value().find("a-uid-never-seen"), std::string::npos) << file;
    }
}

TEST_F(ServiceTest, ASeedRepeatsUidsButNeverGivesOneTwice) {
    options_.seed = 7;
    Restart();
    const Json uid = client_->LogIn(nullptr)["uid"];
    Restart();
    // The same seed would yield the same first uid again, but this database already has it, so
    // another one must be given.
    EXPECT_NE(client_->LogIn(nullptr)["uid"], uid);
    // An empty database with the same seed gives the first uid again, which shows that the seed
    // does decide it.
    options_.dataDir /= "fresh";
    Restart();
    EXPECT_EQ(client_->LogIn(nullptr)["uid"], uid);
}

TEST_F(ServiceTest, DocumentsAreSentOnlyToAClientWithoutThem) {
    Json first = client_->LogIn("player");
    // The tables travel as one JSON object keyed by table name, compressed with zlib and then
    // encoded as Base64.
    const Json document =
        Json::parse(Zlib::Decompress(Base64::Decode(first["game_settings_info"]["zip"].get<std::string>())));
    EXPECT_TRUE(document.contains("Common") && document.contains("Prices") && first.contains("conf"));

    // A client sends back the hashes of what it holds. Where they match, the zip is empty and conf
    // is left out.
    const Json held = {{"conf_hash", first["conf_hash"]},
                       {"game_settings_info", {{"hash", first["game_settings_info"]["hash"]}}}};
    Json second = client_->LogIn("player", held);
    EXPECT_EQ(second["game_settings_info"]["zip"], "");
    EXPECT_FALSE(second.contains("conf"));

    // Any valid change to a table changes the hash, so the client that holds the old document gets
    // the new one.
    Files::Replace(options_.tablesDir / "Common.json", "[]");
    Restart();
    EXPECT_NE(client_->LogIn("player", held)["game_settings_info"]["zip"], "");

    Files::Replace(options_.tablesDir / "Common.json", "[{");
    // A table that does not parse stops the service from being built at all, with the file's name
    // in the error.
    EXPECT_THAT([&] { Service{options_}; },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Common.json")));
}

TEST_F(ServiceTest, NothingHappensBeforeALogin) {
    service_->PatchAccount("player", R"({"credit": 5})");
    const Json before = Account();
    // The uid is fine here, but another field has the wrong type. The login must fail as a whole:
    // no login is counted for "player", no account is made for "new", and the connection stays
    // logged out.
    EXPECT_NE(client_->Ask("reg_login", {{"crypt_info", {{"uid", "player"}}}, {"extra_fields", 3}})["err"], "");
    EXPECT_NE(client_->Ask("reg_login", {{"crypt_info", {{"uid", "new"}}}, {"conf_hash", 3}})["err"], "");
    EXPECT_EQ(client_->Ask("update_credit", Change(100, "gift"))["type"], "S2C_unlogined");
    EXPECT_EQ(Account(), before);
    EXPECT_EQ(service_->ReadAccount("new"), "");

    EXPECT_EQ(client_->LogIn("player")["basic"]["credit"], 5);
    // After a login, an unknown message gets an S2C_except reply.
    EXPECT_EQ(client_->Ask("no_such_message")["type"], "S2C_except");
}

TEST_F(ServiceTest, SavesMergeByKeyAndSurviveARestart) {
    client_->LogIn("player");
    client_->Ask("preferences",
                 Json::parse(R"({"coin": 1.5, "daily": {"z": 1, "a": 2}, "life": {"x": 1}, "data_ver": 3})"));
    // Merging goes one level deep. The new "life" replaces the old one, so "x" is gone, and null
    // is stored as a value rather than deleting its key.
    client_->Ask("preferences", Json::parse(R"({"life": {"y": 2}, "shopList": null})"));
    EXPECT_NE(client_->Ask("preferences", Json::array({1}))["err"], "");
    client_->Ask("preferences", {{"first", std::string(600'000, 'x')}});
    // Two values of 600,000 characters are too much for one save, so the second is refused and the
    // first stays. Overwriting "first" with 0 then frees the room.
    EXPECT_NE(client_->Ask("preferences", {{"second", std::string(600'000, 'x')}})["err"], "");
    client_->Ask("preferences", {{"first", 0}});

    Restart();
    // Comparing the text also checks the order of keys: "z" stays before "a", and an overwritten
    // key keeps its place.
    EXPECT_EQ(client_->LogIn("player")["preferences"].dump(),
              R"({"coin":1.5,"daily":{"z":1,"a":2},"life":{"y":2},"data_ver":3,"shopList":null,"first":0})");
}

TEST_F(ServiceTest, AnAccountKeepsOnlySoMuchOfWhatItsClientSends) {
    {  // A record from before the save and the reports were kept apart from it.
        // The block closes this second store on the same database before the client logs in.
        Store store(options_.dataDir / "server.db", now_);
        store.Transact([&] {
            store.AddAccount("old", {{"reg_time", 0}, {"preferences", {{"coin", 7}}}, {"events", {{"bus_click", 2}}}});
        });
    }
    EXPECT_EQ(client_->LogIn("old")["preferences"], Json({{"coin", 7}}));
    client_->Ask("user_event", {{"events", {{{"e", "bus_click"}, {"times", 1}}}}});
    // The new report adds to the count in the old record, 2 + 1 = 3, instead of starting over.
    EXPECT_EQ(Account("old")["events"]["bus_click"], 3);

    client_->LogIn("player");
    // Writes the keys k<first> onwards as JSON text, then turns the last comma into the closing
    // brace. `count` must be at least 1, or the opening brace would be overwritten.
    const auto keys = [](int first, int count) {
        std::string save = "{";
        for (int key = first; key < first + count; ++key) save += Format("\"k{0}\": 0,", key);
        save.back() = '}';
        return Parse(save).value();
    };
    for (int upload = 0; upload < 4; ++upload) {
        // Each upload is over the limit by itself. The 1000 keys accepted below show that nothing
        // of the four was kept.
        EXPECT_NE(client_->Ask("preferences", keys(upload * 19'000, 19'000))["err"], "") << upload;
    }
    EXPECT_EQ(client_->Ask("preferences", keys(0, 1000))["err"], "");
    // The limit is on the keys held, not on uploads: k1000 would be number 1001, while k999 is
    // already there and may be written again.
    EXPECT_NE(client_->Ask("preferences", keys(1000, 1))["err"], "") << "one key too many";
    EXPECT_EQ(client_->Ask("preferences", keys(999, 1))["err"], "") << "one that it has";

    Json events = Json::array();
    for (int name = 0; name < 1500; ++name) events.push_back({{"e", std::to_string(name)}, {"times", 1}});
    // The first report fills the 1000 places and drops the other 500 names. In the second, names
    // that have a place go on counting, so "0" reaches 2.
    for (int report = 0; report < 2; ++report) client_->Ask("user_event", {{"events", events}});
    const Json counted = Account()["events"];
    EXPECT_EQ(counted.size(), 1000u);
    EXPECT_EQ(counted["0"], 2);
}

TEST_F(ServiceTest, TheProfileAndReportsAreKept) {
    options_.gifts = false;
    Restart();
    client_->LogIn("player");
    // "invited" is not the client's to set, so it stays 0 while the nick in the same message is
    // stored.
    client_->Ask("set_personal", {{"nick", "Ann"}, {"invited", 1}});
    // A null leaves the field as it was, so the nick is still Ann.
    client_->Ask("set_personal", {{"nick", nullptr}, {"firebase_token", "token"}});
    Json info = client_->Ask("info", {{"fields", {"personal", "basic"}}})["data"];
    EXPECT_EQ(info.size(), 2u);
    EXPECT_EQ(info["personal"]["nick"], "Ann");
    EXPECT_EQ(info["personal"]["invited"], 0);
    EXPECT_EQ(info["basic"]["gifts_switch"], false);

    client_->Ask("user_status", Json::parse(R"({"status": [{"name": "user_lv", "value": "6"}]})"));
    // Events add up, 3 + 3 = 6, whereas a status holds the value reported.
    for (int i = 0; i < 2; ++i)
        client_->Ask("user_event", Json::parse(R"({"events": [{"e": "bus_click", "times": 3}]})"));
    EXPECT_EQ(Account()["status"]["user_lv"], "6");
    EXPECT_EQ(Account()["events"]["bus_click"], 6);
}

TEST_F(ServiceTest, DiamondsChangeOnlyByTheCitedAmountAndNeverBelowZero) {
    client_->LogIn("player");
    EXPECT_EQ(client_->Ask("update_credit", Change(-30, "cost"))["err"], "Not enough diamonds");
    EXPECT_EQ(client_->Ask("update_credit", Change(100, "gift"))["data"]["credit"], 100);
    EXPECT_EQ(client_->Ask("update_credit", Change(-30, "cost"))["data"]["credit"], 70);

    // Wrong sign, fraction, type and size come first, then citations that lead to no number. (1LL
    // << 32) + 100 would pass as 100 if it were cut to 32 bits, and row 2 is just past the end of
    // the table.
    const Json refused[] = {
        Change(101, "gift"),
        Change(30, "cost"),
        Change(100.5, "gift"),
        Change("100", "gift"),
        Change(1e300, "gift"),
        Change((1LL << 32) + 100, "gift"),
        Change(0, "name"),
        Change(100, "missing"),
        Json{{"change", 100}},
        Json{{"change", 100}, {"conf_pos", {"Prices", 2, "gift"}}},
        Json{{"change", 100}, {"conf_pos", {"Prices", -1, "gift"}}},
        Json{{"change", 100}, {"conf_pos", {"Nothing", 0, "gift"}}},
    };
    for (const Json& request : refused) {
        Json reply = client_->Ask("update_credit", request);
        // The refusal must come as an answer to this very request, not as the general S2C_except.
        EXPECT_TRUE(reply["type"] == "S2C_update_credit" && reply["err"] != "") << request;
    }
    EXPECT_EQ(Account()["credit"], 70);

    // There is a ceiling as well: 2,000,000,100 is refused although it would still fit a signed
    // 32-bit integer.
    service_->PatchAccount("player", R"({"credit": 2000000000})");
    EXPECT_NE(client_->Ask("update_credit", Change(100, "gift"))["err"], "");
}

TEST_F(ServiceTest, ACardAmountMayLieAnywhereInTheCitedRange) {
    client_->LogIn("player");
    // The cited range is text, "[0.41, 0.85]". Its ends have some slack: 0.85f is slightly more
    // than 0.85 as a double, and even 0.40 passes, but 0.39 and 0.86 do not.
    for (const auto& [amount, isAccepted] :
         {std::pair{0.85f, true}, {0.40f, true}, {0.39f, false}, {0.86f, false}, {-0.5f, false}}) {
        EXPECT_EQ(client_->Ask("update_spec_coin", Change(amount, "quoted"))["err"] == "", isAccepted) << amount;
    }
    // The slack does not reach below zero, or a range that starts at 0 would let a card take money
    // away.
    EXPECT_NE(client_->Ask("update_spec_coin", Change(-0.01, "fromZero"))["err"], "");

    Json request = Change(2, "fromZero");
    request["type"] = "GP";
    EXPECT_EQ(client_->Ask("update_spec_coin", request)["data"].dump(),
              R"({"type":"GP","change":2.0,"spec_coin":2.0,"switch_open":false})");
    request["type"] = "XX";
    EXPECT_NE(client_->Ask("update_spec_coin", request)["err"], "");
    // Requests without a type went to PP, 0.85 + 0.40 = 1.25, with the float error rounded off.
    // The GP amount is kept apart.
    EXPECT_EQ(Account()["SPEC_COIN"].dump(), R"({"PP":1.25,"GP":2.0})");
}

TEST_F(ServiceTest, CashStopsAtItsDailyAndTotalLimits) {
    client_->LogIn("player");
    Json request = Change(1, "dollar");
    // Without cited limits, cash is refused even though the amount itself matches its cell.
    EXPECT_NE(client_->Ask("update_usd", request)["err"], "");

    request["day_limit_conf_pos"] = {"Prices", 1, "dayLimit"};
    request["total_limit_conf_pos"] = {"Prices", 1, "totalLimit"};
    // Three requests a day against limits of 2 a day and 3 in total: the first day stops at 2, and
    // the second adds just 1 although its daily limit allows 2.
    for (const int balance : {2, 3}) {
        for (int i = 0; i < 3; ++i) client_->Ask("update_usd", request);
        EXPECT_EQ(Account()["USD"], balance);
        now_ += kDay;
    }
}

TEST_F(ServiceTest, AFrameWithoutAMessageEndsTheConnection) {
    using namespace std::string_literals;
    // 100,000 nested arrays, to be refused without exhausting the stack.
    const std::string deep =
        R"({"type":"C2S_preferences","data":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // An object with 50,000 extra members, which is well-formed JSON but must be refused too.
    std::string wide = R"({"type":"C2S_preferences")";
    for (int key = 0; key < 50'000; ++key) wide += ",\"" + std::to_string(key) + "\":0";

    // The s suffix keeps the zero bytes that a C string would end at. The last frame is
    // well-formed but encrypted, which this service does not accept because it is not plain.
    for (const std::string& frame :
         {""s, "\0"s, "\0[]"s, "\0{\"type\":3}"s, "\1\xff\xff\xff\x7fx"s, "\1\5"s, '\0' + deep, '\0' + wide + "}",
          EncodeFrame(R"({"type":"C2S_heartbeat"})", kKey)}) {
        EXPECT_FALSE(service_->Receive(*client_, frame)) << frame.substr(0, 40);
    }
    EXPECT_THAT(client_->received, testing::IsEmpty());
}

TEST_F(ServiceTest, TenThousandMutatedFramesHarmNobody) {
    const Json requests = Json::parse(R"({
        "reg_login": {"crypt_info": {"uid": "fuzzed"}, "conf_hash": "x", "game_settings_info": {"hash": "x"}, "extra_fields": ["invite"]},
        "heartbeat": null,
        "preferences": {"coin": 12.5, "storeList": [{"id": 201, "level": 3}], "daily": {"sale": 4}, "data_ver": 9},
        "info": {"fields": ["basic", "personal", "gifts"]},
        "set_personal": {"nick": "Ann", "email": null, "firebase_token": "token"},
        "user_status": {"status": [{"name": "user_lv", "value": "6"}]},
        "user_event": {"session_time": 1, "events": [{"e": "bus_click", "times": 3}]},
        "broadcast": {"msg": {"def": "Check In/Ann"}},
        "common_raffle_pool_buy_ticket": {"price_type": 0},
        "common_raffle_pool_free_ticket": {"ad": true},
        "update_credit": {"change": -30, "from": "Prices_0_cost", "conf_pos": ["Prices", 0, "cost"]},
        "update_spec_coin": {"type": "PP", "change": 0.5, "conf_pos": ["Prices", 0, "quoted"]},
        "update_usd": {"change": 1, "conf_pos": ["Prices", 0, "dollar"], "day_limit_conf_pos": ["Prices", 1, "dayLimit"],
                       "total_limit_conf_pos": ["Prices", 1, "totalLimit"]}
    })");
    // An account that no request below names. It must come out of the whole run unchanged.
    service_->PatchAccount("player", R"({"credit": 5})");
    const Json bystander = Account();
    Testing::LogCapture log;
    // A fixed seed, so that a failing round fails again on the next run.
    RandomSource random(2024);

    for (const bool plain : {false, true}) {
        options_.plain = plain;
        Restart();
        client_->LogIn("fuzzed");
        int answered = 0;
        for (int round = 0; round < 5000; ++round) {
            const auto request = std::next(requests.begin(), random.Range(0, static_cast<int>(requests.size())));
            Json data = request.value();
            // Even rounds damage the bytes of a finished frame. Odd rounds change values before
            // encoding, so the frame stays readable and the request itself is put to the test.
            const bool damagesBytes = round % 2 == 0;
            if (!damagesBytes) MutateValue(data, random);
            const std::string frame = client_->Frame(request.key(), data);

            client_->received.clear();
            const bool isKept = service_->Receive(*client_, damagesBytes ? Mutated(frame, random) : frame);
            // Either the frame is answered and the connection kept, or neither. A silent drop or
            // an answer before closing fails here.
            ASSERT_EQ(client_->received.empty(), !isKept) << "round " << round;
            answered += isKept;
        }
        // The 2500 odd rounds send intact frames, so at least that many must be answered. Damaged
        // frames that still pass come on top.
        EXPECT_GE(answered, 2500);
        EXPECT_GE(client_->LogIn("fuzzed")["basic"]["credit"], 0);
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_EQ(Account(), bystander);
}

}  // namespace
}  // namespace Server
