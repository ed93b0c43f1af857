/*
 * Plays the raffle from its rules page to a claimed prize, and covers ticket packs, the video
 * ticket, diamond prizes and repeated requests. Tests set up the server's side by patching the
 * account, then send the client a message that makes it ask for the new state, because the patch
 * alone does not reach the client. Expected prices, tickets and prizes come from the game's own
 * configuration, so they follow it when it is tuned. Waits between steps matter, since popups and
 * banners overlap and a claim is sent only after its popup has shrunk away.
 */
#include "game/engagement/raffle/Raffle.h"

#include "framework/core/app/AppConst.h"
#include "game/data/GameData.h"
#include "game/economy/CommonGlobal.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;

constexpr char kTickets[] = "RaffleUI/text_ticketNumber";
constexpr char kPrize[] = "RaffleRewardPopUI/com_content/text_cashNumberClaimed";

class Raffle : public GameTest {
protected:
    void Begin(const Arguments& arguments = {}) {
        Launch(arguments);
        ReachMainScreen();
    }
    // Past the rules and the daily ticket.
    void Enter() {
        // With raffleGuide_Game set, the message opens the raffle without its rules page. The
        // first popup is the free ticket, so a test that enters this way starts with 1 ticket.
        Begin();
        Run("set raffleGuide_Game true\nsend ui 10019");
        Claim();
    }
    // The wait after the tap covers the popup shrinking away, after which the claim goes out.
    void Claim() { Run("until open RaffleRewardPopUI\nwait 0.4\ntap RaffleRewardPopUI/btn_claim\nwait 0.6"); }
    // The tier is the row in the list: 0 is the video ticket, while 1 and 2 are paid with
    // diamonds.
    void Buy(int tier) { Run(Format("tap RaffleUI/list_ticketAndDiamond/{0}/btn_buy\nwait 0.2", tier)); }
    // Patches the account on the server and then requests the basic info, so that the client shows
    // and checks the same balance.
    void SetDiamonds(int diamonds) {
        PatchAccount({{"credit", diamonds}});
        C2S_info({C2S_info::field_basic}).Send();
        Run("wait 0.1");
    }
    std::string Chance(int cell) { return Text(Format("RaffleUI/list_lotteyAwardsChance/{0}/text_percentage", cell)); }
    static const Conf& Config() { return CommonGlobal::Instance().ConfData(); }
};

TEST_F(Raffle, FromTheFirstTicketToAClaimedPrize) {
    Begin();
    SetDiamonds(1000);
    Run("send ui 10019\nwait 0.4");
    Shot("RaffleRulesUI_firstPage");
    Run("drag 560 600 120 600\nwait 1");
    EXPECT_TRUE(Shows("Win a prize"));
    Shot("RaffleRulesUI_secondPage");
    Run("tap RaffleRulesUI/btn_close\nuntil open RaffleRewardPopUI\nwait 0.4");
    Shot("RaffleRewardPopUI_freeTicket");
    EXPECT_EQ(Chance(1), "0%");
    Claim();
    EXPECT_EQ(Text(kTickets), "1");
    // Cell 1 shows the first prize, which is reward[0]. With the lottery still off it shows the
    // configured probability; once the lottery runs, the share of the tickets decides, here all of
    // them.
    EXPECT_EQ(Chance(1), Format("{0:f2}%", Config().reward[0].probability * 100));
    Run("until closed TicketBannerUI");
    Shot("RaffleUI_lotteryOff");

    Buy(2);
    Buy(2);
    Shot("TicketBannerUI");
    // Kept in a variable so that begin and end below belong to the same object; two calls of Dump
    // would give iterators of two different ones.
    const Json windows = Dump()["windows"];
    EXPECT_EQ(std::count(windows.begin(), windows.end(), "TicketBannerUI"), 2);
    EXPECT_EQ(Chance(1), "100.00%") << "nobody else has a ticket";
    const Json diamonds = Account()["credit"];
    Buy(1);
    EXPECT_EQ(Account()["credit"], diamonds);
    Run("until closed TicketBannerUI");
    // The countdown has between 20 and 29 seconds left.
    EXPECT_THAT(Text("RaffleUI/com_pend/text_lotteryTime"), testing::StartsWith("00:00:2"));
    Shot("RaffleUI_lotteryOn");

    Run("until open RaffleRewardPopUI\nwait 0.4");
    Shot("RaffleRewardPopUI_first");
    // The first prize is money and is shown with a dollar sign. The lower ranks are diamonds and
    // are shown as a plain number.
    EXPECT_EQ(Text(kPrize), Format("${0}", Config().reward[0].value));
    Claim();
    EXPECT_EQ(CommonGlobal::Instance().Cash(), Config().reward[0].value);
    EXPECT_FALSE(IsOpen("RaffleRewardPopUI"));
    const std::string name = CommonGlobal::Instance().GetUserName();
    EXPECT_EQ(Text("RaffleUI/com_palyer/text_playerID"), name);
    Shot("RaffleUI_haveWinner");
    Run("tap RaffleUI/btn_more\nwait 0.1");
    EXPECT_EQ(Text("LotteryRankUI/list_lotteryList/0/text_playerName"), name);
    Shot("LotteryRankUI");
}

TEST_F(Raffle, APackCostsWhatItsRowShows) {
    Enter();
    SetDiamonds(Config().shop[1].price);
    Buy(1);
    // The price is read from the row because after a purchase it is lower than the configured one.
    // One diamond less than this must be refused, and exactly this much must leave 0.
    const int price = std::stoi(Text("RaffleUI/list_ticketAndDiamond/1/btn_buy/text_number"));
    EXPECT_LT(price, Config().shop[1].price);

    SetDiamonds(price - 1);
    Buy(1);
    EXPECT_TRUE(Shows("NOT ENOUGH DIAMONDS"));
    SetDiamonds(price);
    Buy(1);
    EXPECT_EQ(CommonGlobal::Instance().Diamonds(), 0);
    EXPECT_EQ(Text(kTickets), std::to_string(1 + 2 * Config().shop[1].tickets));

    // The banner shows the pack that the answer is for, whatever was asked for since.
    SetDiamonds(Config().shop[2].price);
    // Two requests go out back to back, for pack 2 and then for 9. The ticket count grows by the
    // tickets of pack 2 alone.
    Run("until closed TicketBannerUI\nsend ctrl 191007 2\nsend ctrl 191007 9\nwait 0.2");
    EXPECT_TRUE(IsOpen("TicketBannerUI"));
    EXPECT_EQ(Text(kTickets), std::to_string(1 + 2 * Config().shop[1].tickets + Config().shop[2].tickets));
}

TEST_F(Raffle, AVideoPaysATicketOnlyWhenWatched) {
    Enter();
    Buy(0);
    Run("wait 0.5\ntap TestAdvert/btn_skip\nwait 1");
    EXPECT_EQ(Text(kTickets), "1");
    Buy(0);
    // Long enough for the video to run to its end, which pays the second ticket.
    Run("wait 4");
    EXPECT_EQ(Text(kTickets), "2");
    EXPECT_EQ(Text("RaffleUI/list_ticketAndDiamond/0/btn_buy/text_number"), std::to_string(Config().shop[0].price));
}

TEST_F(Raffle, DiamondPrizesFlyInAndAreCreditedOnce) {
    Enter();
    PatchAccount({{"raffle", {{"unclaimed", {2, 3, 4}}}}});
    Run("send ctrl 191012");
    double won = CommonGlobal::Instance().Diamonds();
    for (const int rank : {2, 3, 4}) {
        // The next popup can open while the diamonds of the last prize are still flying and its
        // banner is showing, so both must be gone before the popup is read and tapped.
        Run("until open RaffleRewardPopUI\nuntil closed RewardTransitionUI\nuntil closed TicketBannerUI\nwait 0.4");
        Shot(Format("RaffleRewardPopUI_rank{0}", rank));
        // Ranks start at 1 and the reward list at 0, so rank 2 is paid from reward[1].
        EXPECT_EQ(Text(kPrize), std::to_string(Config().reward[rank - 1].value));
        Claim();
        EXPECT_TRUE(IsOpen("RewardTransitionUI"));
        won += Config().reward[rank - 1].value;
    }
    Run("until closed RewardTransitionUI");
    EXPECT_EQ(CommonGlobal::Instance().Diamonds(), won);
}

// The window asks for the state every few seconds, also while the popup shrinks away before its claim goes out.
TEST_F(Raffle, APrizeBeingClaimedIsNotOfferedAgain) {
    Enter();
    PatchAccount({{"raffle", {{"unclaimed", {2, 3}}}}});
    Run("send ctrl 191012\nuntil open RaffleRewardPopUI\nuntil closed TicketBannerUI\nwait 0.4");
    EXPECT_EQ(Text(kPrize), std::to_string(Config().reward[1].value));
    // The tap and the state request share one script, so the answer arrives while the claim has
    // not yet gone out and the server still lists rank 2. The popup that follows must be for rank
    // 3, reward[2].
    Run("tap RaffleRewardPopUI/btn_claim\nsend ctrl 191012\nwait 0.05");
    EXPECT_FALSE(IsOpen("RaffleRewardPopUI"));
    Run("until open RaffleRewardPopUI\nwait 0.4");
    EXPECT_EQ(Text(kPrize), std::to_string(Config().reward[2].value)) << "the prize that is left";
}

// The history is asked for only when the window opens, so a refused request must not block it; the state is also
// asked for every few seconds, and its refused request stays pending until one of those is answered.
TEST_F(Raffle, ARefusedRequestIsMadeAgain) {
    Begin();
    const Heard histories(CtrlMsg::FreshRaffleHistoryInfo);
    const Heard states(CtrlMsg::FreshRaffleExtraInfo);
    // Being logged out makes the game refuse the request. The flag is restored at once, so the
    // later requests can go through.
    AppGlobal::IsLoginSucceed = false;
    Run("send ctrl 191011");
    AppGlobal::IsLoginSucceed = true;
    Run("wait 0.1");
    EXPECT_EQ(histories.Count() + states.Count(), 0);
    // The first of the two brings the history and the second adds none. No state arrives, because
    // the refused state request still counts as pending.
    Run("send ctrl 191011\nsend ctrl 191011\nwait 0.1");
    EXPECT_EQ(histories.Count(), 1);
    EXPECT_EQ(states.Count(), 0);
    // Message 191012 asks for the state alone, and its answer clears the pending mark. The
    // following 191011 can then ask again, which makes two states.
    Run("send ctrl 191012\nwait 0.1\nsend ctrl 191011\nwait 0.1");
    EXPECT_EQ(states.Count(), 2);
}

TEST_F(Raffle, WithoutGiftsThereIsNeitherRaffleNorGreeting) {
    Begin({"--gifts", "off"});
    // With gifts off, the message that otherwise opens the raffle only shows a notice, and the
    // broadcast window stays away too.
    Run("send ui 10019\nwait 0.1");
    EXPECT_TRUE(Shows("Function not open"));
    EXPECT_FALSE(IsOpen("RaffleUI") || IsOpen("RaffleRulesUI") || IsOpen("BroadcastUI"));
}

}  // namespace
}  // namespace Testing
