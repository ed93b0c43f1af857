/*
 * Checks that a reward is paid once, and that the top bar shows the right figure, whatever happens
 * to the popup and the flight of icons that present it. The RewardFlyIn cases start a reward
 * through LogicHelp or CommonGlobal in a game already on its main screen, and use Land to wait
 * until RewardTransitionUI has closed. Two parameterised suites run one script over several
 * popups: Announced cuts the show short by quitting or losing the connection, and ClaimedOnTheBar
 * compares a balance already paid with the figure shown. Cases about quitting play in a
 * GameProcess, then start again to see what was kept.
 */
#include "framework/core/ui/UIMgr.h"
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/engagement/check_in/CheckIn.h"
#include "game/rewards/congratulation/CommonCongratulation.h"
#include "net/CommonConfig.h"
#include "net/login/LoginModel.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;

// Go by the path, not by the widget's name: the text_diamond of the PayPal button shows dollars.
constexpr char kGoogle[] = "TopInfoUI/com_top/btn_google/text_cash";
constexpr char kPayPal[] = "TopInfoUI/com_top/btn_paypal/text_diamond";

class RewardFlyIn : public GameTest {
protected:
    void SetUp() override {
        Launch();
        ReachMainScreen();
    }
    // Finds the configured value that a credit is based on. A credit without one is not sent, as
    // the cases that pass nullptr show.
    static const BaseVO* Cell(const char* staticKey) { return CommonVOModel::Instance().GetVOByStaticKey(staticKey); }
    void Land() { Run("until closed RewardTransitionUI\nwait 0.1"); }
};

TEST_F(RewardFlyIn, TheTopBarKeepsOnlyWhatTheServerCredited) {
    const float dollars = CommonVOStatic::ppSection[0];
    const std::string credited = Format("$ {0:f2}", dollars);
    const auto pay = [&](float amount, const BaseVO* cell) {
        // Runs when the flight pays out. The bar must by then show the old balance plus the
        // amount, although the credit is only asked for on the next line; a credit that fails
        // therefore has to bring the figure back down.
        const auto credit = [&, amount, cell] {
            EXPECT_EQ(Text(kPayPal), Format("$ {0:f2}", CommonGlobal::Instance().PPCashFloat() + amount));
            PreferencesMgr::Instance().SavePPSpecCoin(amount, cell, "staticValue");
        };
        LogicHelp::ShowDiadmondAnim(credit, amount, DiamondPayout::PayPalDollars);
        Land();
    };
    pay(dollars, Cell("ppSection"));
    EXPECT_EQ(Text(kPayPal), credited);

    AllowErrors();
    // 500 is not the amount configured under ppSection, so the server refuses it. The bar goes up
    // by 500 during the flight and must return to the first credit.
    pay(500, Cell("ppSection"));
    EXPECT_EQ(Text(kPayPal), credited) << "refused";
    pay(dollars, nullptr);
    EXPECT_EQ(Text(kPayPal), credited) << "never sent";
}

TEST_F(RewardFlyIn, OverlappingFlightsEachPayOnceAndTheLastOneReleasesTheBalances) {
    // Listens before the first flight starts, so that a release sent too early would be counted as
    // well.
    const Heard released(CtrlMsg::EnableBasicInfo);
    auto& save = PreferencesMgr::Instance();
    for (const float dollars : {1.f, 2.f}) {
        // Each callback holds its own copy of the amount and adds it to the balance it finds on
        // landing. The second flight starts 0.3 s after the first, and 1 + 2 gives 3.00 only if
        // neither payment is lost or repeated.
        LogicHelp::ShowCoinAnim([&save, dollars] { save.SetGpCash(save.GpCash() + dollars); }, dollars);
        Run("wait 0.3");
    }
    Shot("RewardTransitionUI");
    Land();
    EXPECT_EQ(Text(kGoogle), "$ 3.00");
    EXPECT_EQ(released.Count(), 1);
    // After overlapping flights, too, the bar must end up on the Highest layer.
    EXPECT_EQ(UIMgr::Instance().GetDynamicUI("TopInfoUI")->baseUI->Parent(),
              &UIMgr::Instance().LayerWindow(UILayerType::Highest));
}

TEST_F(RewardFlyIn, AFlightThatIsCutShortStillPays) {
    int payouts = 0;
    CommonGlobal::Instance().ShowRewardAni(RewardType::cash, 0, 1, [&] { ++payouts; });
    // Closes the window before any script has run, at the very start of the flight. The wait that
    // follows leaves time for a second, wrong payout to show itself.
    Send(UICtrlMsg::C_CloseRewardTrasitionUI, UIMgr::Instance().GetDynamicUI("RewardTransitionUI"));
    Run("wait 2");
    EXPECT_EQ(payouts, 1);
}

TEST_F(RewardFlyIn, DiamondsAreAnnouncedFlownInAndCreditedWithoutRollingTheDollars) {
    CommonGlobal& global = CommonGlobal::Instance();
    const int diamonds = CommonVOStatic::buffReward;
    const double before = global.Diamonds();
    int callbacks = 0;
    const auto onLanded = [&] {
        ++callbacks;
        // The flight carries diamonds, so the dollar figure must not have moved when it lands.
        EXPECT_EQ(Text(kPayPal), "$ 0.00");
    };
    global.CongratulationToRewardAniFlow(diamonds, Cell("buffReward"), "staticValue", onLanded);
    // A popup asked for while another is showing is dropped; the text checked below is still that
    // of the first.
    global.ShowCongratulateView("congratulation_diamond", 1, "Dropped");
    // Taps by position while the popup is still opening. This must not start the flight; the tap
    // on btn_get after the wait does.
    Run("tap 360 940");
    EXPECT_FALSE(IsOpen("RewardTransitionUI")) << "the button waits for the opening to end";

    Run("wait 0.6");
    EXPECT_EQ(Text("CommonCongratulationUI/text_content"), Format("You've got {0} Diamonds", diamonds));
    Shot("CommonCongratulationUI");
    Run("tap CommonCongratulationUI/btn_get");
    Land();
    EXPECT_FALSE(IsOpen("CommonCongratulationUI"));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(global.Diamonds(), before + diamonds);
}

TEST_F(RewardFlyIn, DiamondsWhosePopupIsStillOpenAtQuitAreCredited) {
    const double before = Account()["credit"];
    CommonGlobal::Instance().CongratulationToRewardAniFlow(CommonVOStatic::buffReward, Cell("buffReward"),
                                                           "staticValue");
    // Nobody taps the button: the script quits with the popup open, and the diamonds must be
    // credited all the same.
    Run("until open CommonCongratulationUI\nwait 0.1\nquit");
    EXPECT_EQ(Account()["credit"], before + CommonVOStatic::buffReward);
}

TEST_F(RewardFlyIn, WithBothWindowsSwitchedOffDiamondsAreCreditedAtOnce) {
    CommonConfig::CongratulationUI.Set(false);
    CommonConfig::RewardAniUI.Set(false);
    const Heard next(CtrlMsg::NextGameStartProcess);
    CommonGlobal::Instance().CongratulationToRewardAniFlow(CommonVOStatic::buffReward, Cell("buffReward"),
                                                           "staticValue");
    // Checked before any script runs, so with both windows off the flow must reach its end within
    // the call itself.
    EXPECT_EQ(next.Count(), 1);
    Run("wait 0.1");
    EXPECT_EQ(Account()["credit"], CommonVOStatic::buffReward);
}

TEST_F(RewardFlyIn, ADiamondChangeThatWasNotSentSaysSo) {
    AllowErrors();
    CommonGlobal& global = CommonGlobal::Instance();
    int callbacks = 0;
    PreferencesMgr::Instance().UpdateCredit(29);
    // One diamond short, 29 against 30. The callback runs on failure too, here and for the missing
    // cell below, so only the return value tells whether the change was sent.
    EXPECT_FALSE(global.RaiseDiamondForAlone(-30, Cell("offlineDiamond"), "staticValue", [&] { ++callbacks; }));
    Run("wait 0.3");
    EXPECT_TRUE(Shows("No Enough Diamonds!"));
    EXPECT_FALSE(global.RaiseDiamondForAlone(30, nullptr, "staticValue", [&] { ++callbacks; }));
    EXPECT_EQ(callbacks, 2);
}

// Adds no SetUp that launches a game, since its case first plays in a process of its own and
// starts the game it inspects afterwards.
class DiamondFlow : public GameTest {
protected:
    static int Reward() { return CheckInVOModel::Instance().GetList().at(0).reward; }
};

TEST_F(DiamondFlow, DiamondsCollectedJustBeforeQuittingAreKept) {
    const Arguments checkInOn = {"--switch", "CheckInUI=on"};
    {
        // The block ends this game before Start opens the next one, so the balance read there is
        // what outlived the quit.
        GameProcess game(checkInOn);
        game.ReachMainScreen();
        game.Run("send ui 10003\nwait 0.1\ntap CheckInUI/com_bottomStatus/btn_get\nuntil open CommonCongratulationUI");
        // The first wait lets the popup finish opening. 0.2 s after the tap the icons are still in
        // flight, as the check below confirms, and that is when the game quits.
        game.Run("wait 1.5\ntap CommonCongratulationUI/btn_get\nwait 0.2");  // The end of a script quits.
        EXPECT_TRUE(game.IsOpen("RewardTransitionUI"));
        EXPECT_EQ(game.Stop(), 0);
    }
    Start(checkInOn);
    EXPECT_EQ(Account()["credit"], Reward());
}

TEST_F(RewardFlyIn, DiamondsAskedForOfflineFlyInAndArePaidOnceOnline) {
    AllowErrors();
    const double before = Account()["credit"];
    Game().StopServer();
    Run("wait 3");
    CommonGlobal::Instance().CongratulationToRewardAniFlow(CommonVOStatic::buffReward, Cell("buffReward"),
                                                           "staticValue");
    Run("wait 1.5");
    WidgetEvent tap;  // The reconnect window covers the popup.
    for (const auto& window : UIMgr::Instance().OpenWindows()) {
        // Finds the popup by its type and calls the button's handler directly, as a scripted tap
        // would land on the window above it.
        if (const auto* popup = dynamic_cast<CommonCongratulationUI*>(window.Get())) popup->ui->btn_get->onTap(tap);
    }
    Run("wait 0.1");
    EXPECT_TRUE(IsOpen("RewardTransitionUI"));
    Land();
    EXPECT_FALSE(IsOpen("CommonCongratulationUI"));

    BringServerBack();
    Run("wait 1");
    // Exactly one reward: the request made offline must be neither forgotten nor sent twice after
    // the return.
    EXPECT_EQ(Account()["credit"], before + CommonVOStatic::buffReward);
}

// A popup that announces a payout, what cuts its show short, and what the player holds once it is paid.
struct AnnouncedPayout {
    // Quit ends the game while the popup is open; LostConnection stops the server and closes the
    // popup while offline.
    enum Cut { Quit, LostConnection };

    std::string name;
    Cut cut;
    std::string opening;
    std::string popup;
    // Takes both documents because the balances live in different places: gpCash in the save, the
    // others in the account.
    double (*paid)(const Json& account, const Json& save);
    // A function rather than a number, so that configured rewards are read when the case runs and
    // not when the list of cases is built, before any test.
    double (*due)();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints.
void PrintTo(const AnnouncedPayout& payout, std::ostream* out) {
    *out << payout.name;
}

std::vector<AnnouncedPayout> AnnouncedPayouts() {
    const auto diamonds = [](const Json& account, const Json&) { return account["credit"].get<double>(); };
    // The last two entries open the same window. With the setting the 0.7 goes to the account's PP
    // coin; without one the 0.3 goes to gpCash in the save.
    return {
        {"DiamondChest", AnnouncedPayout::LostConnection, Format("send ui {0}", UICtrlMsg::GetDiadmondUI_Open),
         "GetDiadmondUI", diamonds, [] { return double(CommonVOStatic::buffReward); }},
        {"DishLevelReward", AnnouncedPayout::LostConnection,
         Format("set bagDataList [{\"id\": 301, \"lv\": 5, \"index\": 0}]\nsend ui {0} 301",
                UICtrlMsg::CookLevelReward),
         "CookLevelRewardUI", diamonds, [] { return double(CommonVOStatic::firstReward); }},
        {"PayPalClaim", AnnouncedPayout::Quit,
         Format("send ui {0} {{\"value\": 0.7, \"setting\": \"adPayple\"}}", UICtrlMsg::GetRewardUI_Open),
         "GetRewardUI", [](const Json& account, const Json&) { return account["SPEC_COIN"]["PP"].get<double>(); },
         [] { return 0.7; }},
        {"GooglePlayClaim", AnnouncedPayout::Quit,
         Format("send ui {0} {{\"value\": 0.3}}", UICtrlMsg::GetRewardUI_Open), "GetRewardUI",
         [](const Json&, const Json& save) { return save["gpCash"].get<double>(); }, [] { return 0.3; }},
    };
}

class Announced : public GameTest, public testing::WithParamInterface<AnnouncedPayout> {
protected:
    // Plays the game in a process of its own, which quits at the end of its script.
    void QuitWhileItWaits(const AnnouncedPayout& payout) {
        GameProcess game;
        game.ReachMainScreen();
        game.Run(payout.opening + "\nuntil open " + payout.popup + "\nwait 0.1");
        EXPECT_TRUE(game.IsOpen(payout.popup));
        EXPECT_EQ(game.Stop(), 0);
        // Brings up a new game, from which the case then reads the account and the save.
        Start();
    }
    // Taken while offline, which the reconnection window covers; the server is back by the time it is looked at.
    void TakeItOffline(const AnnouncedPayout& payout) {
        AllowErrors();
        Start();
        Run(payout.opening + "\nuntil open " + payout.popup + "\nwait 0.6");
        Game().StopServer();
        Run("wait 3");
        // Makes sure that the game has noticed the loss; otherwise closing the popup would test an
        // ordinary online payout.
        EXPECT_EQ(Dump()["online"], false);
        UIMgr::Instance().GetDynamicUI(payout.popup)->Close();
        // Leaves the payout time to run its course while there is still no server.
        Run("wait 2");
        BringServerBack();
    }
};

TEST_P(Announced, APayoutIsKeptWhenItsShowIsCutShort) {
    const AnnouncedPayout& payout = GetParam();
    payout.cut == AnnouncedPayout::Quit ? QuitWhileItWaits(payout) : TakeItOffline(payout);
    // Compared with a tolerance, because an amount such as 0.7 has no exact binary form and
    // changes slightly between float and double.
    EXPECT_NEAR(payout.paid(Account(), Save()), payout.due(), 1e-4);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Popups, Announced, testing::ValuesIn(AnnouncedPayouts()),
                         [](const auto& info) { return info.param.name; });

// A claim popup that is paid as it opens, the top bar's figure of that balance, and the balance itself.
struct ClaimOnTheBar {
    std::string name;
    std::string opening;
    const char* figure;
    // Reads the running game's own balance, not the account, because the cases compare it with
    // what the bar shows at the same moment.
    double (*balance)();
};

void PrintTo(const ClaimOnTheBar& claim, std::ostream* out) {
    *out << claim.name;
}

class ClaimedOnTheBar : public RewardFlyIn, public testing::WithParamInterface<ClaimOnTheBar> {
protected:
    // Opens the popup and waits until its payment is in the balance.
    void OpenAndLetItBePaid() {
        Run(GetParam().opening + "\nuntil open GetRewardUI\nwait 1");
        // A failed ASSERT leaves only this function. The callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_NEAR(GetParam().balance(), 0.7, 1e-4) << "the payment is in";
    }
};

TEST_P(ClaimedOnTheBar, TheFigureWaitsForTheFlightAndThenRollsUp) {
    const ClaimOnTheBar& claim = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAndLetItBePaid());
    // The balance is already 0.7 here; the bar holds the amount back until the flight delivers it.
    EXPECT_EQ(Text(claim.figure), "$ 0.00");
    Shot(claim.name + "_1_before_tap");

    Run("tap GetRewardUI/com_c1/btn_claim\nuntil open RewardTransitionUI\nwait 0.3");
    EXPECT_EQ(Text(claim.figure), "$ 0.00") << "it rolls up only once the icons have set off";
    Run("wait 0.5");
    Shot(claim.name + "_2_flight");
    Land();
    EXPECT_EQ(Text(claim.figure), "$ 0.70");
    Shot(claim.name + "_3_landed");
}

TEST_P(ClaimedOnTheBar, APopupClosedWithoutItsFlightLeavesTheWholeBalanceShown) {
    ASSERT_NO_FATAL_FAILURE(OpenAndLetItBePaid());
    // No flight will come to release the amount held back, so closing the popup must do it.
    UIMgr::Instance().GetDynamicUI("GetRewardUI")->Close();
    Run("wait 0.1");
    EXPECT_EQ(Text(GetParam().figure), "$ 0.70");
}

// Both claims pay 0.7 because the cases expect "$ 0.70" literally; a claim of another amount would
// need them changed.
INSTANTIATE_TEST_SUITE_P(
    Popups, ClaimedOnTheBar,
    testing::Values(ClaimOnTheBar{"PayPal",
                                  Format("send ui {0} {{\"value\": 0.7, \"setting\": \"adPayple\"}}",
                                         UICtrlMsg::GetRewardUI_Open),
                                  kPayPal, [] { return double(CommonGlobal::Instance().PPCashFloat()); }},
                    ClaimOnTheBar{"GooglePlay", Format("send ui {0} {{\"value\": 0.7}}", UICtrlMsg::GetRewardUI_Open),
                                  kGoogle, [] { return double(PreferencesMgr::Instance().GpCash()); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(RewardFlyIn, CashIsRedeemedInThreeTiers) {
    GetModel<LoginModel>()->loginData->gifts_credit_exchange_rate = 10;
    // At a rate of 10, tier 50 needs 500 diamonds and tier 100 needs 1000; 499 and 999 stay one
    // tier lower, and even 0 diamonds give tier 1. The first pair spells out its type so that the
    // bare braces after it can be read as pairs.
    for (const auto& [diamonds, tier] : {std::pair{0, 1}, {499, 1}, {500, 50}, {999, 50}, {1000, 100}, {9000, 100}}) {
        PreferencesMgr::Instance().UpdateCredit(diamonds);
        EXPECT_EQ(CommonGlobal::Instance().RedeemUSD(), tier) << diamonds;
    }
}

}  // namespace
}  // namespace Testing
