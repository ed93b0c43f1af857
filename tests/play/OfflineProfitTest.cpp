/*
 * Plays the offer of coins made to a player who was away: how many minutes it counts, what it pays
 * when closed, after a video or for diamonds, and that an absence is paid once. The fixture tests
 * fake an absence inside a running game by rewriting the offline time while the focus is off. The
 * restart tests quit and start again at a later time, so there the balance has to survive in the
 * save. Both kinds run on pinned tables, which keep the expected sums fixed.
 */
#include "framework/core/DateTimeMgr.h"
#include "framework/core/ui/UIMgr.h"
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/offline_profit/OfflineProfitUI.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;

constexpr char kTime[] = "OfflineProfitUI/com_offlinesub/text_time";
constexpr int kHour = 3600;

// One checkout settles 20 shoppers a minute at 100 coins each, so a minute away is worth 1000 coins.
// The hours talent is 1.9 at level 1, and the profit talent 1.
Arguments PinnedTables() {
    const auto folder = Folder("tables");
    // Edits each shipped row and writes the whole table to the test's folder, so fields that a
    // change does not name keep their shipped values.
    const auto pin = [&](const std::string& table, const auto& change) {
        Json rows = ShippedRows(table).Tree();
        for (Json& row : rows) change(row);
        Files::Replace(folder / (table + ".json"), rows.dump());
    };
    pin("Checkout", [](Json& row) { row.update({{"initialSped", 3}, {"upSped", 0}}); });
    pin("newStore", [](Json& row) { row.update({{"shopValue", {100, 0}}, {"shopLevelValue", 0}}); });
    // The ids are pinned because the tests set talent levels by id through talentLevelDic. The
    // base value of 0 leaves the whole effect at level 1 to upValue.
    pin("Talent", [](Json& row) {
        if (row["type"] == 14) row.update({{"id", 914}, {"maxLv", 9}, {"value", {0}}, {"upValue", {1.9}}});
        if (row["type"] == 7) row.update({{"id", 907}, {"maxLv", 9}, {"value", {0}}, {"upValue", {1}}});
    });
    return {"--tables", folder};
}

class OfflineProfit : public GameTest {
protected:
    // Zeroes the coins once the main screen is up, so that ExpectCoins can be given totals instead
    // of differences.
    void SetUp() override {
        Launch(PinnedTables());
        ReachMainScreen();
        Run("set coin 0");
    }
    // The offline time is written between losing and regaining focus, so that the return works
    // with this value. It is counted from the server's clock, and negative seconds put it in the
    // future.
    void ReturnAfter(int seconds) {
        const auto now = DateTimeMgr::Instance().GetServerCurrTimestamp();
        Run(Format("focus off\nset offlineTime {0}\nfocus on\nwait 0.05", now - seconds));
    }
    void Collect() { Run("wait 0.4\ntap OfflineProfitUI/btn_close"); }
    // Shoppers may have paid a little meanwhile.
    void ExpectCoins(double coins) { EXPECT_NEAR(PreferencesMgr::Instance().Coin(), coins + 250, 251); }
};

TEST_F(OfflineProfit, TheMinutesAreCappedByTheManagerAndTheTalent) {
    ReturnAfter(295);
    EXPECT_FALSE(IsOpen("OfflineProfitUI"));
    // A time 400 seconds ahead still brings an offer: the distance counts, and 400 / 60 is cut
    // down to 6. The 295 seconds before, just under five minutes, brought none.
    ReturnAfter(-400);
    EXPECT_EQ(Text(kTime), "6 Min");
    ReturnAfter(100 * kHour);
    EXPECT_EQ(Text(kTime), Format("{0} Min", CommonVOStatic::defaultHour * 60));

    // The talent's 1.9 hours count as one whole hour on top of buffHour. The profit talent adds 1
    // to the factor, which turns 1000 coins a minute into 2000.
    Run("set hasManager true\nset talentLevelDic {\"914\": 1, \"907\": 1}");
    ReturnAfter(100 * kHour);
    const int minutes = (CommonVOStatic::buffHour + 1) * 60;
    EXPECT_EQ(Text(kTime), Format("{0} Min", minutes));
    Run("set coin 0");
    Collect();
    ExpectCoins(minutes * 2000);
}

TEST_F(OfflineProfit, EachAbsenceIsPaidOnce) {
    ReturnAfter(600);
    Run("focus on\nwait 0.4");
    Shot("OfflineProfitUI");
    ExpectCoins(0);

    // A new absence pays the offer that is still open, 10 minutes or 10'000 coins, and then makes
    // its own of 20 minutes. Closing that one brings the total to 30'000.
    ReturnAfter(1200);
    ExpectCoins(10'000);
    Collect();
    Run("focus on\nwait 0.1");
    EXPECT_FALSE(IsOpen("OfflineProfitUI"));
    ExpectCoins(30'000);
}

TEST_F(OfflineProfit, OnlyAWatchedVideoDoublesIt) {
    ReturnAfter(600);
    const std::string video = "wait 0.4\ntap OfflineProfitUI/com_offlinesub/btn_video\nuntil open TestAdvert\n";
    // A skipped video leaves the window open and the offer unpaid, so the same steps can be played
    // again. Watching to the end pays 2 x 10 x 1000.
    Run(video + "tap TestAdvert/btn_skip\nuntil closed TestAdvert");
    ExpectCoins(0);
    Run(video + "until closed OfflineProfitUI");
    ExpectCoins(20'000);
}

TEST_F(OfflineProfit, DiamondsTripleIt) {
    ReturnAfter(600);
    const auto window = UIMgr::Instance().GetDynamicUI<OfflineProfitUI>();
    window->CollectTripleForDiamonds();
    ExpectCoins(0);

    // The diamonds are set in the account and in the client, which hold the balance separately.
    PatchAccount({{"credit", 1000}});
    PreferencesMgr::Instance().UpdateCredit(1000);
    window->CollectTripleForDiamonds();
    Run("wait 0.1");
    ExpectCoins(30'000);
    EXPECT_EQ(Account()["credit"], 1000 + CommonVOStatic::offlineDiamond);
}

// Plays a first session that ends with no coins.
void LeaveWithNothing(const Arguments& tables) {
    GameProcess game(tables);
    game.ReachMainScreen();
    game.Run("set coin 0");
    ASSERT_EQ(game.Stop(), 0) << game.Complaints();
}

// Starts the game that many seconds after the first session.
void ExpectNoOfferAndCoins(const Arguments& tables, int seconds, double coins) {
    GameProcess game(tables + Later(seconds));
    game.Run("until started");
    EXPECT_FALSE(game.IsOpen("OfflineProfitUI"));
    // Accepts coins - 1 to coins + 501. For 10'000 that ends at 10'501, which leaves room for a
    // few shoppers but not for one more minute of profit.
    EXPECT_NEAR(game.Save()["coin"], coins + 250, 251);
}

TEST(OfflineProfitRestart, WhatWasCollectedIsStillThere) {
    const Arguments tables = PinnedTables();
    LeaveWithNothing(tables);

    // Each start comes 630 seconds after the previous session: the first after LeaveWithNothing,
    // the second after the check at 660, since 1290 - 660 = 630. That is 10 full minutes both
    // times, and the video adds 2 x 10'000 to the 10'000 already saved.
    const struct {
        int startAt;
        const char* collect;
        double coins;
    } returns[] = {
        {630, "tap OfflineProfitUI/btn_close", 10'000},
        {1290, "tap OfflineProfitUI/com_offlinesub/btn_video", 30'000},
    };
    for (const auto& [startAt, collect, coins] : returns) {
        SCOPED_TRACE(collect);
        {
            GameProcess game(tables + Later(startAt));
            game.Run("until started\nwait 0.4");
            EXPECT_EQ(game.Text(kTime), "10 Min");
            game.Run(Format("{0}\nuntil closed OfflineProfitUI", collect));
            ASSERT_EQ(game.Stop(), 0) << game.Complaints();
        }
        ExpectNoOfferAndCoins(tables, startAt + 30, coins);
    }
}

TEST(OfflineProfitRestart, AnOfferLeftOpenAtQuitIsPaidAndNotMadeAgain) {
    const Arguments tables = PinnedTables();
    LeaveWithNothing(tables);
    {
        GameProcess game(tables + Later(630));
        game.Run("until started");
        EXPECT_EQ(game.Text(kTime), "10 Min");
        ASSERT_EQ(game.Stop(), 0) << game.Complaints();
    }
    ExpectNoOfferAndCoins(tables, 660, 10'000);
}

TEST(OfflineProfitRestart, AGuideThatClosesTheWindowLeavesItsOfferPaid) {
    const Arguments tables = PinnedTables();
    // A guide that any arrival of the message starts, and one tap ends.
    Files::Replace(Folder("tables") / "Guidance.json",
                   Format(R"([{{"id": 1, "guideType": 1, "guideIndex": 1, "specialMsg": {0}, "maskBtnType": 1,
                                "isImportant": true, "talkContent": "Look here"}}])",
                          UICtrlMsg::GoToBagByCookId));
    const Arguments guided = tables + Arguments{"--switch", "needGuide=on"};
    LeaveWithNothing(guided);
    {
        GameProcess game(guided + Later(630));
        game.Run("until started\nwait 0.4");
        ASSERT_EQ(game.Text(kTime), "10 Min");
        game.Run(Format("send ui {0}\nwait 0.5", UICtrlMsg::GoToBagByCookId));
        EXPECT_TRUE(game.Shows("Look here"));
        EXPECT_FALSE(game.IsOpen("OfflineProfitUI"));
        // Read before the game stops, so it is the closing of the window that paid the offer and
        // not the shutdown.
        EXPECT_NEAR(game.Save()["coin"], 10'000 + 250, 251);
        ASSERT_EQ(game.Stop(), 0) << game.Complaints();
    }
    ExpectNoOfferAndCoins(guided, 660, 10'000);
}

}  // namespace
}  // namespace Testing
