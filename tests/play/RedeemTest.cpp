/*
 * Plays the redeem windows of a running game by scripted taps and typing, and checks the texts on
 * screen against the balances in the account. Most cases begin with OpenWith, which sets the
 * account up before the window opens, then pick a card by a tap or by message 10045. TypeAddress
 * fills in the e-mail page that follows, and ConfirmAndSignIn goes on to the sign-in, where the
 * payment is made. A patch to the account stays unknown to the game until C2S_info fetches it, and
 * several cases use that gap to make the two disagree.
 */
#include "framework/core/modules/ModuleMgr.h"
#include "game/rewards/redeem/RedeemCtrl.h"
#include "net/messages/InfoMessages.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;

// Widget paths begin with the window's name. Those that end in a slash are prefixes, completed by
// a case, as in "0/text_gift" for the first row.
const std::string kGifts = "RedeemUI/com_giftRedeem/";
const std::string kPayPal = "RedeemUI/com_payPalRedeem/";
const std::string kExchange = "RedeemUI/com_cashRedeem/";
const std::string kWalletRows = "GiftWalletUI/list_giftWalletList/";
const std::string kResult = "RedeemLoginUI/text_errCode";

class Redeem : public GameTest {
protected:
    // The order counts: the account is patched first, then asked for, and the window is opened
    // only after a wait, so that it starts from the patched figures.
    void OpenWith(const Json& account) {
        Start({"--switch", "RedeemUI=on"});
        PatchAccount(account);
        C2S_info({"basic", "SPEC_COIN_records"}).Send();
        Run("wait 0.2\nsend ui 10043\nwait 0.3");
    }
    // Waits for the window itself, so it can follow directly on the tap or message that opens it.
    // The default for the second field repeats the first address.
    void TypeAddress(const std::string& again = "ann@example.com") {
        Run("until open RedeemLoginUI\ntap RedeemLoginUI/textp_email\ntype ann@example.com");
        Run("tap RedeemLoginUI/textp_retype\ntype " + again);
    }
    void ConfirmAndSignIn() { Run("tap RedeemLoginUI/btn_redeem\ntap RedeemLoginUI/btn_google\nwait 0.4"); }
    // Goes past the windows and runs no script, so two calls in a row leave the game no time in
    // between.
    static void AskForGiftCard() { Send(CtrlMsg::RedeemGifts, RedeemGiftCardInfo{"ann@example.com", {.id = 1}}); }
};

TEST_F(Redeem, StaysShutWhileSwitchedOff) {
    Start();
    Run("send ui 10043\nsend ui 10045 1\nsend ui 10047 0\nwait 0.2");
    for (const char* window : {"RedeemUI", "RedeemLoginUI", "GiftWalletUI"}) EXPECT_FALSE(IsOpen(window)) << window;
}

TEST_F(Redeem, NeedsTheGiftSwitch) {
    Start({"--switch", "RedeemUI=on", "--gifts", "off"});
    Run("send ui 10043\nwait 0.2");
    EXPECT_FALSE(IsOpen("RedeemUI"));
    EXPECT_TRUE(Shows("Function not open"));
}

TEST_F(Redeem, AGiftCardIsBoughtWithDiamondsAndListed) {
    OpenWith({{"credit", 50000}});
    Shot("RedeemUI_diamond");
    EXPECT_EQ(Text(kGifts + "list_giftRedeem/0/btn_card/text_diamondNumber"), "50000");
    Run("tap RedeemUI/btn_giftWallet\nwait 0.2");
    Shot("GiftWalletUI_empty");
    Run("tap GiftWalletUI/btn_close\ntap " + kGifts + "list_giftRedeem/0/btn_card");
    TypeAddress();
    Shot("RedeemLoginUI_giftCard");
    Run("tap RedeemLoginUI/btn_redeem\nwait 0.2");
    Shot("RedeemLoginUI_login");
    // Leaving the e-mail page costs nothing yet; the 50000 go only with the sign-in below.
    EXPECT_EQ(Account()["credit"], 50000);

    Run("tap RedeemLoginUI/btn_facebook\nwait 0.4");
    Shot("RedeemLoginUI_confrim");
    EXPECT_THAT(Text(kResult), testing::HasSubstr("The gift card will reach"));
    EXPECT_EQ(Account()["credit"], 0);
    EXPECT_EQ(Account()["gifts"][0]["redeem_email"], "ann@example.com");

    Run("tap RedeemLoginUI/btn_close\nwait 0.1");
    EXPECT_EQ(Text(kGifts + "text_diamond"), "0");
    EXPECT_EQ(Text("RedeemUI/btn_giftWallet/title"), "Amazon Gift Card $5");
    Run("tap RedeemUI/btn_giftWallet\nwait 0.2");
    EXPECT_EQ(Text(kWalletRows + "0/text_gift"), "Amazon Gift Card $5");

    // The first card took the whole balance, so the same card is now refused at btn_redeem, before
    // any sign-in.
    Run("tap GiftWalletUI/btn_close\ntap " + kGifts + "list_giftRedeem/0");
    TypeAddress();
    Run("tap RedeemLoginUI/btn_redeem\nwait 0.2");
    EXPECT_TRUE(Shows("NOT ENOUGH DIAMONDS"));
}

TEST_F(Redeem, DiamondsBecomeCashWhichIsPaidToPayPal) {
    // Exactly one exchange: 10000 diamonds become 1 USD, the PayPal card takes that dollar, and
    // the second exchange at the end finds 0 diamonds.
    OpenWith({{"credit", 10000}});
    Run("tap RedeemUI/btn_redeemToggle\nwait 0.1");
    Shot("RedeemUI_redeem");
    Run("tap " + kExchange + "btn_redeem\nwait 0.2");
    EXPECT_EQ(Account()["USD"], 1);
    EXPECT_EQ(Text(kExchange + "text_diamond"), "0");
    EXPECT_EQ(Text(kExchange + "text_cash"), "1.00");

    Run("tap RedeemUI/btn_cashToggle\nwait 0.1");
    Shot("RedeemUI_cash");
    Run("tap " + kPayPal + "list_payPalRedeem/0");
    TypeAddress();
    Shot("RedeemLoginUI_paypalCard");
    ConfirmAndSignIn();
    EXPECT_THAT(Text(kResult), testing::HasSubstr("The paypal card will reach"));
    EXPECT_EQ(Account()["USD"], 0);
    Run("tap RedeemLoginUI/btn_close\ntap RedeemUI/btn_giftWallet\nwait 0.2");
    EXPECT_EQ(Text(kWalletRows + "0/text_gift"), "cash redeem$1");

    Run("tap GiftWalletUI/btn_close\ntap RedeemUI/btn_redeemToggle\ntap " + kExchange + "btn_redeem\nwait 0.2");
    EXPECT_TRUE(Shows("NOT ENOUGH DIAMONDS"));
}

TEST_F(Redeem, ASpecialCoinIsRedeemedAndItsWalletIgnoresOtherHistories) {
    OpenWith({{"SPEC_COIN", {{"PP", 1}}}, {"SPEC_COIN_records", {{"PP", {{"switch_open", true}}}}}});
    Run("send ui 10045 \"coin\"");
    TypeAddress();
    Shot("RedeemLoginUI_ppOneDollor");
    ConfirmAndSignIn();
    EXPECT_EQ(Account()["SPEC_COIN"]["PP"], 0);

    Run("tap RedeemLoginUI/btn_close\ntap RedeemUI/btn_redeemToggle\ntap RedeemUI/btn_giftWallet\nwait 0.2");
    // Asks for another type of history while the wallet is open. Its answer must not replace the
    // row already shown.
    C2S_redeem_history request;
    request.data.type = "GP";
    request.Send();
    Run("wait 0.2");
    EXPECT_EQ(Text(kWalletRows + "0/text_gift"), "paypal redeem$1");
}

TEST_F(Redeem, ARefusalIsShownAndCostsNothing) {
    AllowErrors();
    OpenWith({{"USD", 1}});
    Run("send ui 10045 1");
    TypeAddress();
    // The game still believes in 1 USD and lets the request through, so the refusal has to come
    // from the server, which now holds 0.5.
    PatchAccount({{"USD", 0.5}});
    ConfirmAndSignIn();
    EXPECT_EQ(Text(kResult), "Not enough cash");
    EXPECT_EQ(Account()["USD"], 0.5);
    EXPECT_EQ(Account()["redeem_cashes"], Json::array());
}

TEST_F(Redeem, ASignInPaysOnlyFromItsPageAndAfterTheChecks) {
    OpenWith({{"USD", 3}});
    // Sends the message that ends a sign-in without touching a button, so it can also arrive on
    // pages that offer no sign-in.
    const auto signIn = [&] { Run(Format("send ctrl {0}\nwait 0.2", CtrlMsg::BindLoginTokenFinish)); };
    Run("send ui 10045 1");
    TypeAddress();
    signIn();
    EXPECT_EQ(Account()["USD"], 3) << "on the e-mail page";

    Run("tap RedeemLoginUI/btn_redeem");
    // The game learns of 0 USD, then the account is raised to 3 behind its back. The sign-in must
    // be stopped by the game's own check, since the server would have had the money.
    PatchAccount({{"USD", 0}});
    C2S_info({"basic"}).Send();
    Run("wait 0.2");
    PatchAccount({{"USD", 3}});
    signIn();
    EXPECT_TRUE(Shows("NOT ENOUGH CASH"));

    C2S_info({"basic"}).Send();
    Run("wait 0.2\ntap RedeemLoginUI/btn_redeem");
    // The first sign-in pays, 3 - 1 = 2, and leads to the result page; the second arrives there
    // and must not make it 1.
    signIn();
    signIn();
    EXPECT_EQ(Account()["USD"], 2) << "not again from the result page";
}

TEST_F(Redeem, OneRequestIsOutAtATimeAndALostConnectionBlocksNoLaterOne) {
    AllowErrors();
    OpenWith({{"credit", 500000}});
    AskForGiftCard();
    // Asked while the first is still unanswered, so it is dropped: one gift, not two.
    AskForGiftCard();
    Run("wait 0.2");
    EXPECT_EQ(Account()["gifts"].size(), 1u);

    Game().StopServer();
    AskForGiftCard();
    Run("wait 3");
    // Asked while offline, this one adds nothing. The three gifts are the first, the one sent as
    // the server stopped and the one after its return.
    AskForGiftCard();
    BringServerBack();  // The one asked into the dying connection goes again, and is applied once.
    AskForGiftCard();
    Run("wait 0.2");
    EXPECT_EQ(Account()["gifts"].size(), 3u);
}

TEST_F(Redeem, TheWalletShowsEachStatusAndFollowsThePoll) {
    OpenWith({{"credit", 50000}});
    AskForGiftCard();
    Run("send ui 10047 0\nwait 0.2");
    Json records = Json::array();
    for (int status = -2; status <= 2; ++status) {
        // Five copies of one real record that differ only in status, so each row's text can come
        // from nothing else.
        records.push_back(Account()["gifts"][0]);
        records.back()["status"] = status;
    }
    PatchAccount({{"gifts", records}});
    // The test sends no request of its own here; the open wallet has to fetch the new records by
    // its poll.
    Run("wait 2.2");
    Shot("GiftWalletUI");
    int row = 0;
    for (const char* status : {"Failed", "Violation", "Processing", "Succeeded", "Pending"}) {
        EXPECT_EQ(Text(Format("{0}{1}/text_status", kWalletRows, row++)), status);
    }
}

TEST_F(Redeem, AnEmptyListFallsBackToTheUnitedStatesAndPayPalIsLeftOut) {
    OpenWith(Json::object());
    const auto model = GetModel<GiftCardModel>();
    // Only the exact spelling "PayPal" is left out, so of the two providers the one with id 2
    // remains.
    model->giftCardBaseList = {{"PayPal", {{.id = 1}}}, {"paypal", {{.id = 2}}}};
    model->InitGiftCardList();
    ASSERT_EQ(model->GiftCardList().size(), 1u);
    EXPECT_EQ(model->GiftCardList()[0].id, 2);

    C2S_gift_list request;
    // Sets the country in the model as well as in the request, so the "US" shown afterwards must
    // come from the fallback.
    request.data.country = model->GiftCountry = "DE";
    request.Send();
    Run("wait 0.3");
    EXPECT_EQ(Text(kGifts + "text_country"), "US");
    EXPECT_EQ(model->GiftCardList().at(0).provider, "Amazon");
}

}  // namespace
}  // namespace Testing
