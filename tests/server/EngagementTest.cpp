/*
 * Plays rounds of the raffle, daily check-ins and broadcasts against a Service in the test
 * process, through clients without sockets. Time is the fixture's `now`, which the service reads
 * through its clock: a test fills the pool, moves `now` to the reveal time that State reports, and
 * the next request finds the draw due. Ann and Bob share one raffle, so the order of their
 * purchases decides whose still fit. Balances are read from the stored accounts, not from the
 * replies.
 */
#include "runtime/io/Files.h"
#include "server/Client.h"
#include "server/Store.h"

namespace Server {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kRich = 100'000;

class EngagementServer : public testing::Test {
protected:
    void SetUp() override {
        for (const char* uid : {"ann", "bob"}) service.PatchAccount(uid, Json{{"credit", kRich}}.dump());
        conf = ann.LogIn("ann")["conf"];
        bob.LogIn("bob");
    }

    Json Account(const char* uid) { return Json::parse(service.ReadAccount(uid)); }
    static Json State(Client& player) { return player.Tell("common_raffle_extra_info")["data"]; }
    // A missing reply counts as a refusal too: Tell then returns null, whose "err" is null and not
    // the empty text.
    static bool Accepts(Client& player, const char* request, const Json& data = nullptr) {
        return player.Tell(request, data)["err"] == "";
    }
    static bool Buy(Client& player, int tier) {
        return Accepts(player, "common_raffle_pool_buy_ticket", {{"price_type", tier}});
    }
    static bool TakeTicket(Client& player, bool ad) {
        return Accepts(player, "common_raffle_pool_free_ticket", {{"ad", ad}});
    }

    // Members are built in this order and destroyed in reverse. The clients call Forget on the
    // service as they go, so they must be declared after it.
    std::int64_t now = 1000 * kDay;
    Service service{{.dataDir = Runtime::Paths::Data(), .clock = [this] { return now; }, .seed = 1}};
    Client ann{service}, bob{service};
    Json conf;
};

TEST_F(EngagementServer, OneTicketWinsAsOftenAsItsOwnerIsTold) {
    constexpr int kDraws = 400;
    // Bob buys six times a round, 2,400 times in all, so he gets ten times kRich.
    service.PatchAccount("bob", R"({"credit": 1000000})");
    std::map<int, int> wins;
    for (int draw = 0; draw < kDraws; ++draw) {
        ASSERT_TRUE(Buy(ann, 0));
        for (const int tier : {2, 1, 0, 0, 0, 0}) ASSERT_TRUE(Buy(bob, tier));
        Json pending = State(ann);
        // The cells do not follow the rows: the best prize, row 0, is in reward2, and row 1 in
        // reward1.
        for (const auto& [cell, row] : {std::pair{"reward1", 1}, {"reward2", 0}, {"reward3", 2}}) {
            ASSERT_NEAR(pending["probability"][cell], conf["reward"][row]["probability"], 1e-9);
        }
        now = pending["reveal_time"];
        ++wins[State(ann)["rank"]];
        ASSERT_TRUE(Accepts(ann, "get_common_raffle_reward") && Accepts(bob, "get_common_raffle_reward"));
    }
    // Rank 1 is row 0. Over 400 draws the standard error is at most sqrt(0.25 / 400) = 0.025, so
    // the tolerance is at least two of them.
    for (int rank = 1; rank <= 4; ++rank) {
        EXPECT_NEAR(wins[rank] / double{kDraws}, conf["reward"][rank - 1]["probability"], 0.05) << rank;
    }
}

TEST_F(EngagementServer, NoTicketOrPrizeIsLostAndNoneIsPaidTwice) {
    EXPECT_FALSE(Buy(ann, 3) || Buy(ann, -1));
    for (const int tier : {1, 2, 2}) EXPECT_TRUE(Buy(ann, tier));
    EXPECT_FALSE(Buy(bob, 0)) << "the pool is full";
    EXPECT_FALSE(Accepts(ann, "get_common_raffle_reward")) << "not drawn yet";

    now = State(ann)["reveal_time"];
    EXPECT_EQ(State(bob)["last_reward"], 0);
    EXPECT_EQ(State(ann)["ticket"], 5) << "those that did not fit";
    EXPECT_EQ(State(ann)["cur_buy_cnt2"], 0);
    for (const int tier : {1, 2}) EXPECT_TRUE(Buy(ann, tier));
    now += kDay;
    EXPECT_EQ(bob.Tell("common_raffle_history")["data"]["history"].size(), 2u);

    // Two draws were held, so two claims succeed and a third finds nothing left. Ann alone held
    // tickets in both, hence twice the top prize below.
    for (const bool isPaid : {true, true, false}) EXPECT_EQ(Accepts(ann, "get_common_raffle_reward"), isPaid);
    EXPECT_EQ(Account("ann")["USD"], 2 * conf["reward"][0]["value"].get<int>());
    // The purchase refused for the full pool cost Bob nothing.
    EXPECT_EQ(Account("bob")["credit"], kRich);
}

TEST_F(EngagementServer, NeitherAWinnersNameNorADamagedRecordStopsTheRaffle) {
    // One byte and 40 two-byte characters make 81 bytes. A plain cut at 64 would split a
    // character, and the JSON library throws when it dumps broken UTF-8; the longest whole prefix
    // that fits has 63.
    std::string nick = "a";
    for (int i = 0; i < 40; ++i) nick += "\u00e9";
    ann.Ask("set_personal", {{"nick", nick}});
    Client cid{service};
    cid.LogIn("cid");
    ASSERT_TRUE(TakeTicket(cid, false));
    service.PatchAccount("cid", R"({"raffle": "damaged"})");

    for (const int tier : {2, 1, 0, 0, 0, 0}) ASSERT_TRUE(Buy(ann, tier));
    now = State(ann)["reveal_time"];
    ASSERT_TRUE(Buy(bob, 2)) << "drawn, and a new pool open";
    const Json history = bob.Tell("common_raffle_history")["data"]["history"];
    ASSERT_EQ(history.size(), 1u);
    const std::string name = history[0]["name"];
    EXPECT_TRUE(name.starts_with("a\u00e9") && name.size() <= 64 && nick.starts_with(name)) << name;
    EXPECT_TRUE(Accepts(ann, "get_common_raffle_reward"));

    ASSERT_TRUE(Buy(bob, 2));
    now = State(bob)["reveal_time"];
    // The first service gets no request after the clock moves, so this second one, on the same
    // data, has to hold the draw from the stored pool.
    Service again{{.dataDir = Runtime::Paths::Data(), .clock = [this] { return now; }}};
    Client dan{again};
    dan.LogIn("dan");
    EXPECT_EQ(dan.Tell("common_raffle_history")["data"]["history"].size(), 2u);
    EXPECT_TRUE(Accepts(dan, "common_raffle_pool_free_ticket"));
}

TEST_F(EngagementServer, ADrawThatFailsLeavesTheRaffleAnsweringAndIsHeldOnceItCan) {
    for (const int tier : {2, 2}) ASSERT_TRUE(Buy(ann, tier));
    now = State(ann)["reveal_time"];
    // Writes to the database behind the running service's back. The store closes when the lambda
    // returns, before the next request.
    const auto setHistory = [this](const Json& history) {
        Store store(Runtime::Paths::Data() / "server.db", now);
        store.Transact([&] { store.Shared("raffle")["history"] = history; });
    };
    setHistory("damaged");

    Testing::LogCapture log;
    for (Client* player : {&ann, &bob}) EXPECT_EQ(player->Tell("common_raffle_extra_info")["err"], "");
    EXPECT_EQ(bob.Tell("common_raffle_history")["err"], "");
    // The failed draw leaves the pool full, with Ann's tickets still in it for the retry.
    EXPECT_EQ(bob.Tell("common_raffle_pool_buy_ticket", {{"price_type", 0}})["err"], "The pool is full");
    EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("draw 1 failed")));

    setHistory(Json::array());
    EXPECT_TRUE(Buy(bob, 0)) << "drawn, and a new pool open";
    EXPECT_EQ(State(ann)["last_reward"], 1);
}

TEST_F(EngagementServer, FreeTicketsAreRationed) {
    for (int day = 0; day < 2; ++day, now += kDay) {
        EXPECT_TRUE(TakeTicket(ann, false));
        EXPECT_FALSE(TakeTicket(ann, false));
        for (int advert = 0; advert < conf["ad_cnt"]; ++advert) {
            EXPECT_TRUE(TakeTicket(ann, true));
            EXPECT_FALSE(TakeTicket(ann, true));
            // The wait is in minutes and the clock in seconds. All the waits together must stay
            // within a day, or the ration would be renewed too early.
            now += conf["ad_wait_time"].get<int>() * 60;
        }
        // The last wait is over by now, so it is the daily count that refuses this one.
        EXPECT_FALSE(TakeTicket(ann, true));
        EXPECT_EQ(State(ann)["ad_lefts"], 0);
    }
}

TEST_F(EngagementServer, ACheckInCountsOnceADayUntilTheDaysRunOut) {
    int days = 0;
    // Steps of two days skip one each time, which shows that a missed day does not reset the
    // count. The stored day starts from 0.
    for (; Accepts(ann, "daily_check_in"); ++days, now += 2 * kDay) {
        ASSERT_FALSE(Accepts(ann, "daily_check_in"));
        ASSERT_EQ(Account("ann")["daily_check_in"]["day"], days);
    }
    EXPECT_EQ(days, Json::parse(Runtime::Files::Read(Runtime::Paths::Assets() / "tables/CheckIn.json").value()).size());
    EXPECT_EQ(Account("ann")["credit"], kRich);
}

TEST_F(EngagementServer, ABroadcastReachesEverybodyAndTheGreetingOnlyOne) {
    bob.received.clear();
    ann.Tell("set_personal", {{"firebase_token", ""}});
    EXPECT_THAT(ann.received.back().dump(), testing::HasSubstr("play money"));
    // Ask expects exactly one message, so this also checks that the greeting is not sent again.
    ann.Ask("set_personal", {{"nick", "Ann"}, {"firebase_token", ""}});
    EXPECT_FALSE(Accepts(ann, "broadcast", {{"msg", {{"def", std::string(1000, 'x')}}}}));
    EXPECT_THAT(bob.received, testing::IsEmpty());

    ann.Tell("broadcast", {{"msg", {{"def", "Check In/Ann"}}}});
    EXPECT_EQ(bob.received.at(0)["data"]["msg"]["def"], "Check In/Ann");
}

}  // namespace
}  // namespace Server
