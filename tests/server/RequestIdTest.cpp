// A request that carries a request_id is applied once per account, however often it comes, and its repeats are
// answered as the first was.
#include <nlohmann/json.hpp>

#include "runtime/base/Format.h"
#include "runtime/io/Files.h"
#include "server/Client.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr std::int64_t kDay = 86400;
constexpr int kKept = 1000;
constexpr int kMostFriendsListed = 200;
// A kept answer holds a request's result and balances, never an account's lists.
constexpr std::size_t kLargestAnswer = 250;

constexpr std::string_view kPrices = R"([
    {"gift": 100, "cost": -30, "dollar": 1},
    {"dayLimit": 50}
])";

// Ann is account 1 and Bob account 2. Ann has something of every kind to spend and to collect, and Bob invited her.
constexpr std::string_view kAnnHolds = R"({
    "credit": 100000, "USD": 10, "SPEC_COIN": {"PP": 7, "GP": 0}, "IAP_items": [{"id": "iap_pack", "count": 1}],
    "raffle": {"unclaimed": [2]}, "inviter": 2,
    "rank_commision": [{"uid": "friend-2", "nick": "", "icon": "", "commission": 0,
                        "pending_commission": {"credit": 50}}]
})";
constexpr std::string_view kBobHolds = R"({
    "rank_commision": [{"uid": "friend-1", "nick": "", "icon": "", "commission": 0, "pending_commission": {}}]
})";

Json Cite(int row, const char* column) {
    return Json::array({"Prices", row, column});
}

class RequestIds : public testing::Test {
protected:
    RequestIds() {
        Files::Replace(options.tablesDir / "Prices.json", kPrices);
        Open();
    }

    // A new server, on options.dataDir, where Ann and Bob hold what they hold.
    void Open() {
        Start();
        service->PatchAccount("ann-secret", std::string(kAnnHolds));
        service->PatchAccount("bob-secret", std::string(kBobHolds));
    }

    // Ann as a long-standing player: her lists are as long as an account's may grow, so an answer that carried one
    // would show.
    void GiveAnnAHistory() {
        Json friends = Json::array(), ids = Json::array(), records = Json::array();
        for (int i = 0; i < kMostFriendsListed; ++i) {
            const std::string id = Format("friend-{0}", 1000 + i);
            ids.push_back(id);
            friends.push_back({{"uid", id},
                               {"nick", "Player " + id},
                               {"icon", ""},
                               {"commission", 0},
                               {"pending_commission", {{"credit", 1}}}});
            records.push_back({{"id", std::to_string(i + 1)},
                               {"amount", 5},
                               {"currency", "$"},
                               {"time", now},
                               {"status", 0},
                               {"country", "US"},
                               {"redeem_email", "ann@example.com"}});
        }
        // Bob stays first among them, with the commission that she has yet to collect.
        friends.insert(friends.begin(), Records()[0]["rank_commision"][0]);
        const Json history = {{"rank_commision", friends},
                              {"invite", {{"count", kMostFriendsListed}, {"friends", ids}}},
                              {"gifts", records},
                              {"redeem_cashes", records},
                              {"card_redemptions", {{"PP", records}, {"GP", records}}}};
        service->PatchAccount("ann-secret", history.dump());
    }

    // Ann and Bob log in, in that order, so that their serials are 1 and 2.
    void Start() {
        annElsewhere.reset();
        ann.reset();
        bob.reset();
        service.emplace(options);
        ann.emplace(*service).LogIn("ann-secret");
        bob.emplace(*service).LogIn("bob-secret");
    }

    Json Records() {
        return {Json::parse(service->ReadAccount("ann-secret")), Json::parse(service->ReadAccount("bob-secret"))};
    }

    Json Credit(const std::string& id, int change = 100) {
        return ann->Tell("update_credit",
                         {{"change", change}, {"conf_pos", Cite(0, change < 0 ? "cost" : "gift")}, {"request_id", id}});
    }
    int Diamonds() { return Records()[0]["credit"]; }
    // The first answer, as its repeats give it again: marked, since its balances may be out of date by then.
    static Json Repeated(Json answer) {
        answer["data"]["repeated"] = true;
        return answer;
    }

    std::int64_t now = 1000 * kDay;
    Options options{
        .dataDir = Paths::Data() / "server", .tablesDir = Paths::Data() / "tables", .clock = [this] { return now; }};
    std::optional<Service> service;
    std::optional<Client> ann, bob, annElsewhere;
};

TEST_F(RequestIds, TheLoginSaysThatIdsAreKept) {
    EXPECT_EQ(ann->LogIn("ann-secret")["keeps_request_ids"], true);
}

struct MoneyRequest {
    const char* name;
    Json data;
};

// Each is applied once, also after a restart, and every repeat is answered with the first answer alone, marked as a
// repeat: no pushes, to the sender or to anybody else. What is kept stays small however much the account holds.
TEST_F(RequestIds, EveryKindOfMoneyRequestPaysOnceAndIsAnsweredAlikeEachTime) {
    const MoneyRequest requests[] = {
        {"update_credit", {{"change", 100}, {"conf_pos", Cite(0, "gift")}}},
        {"update_credit", {{"change", -30}, {"conf_pos", Cite(0, "cost")}}},
        {"update_usd", {{"change", 1}, {"conf_pos", Cite(0, "dollar")}, {"day_limit_conf_pos", Cite(1, "dayLimit")}}},
        {"update_spec_coin", {{"type", "PP"}, {"change", 1}, {"conf_pos", Cite(0, "dollar")}}},
        {"credit2USD", {{"credit", 10000}}},
        {"redeem", {{"id", 1}, {"redeem_email", "ann@example.com"}}},
        {"redeem_cash", {{"amount", 2}, {"USD", true}, {"redeem_email", "ann@example.com"}}},
        {"redeem_spec_coin",
         {{"type", "PP"}, {"amount", 5}, {"redeem_email", "ann@example.com"}, {"redeem_id", "the-id"}}},
        {"common_raffle_pool_buy_ticket", {{"price_type", 1}}},
        {"common_raffle_pool_free_ticket", {{"ad", false}}},
        {"get_common_raffle_reward", Json::object()},
        {"invited", {{"code", "100002"}}},
        {"invite_wakeup_collect", Json::object()},
        {"daily_check_in", Json::object()},
        {"consume_IAP_item", {{"productId", "iap_pack"}, {"count", 1}}},
    };
    for (const auto& [name, data] : requests) {
        SCOPED_TRACE(data.dump());
        options.dataDir = Paths::Data() / Format("server-{0}", &data - &requests[0].data);
        Open();
        GiveAnnAHistory();

        Json request = data;
        request["request_id"] = "the-id";
        const Json before = Records();
        const Json answer = ann->Tell(name, request);
        EXPECT_EQ(answer["err"], "");
        EXPECT_EQ(Field::Any(answer["data"], "request_id"), "the-id");
        EXPECT_NE(Records(), before);
        EXPECT_LT(answer.dump().size(), kLargestAnswer);

        for (const bool restarts : {false, true, false}) {
            if (restarts) Start();
            const Json applied = Records();
            bob->received.clear();
            EXPECT_EQ(ann->Tell(name, request), Repeated(answer));
            EXPECT_EQ(ann->received.size(), 1u);
            EXPECT_EQ(bob->received, Json::array());
            EXPECT_EQ(Records(), applied);
        }
    }
}

TEST_F(RequestIds, ARefusalStaysARefusalOnceTheBalanceWouldAllowIt) {
    service->PatchAccount("ann-secret", R"({"credit": 10})");
    const Json refusal = Credit("spend", -30);
    EXPECT_EQ(refusal["err"], "Not enough diamonds");
    EXPECT_EQ(refusal["data"], Json({{"request_id", "spend"}}));

    service->PatchAccount("ann-secret", R"({"credit": 100})");
    EXPECT_EQ(Credit("spend", -30), Repeated(refusal));
    Start();
    EXPECT_EQ(Credit("spend", -30), Repeated(refusal));
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(Credit("spend-again", -30)["data"]["credit"], 70);
}

// Ids belong to the account, not to its connection: a repeat that comes on another connection is answered there, as
// the first was answered on its own.
TEST_F(RequestIds, TwoConnectionsOfOneAccountShareItsIds) {
    annElsewhere.emplace(*service).LogIn("ann-secret");
    const auto creditElsewhere = [&](const std::string& id) {
        return annElsewhere->Tell("update_credit",
                                  {{"change", 100}, {"conf_pos", Cite(0, "gift")}, {"request_id", id}});
    };
    const Json first = Credit("a-1");
    const Json second = creditElsewhere("b-1");
    const Json third = Credit("a-2");
    EXPECT_EQ(second["data"]["credit"], 100200);

    EXPECT_EQ(creditElsewhere("a-1"), Repeated(first));
    EXPECT_EQ(annElsewhere->received.size(), 1u);
    EXPECT_EQ(Credit("b-1"), Repeated(second));
    EXPECT_EQ(ann->received.size(), 1u);
    EXPECT_EQ(creditElsewhere("a-2"), Repeated(third));
    EXPECT_EQ(Diamonds(), 100300);

    // Bob's ids are his own.
    const Json bobs =
        bob->Tell("update_credit", {{"change", 100}, {"conf_pos", Cite(0, "gift")}, {"request_id", "a-1"}});
    EXPECT_EQ(bobs["data"]["credit"], 100);
}

// A hostile client, or a device that made an id another already used, sends a request of one kind under an id kept for
// another: it is refused, nothing changes, and the id still answers the request it was kept for.
TEST_F(RequestIds, AnIdKeptForAnotherKindOfRequestIsRefusedAndChangesNothing) {
    const MoneyRequest taken[] = {
        {"update_credit", {{"change", 100}, {"conf_pos", Cite(0, "gift")}}},
        {"update_credit", {{"change", -300000}, {"conf_pos", Cite(0, "cost")}}},  // A refusal is kept too.
    };
    const MoneyRequest others[] = {
        {"update_spec_coin", {{"type", "PP"}, {"change", 1}, {"conf_pos", Cite(0, "dollar")}}},
        {"redeem_spec_coin",
         {{"type", "PP"}, {"amount", 5}, {"redeem_email", "ann@example.com"}, {"redeem_id", "the-id"}}},
        {"daily_check_in", Json::object()},
    };
    for (const MoneyRequest& first : taken) {
        Json request = first.data;
        request["request_id"] = "the-id";
        const Json answer = ann->Tell(first.name, request);
        for (const bool restarts : {false, true}) {
            if (restarts) Start();
            for (const auto& [name, data] : others) {
                SCOPED_TRACE(Format("{0} after {1}", name, answer.dump()));
                Json other = data;
                other["request_id"] = "the-id";
                const Json before = Records();
                const Json refusal = ann->Ask(name, other);
                EXPECT_EQ(refusal["err"], "Bad request: request_id belongs to another request");
                EXPECT_EQ(refusal["data"], Json({{"request_id", "the-id"}}));
                EXPECT_EQ(Records(), before);
                EXPECT_EQ(ann->Tell(first.name, request), Repeated(answer)) << "the id was taken from its request";
            }
        }
        options.dataDir = Paths::Data() / "server-refused";
        Open();
    }
}

// A device that stays off line for weeks still holds what it asked for before, so an id goes only once it is both
// older than 30 days and behind the account's 1,000 most recent.
TEST_F(RequestIds, AnIdIsKeptUntilItIsBothOlderThanThirtyDaysAndBehindTheThousandMostRecent) {
    constexpr int kStart = 100000;
    for (int id = 0; id <= kKept; ++id) Credit(Format("id-{0}", id));
    const int paid = kStart + 100 * (kKept + 1);
    for (const int days : {0, 29, 30}) {
        SCOPED_TRACE(days);
        now = 1000 * kDay + days * kDay;
        Credit(Format("day-{0}", days));  // Pushes id-0 further behind the 1,000 most recent.
        EXPECT_EQ(Credit("id-0")["data"]["repeated"], true);
    }
    EXPECT_EQ(Diamonds(), paid + 300);
    const auto knownAfter = [&] {
        return annElsewhere.emplace(*service).LogIn("ann-secret")["request_ids_known_after"];
    };
    EXPECT_EQ(knownAfter(), 0) << "none forgotten yet";

    now += 1;
    Credit("late");
    // id-0 to id-4 are behind the 1,000 most recent (id-5 to "late"), and old by now.
    EXPECT_EQ(knownAfter(), 1000 * kDay) << "when they were kept";
    EXPECT_EQ(Credit("id-5")["data"]["repeated"], true);
    EXPECT_EQ(Credit("id-0")["data"]["credit"], paid + 500);
    EXPECT_EQ(Credit("id-0")["data"]["repeated"], true);  // Kept anew, which leaves id-5 behind.
    EXPECT_EQ(Diamonds(), paid + 500);
    Start();
    EXPECT_EQ(Credit("id-6")["data"]["repeated"], true);
    EXPECT_EQ(Diamonds(), paid + 500);
    EXPECT_EQ(knownAfter(), 1000 * kDay);
}

// Month after month of a thousand ids, the account keeps its thousand most recent in the space they took at first. A
// burst of ids is kept whole while it is young, and shrinks back as the account goes on, with no request that pays for
// all of it at once.
TEST_F(RequestIds, OldIdsGoAsNewOnesComeSoTheAnswersTakeBoundedSpace) {
    const auto storedSize = [&] {
        Start();  // Closing the database folds its journal into it.
        return std::filesystem::file_size(options.dataDir / "server.db");
    };
    for (int id = 0; id < kKept; ++id) Credit(Format("first-{0}", id));
    const auto kept = storedSize();
    for (const char* month : {"second", "third", "fourth"}) {
        now += 31 * kDay;
        for (int id = 0; id < kKept; ++id) Credit(Format("{0}-{1}", month, id));
    }
    // The turnover leaves some pages part full, which took 10 to 20% more; ids that were never forgotten would take
    // some 150 kB a thousand.
    EXPECT_LT(storedSize(), kept + kept / 4);

    for (int id = 0; id < 2 * kKept; ++id) Credit(Format("burst-{0}", id));
    EXPECT_EQ(Credit("burst-0")["data"]["repeated"], true);
    now += 31 * kDay;
    for (int id = 0; id < kKept / 2; ++id) Credit(Format("after-{0}", id));
    EXPECT_EQ(Credit("burst-0")["data"]["repeated"], Json());
    EXPECT_EQ(Credit(Format("burst-{0}", 2 * kKept - 1))["data"]["repeated"], true);
}

TEST_F(RequestIds, AnIdThatIsNoSuchTextIsRefusedAndChangesNothing) {
    const Json before = Records();
    for (const Json& id : {Json(""), Json(std::string(65, 'a')), Json("a b"), Json("a'--"), Json("caf\u00e9"),
                           Json("a/b"), Json(7), Json(true), Json::array({"a"}), Json::object()}) {
        const Json answer =
            ann->Ask("update_credit", {{"change", 100}, {"conf_pos", Cite(0, "gift")}, {"request_id", id}});
        EXPECT_EQ(answer["err"], "Bad request: request_id") << id;
        EXPECT_EQ(answer["data"], Json({{"request_id", id}}));
    }
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(Credit(std::string(32, 'A') + std::string(30, 'z') + "_-")["err"], "");
}

// An id means something on a request that moves money alone. On any other, a client that sends the same one again
// and again, or one that is no id at all, is answered each time as if it had sent none, and nothing is kept under it.
TEST_F(RequestIds, ARequestThatMovesNoMoneyIsHandledAsIfItCarriedNoId) {
    GiveAnnAHistory();
    const Json everyPart = {"basic", "personal",      "invite",           "invite_wakeup", "rank_commision",
                            "gifts", "redeem_cashes", "card_redemptions", "paypal_trial",  "SPEC_COIN_records"};
    const MoneyRequest requests[] = {
        {"info", {{"fields", everyPart}}},    {"friends_info", {{"uids", {"friend-2", "friend-1000"}}}},
        {"heartbeat", Json::object()},        {"user_event", {{"events", {{{"e", "bus_click"}, {"times", 1}}}}}},
        {"redeem_history", {{"type", "PP"}}}, {"common_raffle_extra_info", Json::object()},
        {"no_such_request", Json::object()},
    };
    for (const auto& [name, data] : requests) {
        SCOPED_TRACE(name);
        const Json plain = ann->Tell(name, data);
        const std::size_t pushes = ann->received.size();
        for (const Json& id : {Json("shared-id"), Json("shared-id"), Json(7)}) {
            Json request = data;
            request["request_id"] = id;
            EXPECT_EQ(ann->Tell(name, request), plain);
            EXPECT_EQ(ann->received.size(), pushes);
        }
    }
    EXPECT_EQ(Records()[0]["events"]["bus_click"], 4);
    // Nothing is kept under the id, so a money request that comes with it is applied.
    EXPECT_EQ(Credit("shared-id")["data"], Json({{"credit", 100100}, {"request_id", "shared-id"}}));
}

TEST_F(RequestIds, ARequestWithoutAnIdIsAppliedEachTimeAsBefore) {
    for (const Json& data : {Json({{"change", 100}, {"conf_pos", Cite(0, "gift")}}),
                             Json({{"change", 100}, {"conf_pos", Cite(0, "gift")}, {"request_id", nullptr}})}) {
        for (int time = 0; time < 2; ++time) {
            const Json answer = ann->Ask("update_credit", data);
            EXPECT_EQ(answer["data"], Json({{"credit", Diamonds()}}));
        }
    }
    EXPECT_EQ(Diamonds(), 100400);
    EXPECT_EQ(ann->Ask("update_credit", {{"change", 1}})["data"], nullptr);
}

}  // namespace
}  // namespace Server
