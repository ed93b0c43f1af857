/*
 * Runs the game by script against a test server, to check how gift card balances are earned,
 * claimed and redeemed. A script sends window messages and taps, and the results are read from
 * three places: the texts on screen, the save on the device and the account on the server. Tests
 * of lost connections stop the server and bring it back, then check that a claim or request was
 * paid once. Tests of what outlasts a quit run two game processes in turn.
 */
#include "framework/core/ui/UIMgr.h"
#include "game/data/GameData.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/rewards/EmailRule.h"
#include "game/rewards/cards/CardPayout.h"
#include "game/rewards/redeem/RedeemTypes.h"
#include "net/WSNetMgr.h"
#include "net/messages/InfoMessages.h"
#include "net/messages/RedeemMessages.h"
#include "play/Payouts.h"
#include "runtime/io/SettingsStore.h"

namespace Testing {
namespace {

using namespace ProjectApp;

const std::string kPayPalCards = "ActivityCardUI/com_paypalGroup/list_cardItems/";
const std::string kGoogleCards = "ActivityCardUI/com_googlePlayGroup/list_cardItems/";

class Cards : public GameTest {
protected:
    // The account is patched after the start, so the client still holds the old values; the info
    // request fetches the new ones. The two settings keep the privacy notice and the card rules
    // from covering the windows under test.
    void StartWith(const Json& account, const Arguments& more = {}) {
        Start(PinnedRewards() + more);
        PatchAccount(account);
        C2S_info({"basic", "invite", "invite_wakeup"}).Send();
        Run("set privacyState 2\nset activityCard_HasShownRuleUI true\nwait 0.2");
    }
    // Opens the email page for card 1 with more than it needs: the card costs 5 of the 12 PP and
    // uses up 2 of the 3 friends.
    void ReadyToRedeemFirstCard() {
        StartWith({{"SPEC_COIN", {{"PP", 12}}}, {"invite", {{"count", 3}}}});
        Run("send ui 41900 1");
        FillInAndSignIn(*this, "ActivityCardEmailUI");
    }
    // Within one frame, so before any reply.
    static void PressRedeem(int times) {
        // Calls the button's handler directly on the open page. The cast gives null for other
        // windows, which the loop's condition skips, so nothing happens if no such page is open.
        for (const auto& window : UIMgr::Instance().OpenWindows()) {
            const auto* page = dynamic_cast<PayoutEmailUI*>(window.Get());
            WidgetEvent tap;
            for (int i = 0; page && i < times; ++i) page->ui->btn_redeem->onTap(tap);
        }
    }
    // The balance is the server's, while the list of redeemed cards below is the device's. A
    // redemption is complete only when both have changed.
    Json Balance(const char* kind) { return Account()["SPEC_COIN"][kind]; }
    Json RedeemedCards() { return PreferencesMgr::Instance().ActivityCard_ExchangedCardIDList(); }
};

TEST(PrivacyNotice, ShowsOnAFirstStartOnly) {
    {
        // The inner scope ends the first process before the second one starts on the same save.
        GameProcess game;
        game.Run("until started\nwait 0.6");
        game.Shot("PrivacyNoticeUI");
        game.Run("tap PrivacyNoticeUI/btn_privacy\ntap PrivacyNoticeUI/btn_notNow\nuntil closed PrivacyNoticeUI");
        EXPECT_EQ(game.Stop(), 0);
    }
    GameProcess game;
    game.Run("until started\nwait 0.6");
    EXPECT_FALSE(game.IsOpen("PrivacyNoticeUI"));
    // Putting the notice off counts as having seen it: the first run saved 1, and the second does
    // not ask again.
    EXPECT_EQ(game.Save()["privacyState"], 1);
}

TEST(Claims, AGooglePlayClaimCutShortByQuittingIsKept) {
    {
        GameProcess game;
        // The doubled braces are Format's escape and come out as single ones around the JSON
        // value.
        game.Run(Format("until started\nsend ui {0}\nsend ui 101045 {{\"value\": 0.3}}\nwait 0.6",
                        UICtrlMsg::PrivacyNoticeUI_Close));
        game.Run("tap GetRewardUI/com_c1/btn_claim\nwait 0.2");  // The flight takes longer; the end of a script quits.
        EXPECT_EQ(game.Stop(), 0);
    }
    GameProcess game;
    game.Run("until started");
    // The claim is already in the save when the button is tapped, so cutting the animation short
    // loses nothing.
    EXPECT_FLOAT_EQ(game.Save()["gpCash"].get<float>(), 0.3f);
}

TEST(EmailRule, ComplainsInOrder) {
    const char* cases[][3] = {
        {"a@b.co", "", "EMAIL IS BLANK"},          {"abc", "abc", "EMAIL NOT RIGHT"},
        {"a@b.co", "abc", "EMAIL NOT EQUAL"},      {"A@b.co", "a@b.co", "EMAIL NOT EQUAL"},
        {" a@b.co", " a@b.co", "EMAIL NOT RIGHT"}, {"a.b+c@d-e.co.uk", "a.b+c@d-e.co.uk", ""},
    };
    for (const auto& [email, retype, complaint] : cases) EXPECT_EQ(EmailRule::Complaint(email, retype), complaint);
}

TEST_F(Cards, AClaimWithoutAVideoReachesTheServerAndTheTopBarOnce) {
    Start();
    // The second offer, of 9, arrives while the first is open and must not replace or add to it.
    // The button is tapped twice as well, and still 0.3 is paid once.
    Run("send ui 101045 {\"value\": 0.3}\nsend ui 101045 {\"value\": 9}\nwait 0.6");
    Shot("GetRewardUI_googlePlay");
    Run("tap GetRewardUI/com_c1/btn_claim\ntap GetRewardUI/com_c1/btn_claim\nuntil closed GetRewardUI\nwait 2");
    EXPECT_EQ(Balance("GP"), 0.3);
    EXPECT_THAT(Text("TopInfoUI/com_top/btn_google/text_cash"), testing::HasSubstr("0.3"));
}

TEST_F(Cards, AClaimWithAVideoPaysOnlyWhenWatchedAndSurvivesALostConnection) {
    AllowErrors();
    Start();
    Run(Format("send ui {0}\nwait 0.6", UICtrlMsg::CloseUnlockUI));
    Shot("GetRewardWithAdUI_paypalCard");
    // Drops the currency sign, so that the text can be compared with the server's number at two
    // decimals.
    const std::string amount = Text("GetRewardWithAdUI/com_c1/text_cash").substr(1);
    // Skipping the advert pays nothing and leaves the offer open for another try.
    Run("tap GetRewardWithAdUI/com_c1/btn_watchAd\nwait 1\ntap TestAdvert/btn_skip\nwait 1");
    EXPECT_EQ(Balance("PP"), 0);

    // Watched offline, it is kept in the save and paid once the game is online again; the popup flies it in only then.
    Run("tap GetRewardWithAdUI/com_c1/btn_watchAd\nwait 1");
    Game().StopServer();
    Run("wait 3");
    EXPECT_TRUE(IsOpen("GetRewardWithAdUI"));
    EXPECT_FALSE(IsOpen("RewardTransitionUI"));
    BringServerBack();
    Run("wait 2.5");
    EXPECT_FALSE(IsOpen("NetworkErrorUI")) << "the offer to connect stays on line";
    EXPECT_FALSE(IsOpen("GetRewardWithAdUI"));
    EXPECT_EQ(ToText(Balance("PP").get<double>(), "f2"), amount);
    EXPECT_THAT(Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr(amount));
}

TEST_F(Cards, EachChestPaysOnce) {
    Start();
    // Two chests asked for at once are shown one after the other, and each tap closes one. The
    // closing message at the end finds no chest open and must not pay a third time.
    Run("send ui 101015\nsend ui 101015\nwait 0.6");
    Shot("GetDiadmondUI");
    Run("tap 360 640\nwait 2.5\ntap 360 640\nwait 2.5\nsend ui 101016\nwait 2");
    EXPECT_EQ(Account()["credit"], 2 * CommonVOStatic::buffReward);
}

// The ask waits in the save while the game is offline, and goes once it is online again.
TEST_F(Cards, AChestOpenedAndClosedOfflinePaysOnceOnlineAgain) {
    AllowErrors();
    Start();
    Game().StopServer();
    Run("wait 3\nsend ui 101015\nwait 0.6\nsend ui 101016\nwait 0.1");  // The reconnect window covers it.
    EXPECT_FALSE(IsOpen("GetDiadmondUI"));
    BringServerBack();
    Run("wait 1");
    EXPECT_EQ(Account()["credit"], CommonVOStatic::buffReward);
}

TEST_F(Cards, ACardIsEarnedRedeemedAndListed) {
    Start(PinnedRewards());
    Run("wait 0.4\ntap TopInfoUI/com_top/btn_google\nwait 0.5");
    Shot("ActivityCardRuleUI");
    Run("tap ActivityCardRuleUI/btn_ok\nwait 0.4\ntap ActivityCardUI/btn_giftWallet\nwait 0.4");
    Shot("ActivityCardRecordUI_empty");
    // With no balance yet, a tap on the card gives only a hint.
    Run("tap ActivityCardRecordUI/btn_close\nwait 0.4\ntap " + kGoogleCards + "0\nwait 0.2");
    EXPECT_TRUE(Shows("Conditions not met"));

    // A claim of 2 meets the condition of the first card alone. The other two have missions that
    // cannot be judged, and such a card stays locked.
    Run("send ui 101045 {\"value\": 2}\nwait 0.6\ntap GetRewardUI/com_c1/btn_claim\nwait 2.5");
    EXPECT_EQ(Text(kGoogleCards + "0/text_state"), "Available");
    EXPECT_EQ(Text(kGoogleCards + "1/text_state"), "Unavailable") << "an unknown kind of mission";
    EXPECT_EQ(Text(kGoogleCards + "2/text_state"), "Unavailable") << "a mission that the table lacks";

    // The first tap on redeem brings up the privacy notice instead of the email page. Agreeing
    // does not resume the redemption, so the button is tapped again below.
    Run("tap " + kGoogleCards + "0\nwait 0.4\ntap ActivityCardConditionUI/btn_redeem\nwait 0.5");
    EXPECT_FALSE(IsOpen("ActivityCardEmailUI"));
    Run("tap PrivacyNoticeUI/btn_agree\nwait 0.1");
    Shot("ActivityCardConditionUI_googlePlay");
    Run("tap ActivityCardConditionUI/btn_redeem");
    FillInAndSignIn(*this, "ActivityCardEmailUI");
    Run("tap ActivityCardEmailUI/btn_redeem\nwait 0.5");
    Shot("ActivityCardEmailUI_confrim");
    EXPECT_TRUE(Shows("Request received!"));
    EXPECT_FALSE(IsOpen("ActivityCardConditionUI"));
    // The 2 that were earned are spent. The card's id is also in the save as the server holds it,
    // so the upload has taken place; Json{3} is a list with one element.
    EXPECT_EQ(Balance("GP"), 0);
    EXPECT_EQ(Account()["card_redemptions"]["GP"][0]["redeem_email"], "ann@example.com");
    EXPECT_EQ(Account()["preferences"]["activityCard_ExchangedCardIDList"], Json{3});

    Run("tap ActivityCardEmailUI/btn_close\nwait 0.4");
    EXPECT_EQ(Text(kGoogleCards + "0/text_state"), "Redeemed");
    Shot("ActivityCardUI");
    Run("tap ActivityCardUI/btn_giftWallet\nwait 0.4");
    Shot("ActivityCardRecordUI");
    EXPECT_EQ(Text("ActivityCardRecordUI/list_giftWalletList/0/text_gift"), "Google Play Gift Card $2");
    EXPECT_EQ(Text("ActivityCardRecordUI/list_giftWalletList/0/text_status"), "Processing");
    Run("tap ActivityCardRecordUI/btn_close\nwait 0.4\ntap ActivityCardUI/btn_source\nwait 0.4");
    Run("tap ActivityCardSourceUI/btn_googlePlayRecord\nwait 0.1");
    Shot("ActivityCardSourceUI");
}

TEST_F(Cards, AnUnmetMissionKeepsACardLocked) {
    // The balance and the friends suffice, so the level mission is what keeps the card locked:
    // level 1 of 1,000.
    StartWith({{"SPEC_COIN", {{"PP", 10}}}, {"invite", {{"count", 3}}}});
    Run("send ui 41500\nwait 0.4\ntap " + kPayPalCards + "1\nwait 0.4");
    Shot("ActivityCardConditionUI_paypalCard");
    EXPECT_EQ(Text("ActivityCardConditionUI/com_star4/text_condition"), "Reach level 1000 (1/1,000)");
    EXPECT_EQ(Text("ActivityCardConditionUI/text_startDate"), "Start Date:\nJan 01, 2020");
    Run("tap ActivityCardConditionUI/btn_redeem\nwait 0.1");
    EXPECT_FALSE(IsOpen("ActivityCardEmailUI"));
}

TEST_F(Cards, OneRequestIsOutAtATimeAndIsBookedAgainstWhatWasSent) {
    ReadyToRedeemFirstCard();
    PressRedeem(2);
    // Before the reply comes, the card's page gives way to another one. The reply must still be
    // booked for card 1: 12 less 5 leaves 7, and the two friends count as used by cards and not by
    // the invite module.
    Run("send ui 41901\nsend ui 42700 1");
    Run("wait 0.5");
    EXPECT_EQ(Balance("PP"), 7);
    EXPECT_EQ(RedeemedCards(), Json{1});
    EXPECT_EQ(Save()["activityCard_RedeemedFriendCount"], 2);
    EXPECT_EQ(Save()["newInviteModuleRedeemedFriendCount"], 0);
    EXPECT_FALSE(Shows("Request received!")) << "the open page is a rung's";

    // A reply that no request is waiting for must not book a card a second time.
    WSNetMgr::Instance().ClientSimulationSendServerMsg(S2C_redeem_spec_coin());
    Run("wait 0.1");
    EXPECT_EQ(RedeemedCards(), Json{1});
}

// Both send the same request, and a reply does not say whose it is.
TEST_F(Cards, ACardWaitsForASpecialCoinCashOutToBeAnswered) {
    AllowErrors();
    StartWith({{"SPEC_COIN", {{"PP", 12}}}, {"invite", {{"count", 3}}}}, {"--switch", "RedeemUI=on"});
    Run("send ui 41900 1");
    FillInAndSignIn(*this, "ActivityCardEmailUI");
    const Heard results(CtrlMsg::FinishCardRedeem);
    // While this request is out, the card's button does nothing. The press is dropped and not
    // queued: after the refusal the balance is still 12 and no card is listed.
    Send(CtrlMsg::RedeemSpecCoin, RedeemSpecCoinInfo{"ann@example.com", 50});  // More than the balance: refused.
    PressRedeem(1);
    Run("wait 0.5");
    EXPECT_EQ(Balance("PP"), 12);
    EXPECT_EQ(RedeemedCards(), Json::array());

    // Now the card goes first and the cash-out of 1 is turned away. Had both been sent, the
    // balance would be 6 and not 7.
    PressRedeem(1);
    Send(CtrlMsg::RedeemSpecCoin, RedeemSpecCoinInfo{"ann@example.com", 1});
    Run("wait 0.5");
    EXPECT_EQ(Balance("PP"), 7);
    EXPECT_EQ(RedeemedCards(), Json{1});
    EXPECT_EQ(results.Count(), 1u) << "the redeem window's page shows only the answer to its own request";
}

TEST_F(Cards, ARefusalCostsNothingAndOneAskedIntoALostConnectionIsPaidOnceAfterTheLogin) {
    AllowErrors();
    ReadyToRedeemFirstCard();
    // Only the server knows of the lower balance. The client still counts 12 and sends the
    // request, so it is the server that refuses.
    PatchAccount({{"SPEC_COIN", {{"PP", 1}}}});
    Run("tap ActivityCardEmailUI/btn_redeem\nwait 0.3");
    EXPECT_TRUE(Shows("Not enough card balance"));
    // Exactly the price of one card, so a second payment would have nothing to draw on.
    PatchAccount({{"SPEC_COIN", {{"PP", 5}}}});

    // One asked into a dying connection goes again after the next login, and is paid once.
    Game().StopServer();
    PressRedeem(1);  // Goes out, for the client has not noticed yet.
    Run("wait 1");
    // This press comes while the connection is down. Together with the one before it must lead to
    // a single payment after the login, from 5 to 0.
    PressRedeem(1);
    BringServerBack();
    EXPECT_EQ(Balance("PP"), 0);
    EXPECT_EQ(RedeemedCards(), Json{1});

    Run("tap ActivityCardEmailUI/btn_redeem\nwait 0.3");
    EXPECT_EQ(Balance("PP"), 0);
    EXPECT_EQ(RedeemedCards(), Json{1});
    EXPECT_EQ(Account()["card_redemptions"]["PP"].size(), 1) << "a refusal is not listed";
}

TEST_F(Cards, TheHistoryMergesBothKindsNewestFirst) {
    const auto record = [](int time, int status) {
        return Json{{"time", time}, {"status", status}, {"amount", 9.5}, {"currency", "$"}};
    };
    // The two kinds are stored apart and sorted together by time: 300, 200, 100. A status without
    // a text of its own, such as 5, is shown as its number.
    StartWith(
        {{"card_redemptions", {{"PP", {record(100, 1), record(300, 5)}}, {"GP", Json::array({record(200, -1)})}}}});
    // The window is asked for twice, which must not list the records twice; the fourth row stays
    // empty.
    Run("send ui 41700\nwait 0.4\nsend ui 41700\nwait 0.1");
    int row = 0;
    for (const char* status : {"5", "Refused", "Succeed", "(not shown)"}) {
        EXPECT_EQ(Text(Format("ActivityCardRecordUI/list_giftWalletList/{0}/text_status", row++)), status);
    }
}

TEST_F(Cards, TheSourcesShowWhatTheDeviceHolds) {
    // Launch leaves time to write the setting before the script waits for the start. The PayPal
    // list is not set, and opening the window stores it as an empty one.
    Launch();
    SettingsStore::Instance().SetString(
        "GooglePlaySource", R"([{"date":"2026/12/01","from":"Invite","change":"+ $1.00","amount":"$3.00"}])");
    Run(Format("until started\nsend ui {0}\nsend ui 42100\nwait 0.4", UICtrlMsg::PrivacyNoticeUI_Close));
    EXPECT_EQ(SettingsStore::Instance().GetString("PayPalSource"), "[]");
    EXPECT_EQ(Text("ActivityCardSourceUI/list_record/0/text_from"), "(not shown)");

    Run("tap ActivityCardSourceUI/btn_googlePlayRecord\nwait 0.1");
    const char* columns[][2] = {
        {"text_date", "2026/12/01"}, {"text_from", "Invite"}, {"text_change", "+ $1.00"}, {"text_value", "$3.00"}};
    for (const auto& [column, text] : columns)
        EXPECT_EQ(Text("ActivityCardSourceUI/list_record/0/" + std::string(column)), text);
    // Showing the list must leave the stored one intact.
    EXPECT_THAT(SettingsStore::Instance().GetString("GooglePlaySource"), testing::HasSubstr("Invite"));
}

TEST_F(Cards, ABalanceReplyClosesThePopupThatHasNoButton) {
    Start();
    Run("send ui 41800\nwait 0.5");
    Shot("ActivityCardCongratulationUI");
    EXPECT_TRUE(IsOpen("ActivityCardCongratulationUI"));
    // The popup can't be closed by hand. The claim sent here raises the balance, and the server's
    // reply to it closes the popup.
    Run("send ui 101045 {\"value\": 1, \"setting\": \"InputInviteCodePayPalCardReward\"}\nwait 0.5");
    Run("tap GetRewardUI/com_c1/btn_claim\nuntil closed ActivityCardCongratulationUI");
    EXPECT_EQ(Balance("PP"), 1);
}

TEST_F(Cards, TheGiftSwitchOffHidesTheButtonsAndTheClaims) {
    Start({"--gifts", "off"});
    // The same messages that open these windows elsewhere must do nothing with the switch off. The
    // taps go to buttons that are hidden, so the card window stays closed as well.
    Run(Format("send ui {0}\nsend ui {1}\nsend ui 41800\nwait 0.5", UICtrlMsg::CloseUnlockUI,
               UICtrlMsg::ClosePlayerLevelUI));
    EXPECT_FALSE(IsOpen("GetRewardWithAdUI"));
    EXPECT_FALSE(IsOpen("ActivityCardCongratulationUI"));
    EXPECT_EQ(Text("TopInfoUI/com_top/btn_google/text_cash"), "(not shown)");
    Run("tap MainUI/btn_redeem\ntap TopInfoUI/com_top/btn_paypal");
    EXPECT_FALSE(IsOpen("ActivityCardUI"));
}

}  // namespace
}  // namespace Testing
