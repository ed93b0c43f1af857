/*
 * Exercises the parts of the service that pay players out: redemptions, the exchange, invitations,
 * commissions and the PayPal trial. Two clients, Ann and Bob, talk to an in-process service, and
 * the tests compare its replies with the stored account, which they also patch directly to set up
 * a balance. The clock is a plain number in the fixture, so a test moves time by adding to it.
 * Changed options count only after Restart(), which keeps the accounts because the data folder
 * stays the same.
 */
#include "runtime/io/Files.h"
#include "server/Client.h"

namespace Server {
namespace {

constexpr std::int64_t kDay = 86400;

class ServerRewards : public testing::Test {
protected:
    // The price table has to be in place before Restart(), because the service loads its tables as
    // it is built.
    ServerRewards() {
        Runtime::Files::Replace(options.tablesDir / "Prices.json", R"([{"gain": 100, "cost": -30}])");
        Restart();
    }

    // Clients go first because they are built on the service that emplace() then destroys. Both
    // log in again under their old uids, so a test can go on asking at once, and Ann's invite code
    // is fetched anew.
    void Restart() {
        ann.reset();
        bob.reset();
        service.emplace(options);
        annsCode = ann.emplace(*service).LogIn("ann-secret")["invite_code"];
        bob.emplace(*service).LogIn("bob-secret");
    }

    Json Account(const std::string& uid) { return Json::parse(service->ReadAccount(uid)); }
    Json AnnsSummary() { return ann->Ask("info", {{"fields", {"invite_wakeup"}}})["data"]["invite_wakeup"]["summary"]; }
    std::string Redeem(const Json& amount, const char* type = "PP", const char* address = "ann@example.com") {
        return ann->Tell("redeem_spec_coin", {{"amount", amount}, {"type", type}, {"redeem_email", address}})["err"];
    }

    // Starts at a whole multiple of kDay, so steps that add up to less than 86400 stay within one
    // day.
    std::int64_t now = 1000 * kDay;
    // The clock captures the fixture and reads `now` at the time of the call, so a change to `now`
    // takes effect without a restart.
    Options options{.dataDir = Runtime::Paths::Data() / "server",
                    .tablesDir = Runtime::Paths::Data() / "tables",
                    .clock = [this] { return now; }};
    // Declared after the options and before the clients, so that destruction runs clients,
    // service, options.
    std::optional<Service> service;
    std::optional<Client> ann, bob;
    Json annsCode;
};

TEST_F(ServerRewards, ARedemptionIsChargedAndListedAndARefusedOneLeavesNoTrace) {
    service->PatchAccount("ann-secret", R"({"SPEC_COIN": {"PP": 7}})");
    const Json before = Account("ann-secret");
    // With 7 on the PP balance, these fail for being a cent too much, negative, zero, a string,
    // from the empty GP balance, of no type, and for an address without an @.
    for (const std::string& error :
         {Redeem(7.01), Redeem(-5), Redeem(0), Redeem("5"), Redeem(5, "GP"), Redeem(5, ""), Redeem(5, "PP", "ann")}) {
        EXPECT_NE(error, "");
    }
    // Comparing the whole record also catches a stray history entry or counter, not just a changed
    // balance.
    EXPECT_EQ(Account("ann-secret"), before);

    const auto redeemWithId = [&](const std::string& id) {
        return ann->Tell(
            "redeem_spec_coin",
            {{"amount", 5}, {"type", "PP"}, {"redeem_email", "ann@example.com"}, {"redeem_id", id}})["err"];
    };
    EXPECT_NE(redeemWithId(std::string(65, 'r')), "");
    EXPECT_EQ(redeemWithId("rung-1-1000"), "");
    // 7 - 5 = 2, so the next request for 5 is refused, and the history must still hold a single
    // record.
    EXPECT_EQ(ann->received.at(1)["data"]["basic"]["SPEC_COIN"]["PP"], 2);
    EXPECT_NE(Redeem(5), "");
    const Json records = ann->Ask("redeem_history", {{"type", "PP"}})["data"]["records"];
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["amount"], 5);
    EXPECT_EQ(records[0]["redeem_id"], "rung-1-1000");
    EXPECT_EQ(ann->Ask("redeem_history", {{"type", "GP"}})["data"]["records"], Json::array());

    // The remaining 2 would cover this request for 1, so the refusal can come only from the
    // switch.
    options.gifts = false;
    Restart();
    EXPECT_NE(Redeem(1), "");
}

TEST_F(ServerRewards, GiftCardsCashAndTheExchangeRefuseWhatTheBalanceDoesNotCover) {
    service->PatchAccount("ann-secret", R"({"credit": 49999, "USD": 4})");
    const Json before = Account("ann-secret");
    // The balances lie just under the requests: 49999 against 50000 diamonds, and 4 against 5
    // dollars. Negative amounts are tried too, since subtracting one would raise the balance.
    const std::pair<const char*, Json> refused[] = {
        {"redeem", {{"id", 1}}},
        {"redeem", {{"id", 99}}},
        {"redeem_cash", {{"amount", 5}}},
        {"redeem_cash", {{"amount", -1}}},
        {"credit2USD", {{"credit", 50000}}},
        {"credit2USD", {{"credit", -10000}}},
    };
    // Taken by value, so that the address can be added to a copy of the constant entry.
    for (auto [message, data] : refused) {
        data["redeem_email"] = "ann@example.com";
        EXPECT_NE(ann->Ask(message, data)["err"], "") << message << data;
    }
    EXPECT_EQ(Account("ann-secret"), before);
    // 10000 diamonds buy one dollar, so 20000 turn 4 into 6 and leave 29999, enough for the
    // request that is refused once gifts are off.
    EXPECT_EQ(ann->Tell("credit2USD", {{"credit", 20000}})["data"]["USD"], 6);

    const Json country = ann->Ask("gift_country")["data"]["countries"].at(0);
    EXPECT_FALSE(ann->Ask("gift_list", {{"country", country}})["data"]["gift_list"].empty());
    options.gifts = false;
    Restart();
    EXPECT_NE(ann->Ask("credit2USD", {{"credit", 10000}})["err"], "");
}

TEST_F(ServerRewards, GooglePlayEarningsAreCreditedOnceWhateverTheSaveDoes) {
    // Uploads a save with the given earnings total and returns the GP balance that results.
    const auto balanceAfter = [&](const Json& gpCash) {
        EXPECT_EQ(ann->Tell("preferences", {{"gpCash", gpCash}})["err"], "");
        return Account("ann-secret")["SPEC_COIN"]["GP"];
    };
    // The total is rounded before it is credited, so 4.999998 counts as 5.
    EXPECT_EQ(balanceAfter(4.999998), 5);
    EXPECT_EQ(Redeem(5, "GP"), "");
    // Credit follows the highest total seen, not the last one. After 5, a drop to 1 and a return
    // to 5 add nothing, and neither do a string or an absurd number.
    for (const Json& gpCash : {Json(5), Json(1), Json(5), Json("9"), Json(1e30)}) EXPECT_EQ(balanceAfter(gpCash), 0);
    // 5.5 is 0.5 above the mark of 5. Had the refused "9" or 1e30 moved the mark, nothing would be
    // added here.
    EXPECT_EQ(balanceAfter(5.5), 0.5);
}

TEST_F(ServerRewards, ACodeCountsOnceIsNeverOnesOwnAndGivesAwayNoUid) {
    EXPECT_NE(ann->Ask("invited", {{"code", annsCode}})["err"], "");
    // Besides unassigned numbers, the list has trailing text after digits, the smallest 64-bit
    // integer and a number too large for 64 bits.
    for (const char* code : {"", "0", "100000", "999999", "100001x", "-9223372036854775808", "99999999999999999999"}) {
        EXPECT_NE(bob->Ask("invited", {{"code", code}})["err"], "") << code;
    }
    EXPECT_EQ(bob->Tell("invited", {{"code", annsCode}})["data"]["invited"], 1);
    const Json pushed = ann->received.back()["data"];
    EXPECT_EQ(pushed["invite"]["count"], 1);
    EXPECT_EQ(pushed["invite_wakeup"]["summary"]["count"], 1);
    // Both uids contain "secret", so one search shows that neither Ann's nor Bob's is in the
    // message pushed to Ann.
    EXPECT_EQ(pushed.dump().find("secret"), std::string::npos);

    EXPECT_NE(bob->Ask("invited", {{"code", annsCode}})["err"], "");
    EXPECT_EQ(AnnsSummary()["count"], 1);
}

// Past the friends that the record lists, sign-ups still count, but add nothing to it.
TEST_F(ServerRewards, ThrowawayAccountsCannotFillAnInvitersRecord) {
    // Fills the three lists to 200 entries, with a matching count, so that the next sign-up is
    // already past what they take.
    Json listed = {{"invite", {{"count", 0}, {"friends", Json::array()}, {"history", Json::array()}}},
                   {"rank_commision", Json::array()}};
    for (int i = 0; i < 200; ++i) {
        const std::string id = "friend-" + std::to_string(900'000 + i);  // Gone: costs no look-up.
        listed["invite"]["count"] = i + 1;
        listed["invite"]["friends"].push_back(id);
        listed["invite"]["history"].push_back({{"time", now}, {"uid", id}});
        listed["rank_commision"].push_back({{"uid", id}, {"nick", "Player"}, {"icon", ""}, {"commission", 0}});
    }
    service->PatchAccount("ann-secret", listed.dump());
    const std::string bigSave(1'000'000, 'x');  // Near all that a frame may carry.
    ASSERT_EQ(ann->Tell("preferences", {{"notes", bigSave}})["err"], "");
    const Json before = Account("ann-secret");

    Json current = Json::object();  // What a client already holds, so that a login sends no tables.
    for (int i = 0; i < 10; ++i) {
        Client throwaway(*service);
        const Json login = throwaway.LogIn("throwaway-" + std::to_string(i), current);
        current = {{"conf_hash", login["conf_hash"]}, {"game_settings_info", login["game_settings_info"]}};
        ASSERT_EQ(throwaway.Tell("invited", {{"code", annsCode}})["err"], "") << i;
    }
    const Json after = Account("ann-secret");
    EXPECT_EQ(after["invite"]["friends"].size(), 200u);
    EXPECT_EQ(after["invite"]["history"].size(), 200u);
    EXPECT_EQ(after["rank_commision"].size(), 200u);
    // The count goes from 200 to 210 without gaining a digit, so 16 bytes leave room for counters
    // but not for another friend entry.
    EXPECT_LE(after.dump().size(), before.dump().size() + 16) << "only the counters";
    EXPECT_EQ(bob->Tell("invited", {{"code", annsCode}})["err"], "");
    // 200 patched in, 10 throwaway accounts and Bob make 211.
    EXPECT_EQ(AnnsSummary()["count"], 211);
    EXPECT_EQ(ann->Tell("preferences", {{"notes", bigSave + "y"}})["err"], "");
}

TEST_F(ServerRewards, CommissionAccruesOnGainsIsCollectedOnceAndFriendsFallAsleep) {
    bob->Tell("invited", {{"code", annsCode}});
    // Commission is a tenth of what a friend gains: 100 gives 10, and spending 30 afterwards takes
    // nothing back.
    bob->Ask("update_credit", {{"change", 100}, {"conf_pos", {"Prices", 0, "gain"}}});
    bob->Ask("update_credit", {{"change", -30}, {"conf_pos", {"Prices", 0, "cost"}}});
    EXPECT_EQ(AnnsSummary()["pending"], 10);
    ann->Tell("invite_wakeup_collect");
    // The second collection finds nothing pending, so the credit stays at 10 rather than 20.
    ann->Tell("invite_wakeup_collect");
    EXPECT_EQ(Account("ann-secret")["credit"], 10);
    EXPECT_EQ(AnnsSummary()["total"], 10);

    EXPECT_EQ(AnnsSummary()["active"], 1);
    // Three days without a sign of Bob make him inactive, and Ann's wake-up alone makes him active
    // again, as the clock stands still in between.
    now += 3 * kDay;
    EXPECT_EQ(AnnsSummary()["active"], 0);
    ann->Tell("invite_wakeup");
    EXPECT_EQ(AnnsSummary()["active"], 1);
}

TEST_F(ServerRewards, TheTrialCountsTimeOnlineAndRationsVideos) {
    const auto trial = [&] { return ann->Ask("info", {{"fields", {"paypal_trial"}}})["data"]["paypal_trial"]; };
    const auto watch = [&] { return ann->Tell("paypaltrial_reduce_time", Json::object())["err"] == ""; };
    // Short gaps between heartbeats count as time online, 30 + 30 + 30 = 90. The gap of 5000
    // counts for nothing, not even in part.
    for (const int silence : {0, 30, 30, 5000, 30}) {
        now += silence;
        ann->Ask("heartbeat");
    }
    EXPECT_EQ(trial()["valid_online_time"], 90);

    EXPECT_TRUE(watch());
    EXPECT_FALSE(watch());
    // One video is worth 7200. The refused second one must not add another 7200.
    EXPECT_EQ(trial()["valid_online_time"], 90 + 7200);
    // Sets the day's count to 5, at which a video is refused even after a wait of 600. The next
    // day it is allowed again.
    service->PatchAccount("ann-secret", R"({"paypal_trial": {"today_watchad_cnt": 5}})");
    now += 600;
    EXPECT_FALSE(watch());
    now += kDay;
    EXPECT_TRUE(watch());
}

TEST_F(ServerRewards, AnUnearnedOrUsedTrialCostsNothingAndStrangersStayUnknown) {
    const auto claim = [&](const char* patch) {
        service->PatchAccount("ann-secret", patch);
        const Json data = {{"amount", 1}, {"USD", true}, {"paypal_trial", true}, {"redeem_email", "ann@example.com"}};
        return ann->Tell("redeem_cash", data)["err"] == "";
    };
    // Enough time online is not enough by itself: the claim succeeds only once the account also
    // has three friends.
    EXPECT_FALSE(claim(R"({"USD": 5, "paypal_trial": {"valid_online_time": 50000}})"));
    EXPECT_TRUE(claim(R"({"invite": {"friends": ["friend-2", "friend-3", "friend-4"]}})"));
    EXPECT_FALSE(claim("{}"));
    // Three claims but one charge, 5 - 1 = 4.
    EXPECT_EQ(Account("ann-secret")["USD"], 4);

    // Details are given only about one's own friends: friend-2 is on Ann's list, friend-1 is not,
    // and Bob has none.
    const Json both = {{"uids", {"friend-1", "friend-2"}}};
    EXPECT_EQ(ann->Ask("friends_info", both)["data"]["result"].size(), 1u);
    EXPECT_EQ(bob->Ask("friends_info", both)["data"]["result"].size(), 0u);
}

}  // namespace
}  // namespace Server
