/*
 * Drives the reward windows of a running game end to end: script commands open windows and tap
 * buttons, and the tests read back window text, the local save and the server's account. Each test
 * first starts the game with its own set of switches. The trial and special coin tests then patch
 * accounts on the server and ask for the data again before reopening the window, because the
 * client shows what it last received. Both of them finish a payout through the same login form.
 */
#include "game/data/Tables.h"
#include "game/rewards/RewardRequests.h"
#include "game/rewards/google_play/GPCardExchangeModel.h"
#include "game/rewards/paypal_trial/PayPalTrialModel.h"
#include "net/messages/InfoMessages.h"
#include "support/StillMarket.h"

namespace Testing {
namespace {

using namespace ProjectApp;

class SwitchedOffRewards : public StillMarket {
protected:
    // Each name becomes its own pair of arguments, so {"PayPalTrialUI", "RedeemUI"} gives --switch
    // PayPalTrialUI=on --switch RedeemUI=on. An empty list leaves the switches as they are by
    // default.
    void StartWith(std::initializer_list<std::string> switches) {
        Arguments arguments;
        for (const std::string& name : switches) arguments = arguments + Arguments{"--switch", name + "=on"};
        Start(arguments);
        Run("wait 8");  // For the ticker to pass.
    }

    // The player is the first account. The first `regulars` of the friends have come back for a second day.
    void Befriend(int count, int regulars = 0) {
        // Seven names, so count must not go above 7.
        const char* names[] = {"Ann", "Bob", "[color=#ff0000]Cy", "Dee", "Eli", "Fay", "Gus"};
        Json ids = Json::array();
        for (int i = 0; i < count; ++i) {
            const Json account = {{"personal", {{"nick", names[i]}}}, {"login_days", i < regulars ? 2 : 1}};
            Game().TestServer().PatchAccount(names[i], account.dump());
            // Friend ids start at 2 because number 1 is the player. Ann, at index 0, is friend-2.
            ids.push_back(Format("friend-{0}", i + 2));
        }
        // The whole list is written each time, so a later call with a smaller count also shortens
        // it.
        PatchAccount({{"invite", {{"friends", ids}}}});
    }

    // Expects the login window to be open or opening, and leaves it closed. The same address goes
    // into both fields, since the second is a retype of the first.
    void PayOut() {
        Run("until open RedeemLoginUI\nwait 0.4");
        for (const char* field : {"textp_email", "textp_retype"}) {
            Run(Format("tap RedeemLoginUI/{0}\ntype ann@example.com", field));
        }
        Run("tap RedeemLoginUI/btn_redeem\nwait 0.2\ntap RedeemLoginUI/btn_google\nwait 1");
        EXPECT_TRUE(Shows("successfully redeemed"));
        Run("tap RedeemLoginUI/btn_close\nwait 0.5");
    }
};

TEST_F(SwitchedOffRewards, NothingOpensAsShippedButTheDailyCountsAreReset) {
    StartWith({});
    const Json before = Dump()["windows"];
    Run("send ui 10059\nsend ui 10061\nsend ui 10063\nsend ui 10065\nsend ui 10074\nwait 0.1");
    EXPECT_EQ(Dump()["windows"], before);

    // Both counters are made non-zero first, so that reading 0 afterwards proves the reset.
    Run("set specCoinRedeemTimes 4\nset todayGooglePlayCardRewardCount 7\nsend ctrl 190021\nsend ctrl 190022");
    EXPECT_EQ(Save()["specCoinRedeemTimes"], 0);
    EXPECT_EQ(Save()["todayGooglePlayCardRewardCount"], 0);
}

TEST_F(SwitchedOffRewards, AGooglePlayCardIsPaidForAWatchedVideoUpToTheLimits) {
    StartWith({"GooglePlayCardUI"});
    const std::string claim = "GPCardCongratulationUI/btn_googleClaim";
    // Read from the table before anything is claimed, so the expected amounts follow the data.
    const float first = GPCardVOModel::Instance().GetVO(1)->card;
    Run("send ui 10063\nwait 0.6");
    Shot("GPCardCongratulationUI");
    EXPECT_EQ(Text("GPCardCongratulationUI/text_value"), Format("$ {0:f2}", first));
    // A skipped video pays nothing and leaves the window open, which lets the next line use the
    // same button.
    SkipVideo(claim);
    EXPECT_EQ(Save()["totalGooglePlayCardReward"], 0);
    WatchVideo(claim);
    Run("until closed GPCardCongratulationUI");
    EXPECT_EQ(Save()["googlePlayCardID"], 2);

    // The callbacks append to one string, so the final comparison checks their order as well as
    // that each ran once.
    std::string heard;
    Send(UICtrlMsg::GPCardCongratulationUI_Open,
         GPCardCongratulationInfo{true, 0.5f, [&] { heard += "closed"; }, [&] { heard += "tapped "; },
                                  [&] { heard += "paid "; }});
    WatchVideo(claim);
    Run("until closed GPCardCongratulationUI\nsend ui 10065\nwait 0.6");
    EXPECT_EQ(heard, "tapped paid closed");
    // The amount came with the message this time, so the row id stays at 2, while the daily count
    // still rises to 2.
    EXPECT_EQ(Save()["googlePlayCardID"], 2);
    EXPECT_EQ(Save()["todayGooglePlayCardRewardCount"], 2);
    Shot("GPCardExchangeUI");
    EXPECT_EQ(Text("GPCardExchangeUI/com_googleNumber/text_value"), Format("$ {0:f2}", first + 0.5f));
    Run("tap GPCardExchangeUI/btn_exchange\nwait 0.1");
    EXPECT_TRUE(Shows("Insufficient amount"));
    Run("tap GPCardExchangeUI/com_googleNumber/btn_close\nuntil closed GPCardExchangeUI");

    const int rows = static_cast<int>(GPCardVOModel::Instance().GetList().size());
    // Each limit is tried alone: the id must be below the number of rows, and today's count below
    // 20. The first case sits just inside both.
    for (const auto& [id, today, isOffered] : {std::tuple{rows - 1, 19, true}, {rows, 0, false}, {1, 20, false}}) {
        Run(Format("set googlePlayCardID {0}\nset todayGooglePlayCardRewardCount {1}", id, today));
        EXPECT_EQ(GetModel<GPCardExchangeModel>()->CanAddGooglePlayCard(), isOffered) << id << " " << today;
    }
}

TEST_F(SwitchedOffRewards, TheTrialIsEarnedByVideosTimeAndFriendsAndPaidOnce) {
    StartWith({"PayPalTrialUI", "RedeemUI"});
    Run("send ui 10059\nwait 0.6");
    Shot("PayPalTrialUI_2hTime");
    EXPECT_EQ(Text("PayPalTrialUI/text_hour"), "11");
    EXPECT_EQ(Text("PayPalTrialUI/btn_watchAdCooling/text_buttonReduce"), "-2H Time");
    Run("tap PayPalTrialUI/btn_friendList\nwait 0.1");
    EXPECT_TRUE(Shows("You haven't invited friends yet."));
    WatchVideo("PayPalTrialUI/btn_watchAdCooling");
    Run("wait 2");
    Shot("PayPalTrialUI_2hTimeGray");
    // The video takes two hours off, from 11 to 09.
    EXPECT_EQ(Text("PayPalTrialUI/text_hour"), "09");
    // Only the start is compared, because the five-minute countdown keeps running while the test
    // waits.
    EXPECT_THAT(Text("PayPalTrialUI/text_adCoolingTime"), testing::StartsWith("04:5"));

    // The request must be answered before the window is opened again, hence the wait between them.
    const auto askAgain = [&] {
        C2S_info request;
        request.data.fields = {"paypal_trial", "basic"};
        request.Send();
        Run("wait 0.2\nsend ui 10059\nwait 0.2");
    };
    Befriend(2);
    // Two seconds short of twelve hours: the window first shows 0/1, and the three-second wait
    // carries it over to 1/1.
    PatchAccount({{"USD", 1}, {"paypal_trial", {{"valid_online_time", 12 * 3600 - 2}}}});
    askAgain();
    EXPECT_EQ(Text("PayPalTrialUI/text_requireCoolingTime"), "( 0/1 )");
    Run("wait 3");
    Shot("PayPalTrialUI_noReached");
    EXPECT_EQ(Text("PayPalTrialUI/text_requireCoolingTime"), "( 1/1 )");
    EXPECT_EQ(Text("PayPalTrialUI/text_requireFriendsCount"), "( 2/3 )");
    EXPECT_TRUE(Shows("Invite more friends"));

    // These friends have one login day each, so the trial counts them without a second day.
    Befriend(3);
    askAgain();
    Run("wait 3");
    Shot("PayPalTrialUI_get");
    Run("tap PayPalTrialUI/btn_friendList\nwait 0.6\ntap PayPalTrialFriendsUI/list_friends/1/btn_Inviting\nwait 0.1");
    EXPECT_TRUE(Shows("Wake Up Success"));
    Shot("PayPalTrialFriendsUI");
    Run("tap PayPalTrialFriendsUI/btn_close\nwait 0.6\ntap PayPalTrialUI/btn_get\nuntil open RedeemUI\nwait 0.5");
    Run("tap RedeemUI/com_payPalRedeem/list_payPalRedeem/0");
    PayOut();
    EXPECT_EQ(Account()["paypal_trial"]["is_got"], true);
    EXPECT_EQ(Account()["USD"], 0);
    // Once is_got is set, the trial is no longer offered for redeeming.
    EXPECT_FALSE(GetModel<PayPalTrialModel>()->CanPayPalTrialShowInRedeemUI());
}

TEST_F(SwitchedOffRewards, FiveFriendsUnlockOneSpecialCoin) {
    StartWith({"PPRedeemUI", "RedeemUI"});
    const std::string page = "PPRedeemUI/com_giftRedeem/";
    const auto openWith = [&](double balance, bool isOpen) {
        PatchAccount({{"SPEC_COIN", {{"PP", balance}}}, {"SPEC_COIN_records", {{"PP", {{"switch_open", isOpen}}}}}});
        C2S_info request;
        request.data.fields = {"basic"};
        request.Send();
        Run("send ui 10074\nwait 0.6");
    };
    // When the form does open it stays open, ready for PayOut.
    const auto isRedeemOffered = [&] {
        Run("tap " + page + "btn_redeem\nwait 0.1");
        return IsOpen("RedeemLoginUI");
    };
    openWith(3.126, false);
    Shot("PPRedeemUI_saving");
    EXPECT_EQ(Text(page + "tv_you_cash"), "You Cash : $3.126");

    // Four friends but only two regulars. Index 3 is the fourth friend, still being invited, and
    // index 4 is an empty place shown as question marks.
    Befriend(4, 2);
    openWith(10.126, true);
    Shot("PPRedeemUI_redeem");
    EXPECT_EQ(Text(page + "tv_card_price_2"), "$10.13");
    EXPECT_EQ(Text(page + "list_friend/3/btn_invite/tv"), "INVITING");
    EXPECT_EQ(Text(page + "list_friend/4/tv_name"), "??????");
    EXPECT_FALSE(isRedeemOffered());

    Befriend(7, 5);
    openWith(10, true);
    // An assert, because PayOut cannot go on without the login form.
    ASSERT_TRUE(isRedeemOffered());
    PayOut();
    EXPECT_EQ(Text(page + "tv_card_price_2"), "$9");
    // One dollar went from 10 to 9, and the same five regulars do not unlock another.
    EXPECT_FALSE(isRedeemOffered());
    Run("tap " + page + "btn_giftWallet\nuntil open GiftWalletUI\nwait 0.5");
    EXPECT_TRUE(Shows("paypal redeem$1"));
    Run("tap GiftWalletUI/btn_close\nwait 0.5");

    // Regulars are what count: 5 - 2 = 3 are missing, although four friends are listed.
    Befriend(4, 2);
    openWith(9, true);
    Run("tap " + page + "list_friend/2/btn_invite\nwait 0.1");
    EXPECT_TRUE(Shows("Need 3 Friend to redeem $1"));
}

}  // namespace
}  // namespace Testing
