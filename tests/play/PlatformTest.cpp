/*
 * Drives the game with what the platform reports to it, such as video answers, a sign-in, shares
 * and purchases, and checks the loading, toast and spinner windows. A test starts a game, raises
 * an event through the channel, the SDK or a message, lets game time pass with Run, and then reads
 * windows, log, account or save. Because an event may come twice or too early, several tests
 * compare the whole list of answers and not just the last one.
 */
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "game/data/PreferencesMgr.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginModel.h"
#include "net/messages/ReportMessages.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "platform/Velmora.h"
#include "runtime/render/Display.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Platform : public GameTest {
protected:
    // Appends each answer instead of keeping the latest, so a second answer to the same video
    // shows up in the list. The callback holds the fixture's pointer and must not come after the
    // fixture is gone.
    void ShowVideo() {
        ChannelMgr::Instance().ShowVideoAd([this](bool wasWatched) { answers.push_back(wasWatched); });
    }
    static int TaskCount(const std::string& task) { return PreferencesMgr::Instance().LifeCounts().GetOr(task); }
    // Plays the platform's side, which calls into the game by name. The name is plain text, so the
    // compiler does not notice when it differs from the one the game listens for.
    static void CallBack(const std::string& method, const std::string& argument) {
        Channel::Current().GetCBApi().Invoke(method, argument);
    }

    std::vector<bool> answers;
};

TEST_F(Platform, AVideoIsAnsweredOnceAndCountsOnlyWhenWatched) {
    Start();
    ShowVideo();
    Run("wait 1");
    Shot("TestAdvert");
    EXPECT_EQ(Text("TestAdvert/text_countdown"), "Reward in 2");
    // After one second the countdown still had 2 to go, so waiting 4 seconds after the skip
    // outlasts the video and would catch a late second answer.
    Run("tap TestAdvert/btn_skip\nwait 4");
    EXPECT_THAT(answers, ElementsAre(false));

    ShowVideo();
    Run("wait 3.2");
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(TaskCount("Watch_N_videos"), 1);
    EXPECT_FALSE(IsOpen("TestAdvert"));
    EXPECT_FALSE(IsOpen("GameLoadingUI"));
}

TEST_F(Platform, APlaybackErrorAnswersFalseWithAToast) {
    Start();
    ShowVideo();
    CallBack("onVideoAdFaiToLoaded", "wheel");
    Run("wait 0.5");
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(Text("HostToast/text_message"), "Watching video failed, Please try again.");
}

TEST_F(Platform, SigningInKeepsWhatBelongsToTheAccountAndLogsNoSecret) {
    Start();
    // A reference to the model's own object, so the checks after the sign-in see what the sign-in
    // did to it.
    Personal& profile = *GetModel<InfoModel>()->infoData.personal;
    profile.mobile = "15550199887";
    profile.invited = 1;
    profile.redeem_email = "payout@example.com";
    Channel::Current().googleLogin();
    Run("wait 0.2");

    EXPECT_EQ(Account()["personal"]["nick"], "Shopkeeper");
    EXPECT_EQ(Account()["personal"]["mobile"], "15550199887");
    EXPECT_EQ(profile.invited, 1);
    EXPECT_EQ(profile.redeem_email, "payout@example.com");
    // Makes sure the sign-in was logged at all. Without this line the search for secrets below
    // would also pass on a log that never reached that step.
    ASSERT_THAT(log.lines, Contains(HasSubstr("响应登入后绑定Token")));
    for (const std::string& secret : {GetModel<LoginModel>()->loginData->uid, profile.mobile, profile.email,
                                      App::GetAESKey(), App::GetAESIVector()}) {
        EXPECT_THAT(log.lines, Not(Contains(HasSubstr(secret))));
    }
}

TEST_F(Platform, OnlyAShareThatSucceededCounts) {
    Start();
    ChannelMgr::Instance().Share("CODE42", true);
    CallBack("shareSuccess", "false");
    Run("wait 0.1");
    EXPECT_EQ(TaskCount("Have_N_share"), 1);
    EXPECT_THAT(Display::Instance().ClipboardText(), testing::EndsWith("CODE42"));
}

TEST_F(Platform, APaidItemWaitsUntilItCanBeGrantedAndIsGrantedOnce) {
    // The test stops the server on purpose, and the errors this causes must not fail it.
    AllowErrors();
    Launch();
    std::vector<std::string> granted;
    Subscriber subscriber;
    subscriber.Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item,
                      [&](const S2C_consume_IAP_item& reply) {
                          // Marks a grant that arrives before the game has started, so comparing
                          // with plain "first" checks the moment as well as the product.
                          granted.push_back(reply.data->productId + (AppGlobal::IsGameStart ? "" : " too early"));
                      });
    Run("wait 0.02");
    // The purchase is added while the game is still loading, and its grant has to wait for the
    // start.
    Game().Sdk().AddPurchase("first");
    Run("until started\nwait 0.1");
    EXPECT_THAT(granted, ElementsAre("first"));

    Game().StopServer();
    Run("wait 1");
    // With the server down the item must stay ungranted yet not be lost: the list is unchanged
    // after a second and grows once the server is back.
    Game().Sdk().AddPurchase("second");
    Run("wait 1");
    EXPECT_THAT(granted, ElementsAre("first"));
    BringServerBack();
    EXPECT_THAT(granted, ElementsAre("first", "second"));
}

// The SDK consumes in the background, so it may report an order again before it has taken note of the first consume.
TEST_F(Platform, AnOrderReportedAgainIsNotGrantedAgain) {
    Start();
    int granted = 0;
    Subscriber subscriber;
    subscriber.Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item, [&] { ++granted; });
    const PurchasedItem paid{"iap_pack", "order-7"};
    // The same order twice in one batch gives one grant. The next batch repeats it beside order-8,
    // which has the same product, so the order id decides and the total is 2.
    VelmoraSDK::Instance().BatchConsumePurchase({paid, paid});
    Run("wait 0.1");
    VelmoraSDK::Instance().BatchConsumePurchase({paid, {"iap_pack", "order-8"}});
    Run("wait 0.1");
    EXPECT_EQ(granted, 2);
}

TEST_F(Platform, SpendingCoinsIsReportedAndEarningIsNot) {
    Start();
    // The one drop is from 500 to 300, reported as -200. The rise to 900 must add no second event.
    Run("set coin 500\nset coin 300\nset coin 900");
    const auto isSpend = HasSubstr("fb_mobile_spent_credits");
    EXPECT_THAT(log.lines, Contains(isSpend).Times(1));
    EXPECT_THAT(log.lines, Contains(testing::AllOf(isSpend, HasSubstr("valueToSum:-200"), HasSubstr("Coin_Null"))));
}

using CommonWindows = GameTest;

TEST_F(CommonWindows, TheStagesReachTheBarInOrderBeforeTheGameStarts) {
    Launch();
    std::vector<int> percents;
    Subscriber subscriber;
    // Listens from right after Launch, so that the first stage, 0, is heard too. ElementsAre then
    // fixes the order and also rules out a repeated or additional stage.
    subscriber.Listen(AppMsg::UI_SetLoadingUIProgress, [&](const Payload& p) { percents.push_back(p.Get<int>()); });
    Run("wait 0.3");
    Shot("LoadingUI");
    EXPECT_EQ(Text("LoadingUI/text_severStatus"), "TestServer");
    Run("until started");
    EXPECT_THAT(percents, ElementsAre(0, 20, 25, 30, 60, 70, 80, 100));
    EXPECT_FALSE(IsOpen("LoadingUI"));
}

TEST_F(CommonWindows, AToastDropsOthersWhileItShows) {
    Start();
    Run("send ui 10051 \"First\"\nsend ui 10051 \"Second\"\nwait 0.5");
    Shot("TipsUI");
    EXPECT_EQ(Text("TipsUI/com_tipContent/text_content"), "First");
    Run("until closed TipsUI");
}

TEST_F(CommonWindows, TheSpinnerTimesOutOnlyWhenItWasGivenATime) {
    Start();
    int timeOuts = 0;
    // A time of 0 means no limit: the spinner is still there after 7 seconds and has to be hidden
    // by hand.
    App::DisplayWaitTimeUI(0, [&] { ++timeOuts; });
    Run("wait 7");
    Shot("GameLoadingUI");
    EXPECT_TRUE(IsOpen("GameLoadingUI"));
    App::HideWaitUI();

    App::DisplayWaitTimeUI(1, [&] { ++timeOuts; });
    // The given time is not the whole delay. With 1 the callback comes between 5.4 and 5.7 seconds
    // after the call, and it closes the spinner.
    Run("wait 5.4");
    EXPECT_EQ(timeOuts, 0);
    Run("wait 0.3");
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(IsOpen("GameLoadingUI"));
}

TEST_F(CommonWindows, ARestartInPlaceStartsTheGameAgainWithItsSave) {
    Start();
    Run("set eggCount 7");
    App::Restart();
    // The short wait lets the restart begin, so that "until started" is not met by the session
    // that is just ending.
    Run("wait 0.1\nuntil started");
    EXPECT_EQ(Dump()["online"], true);
    EXPECT_EQ(Save()["eggCount"], 7);
}

}  // namespace
}  // namespace Testing
