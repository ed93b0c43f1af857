// Automatic reconnection, and the three windows that show the connection.
#include "net/Client.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/widgets/WidgetTesting.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using Reconnect = ScriptedClientTest;

TEST_F(Reconnect, AttemptsBackOffWhileAnotherConnectionIsStillUnderWay) {
    Launch();
    // This connection never completes, so every attempt counted below is made while it is pending.
    LoginCtrl::Instance().ConnectLogin();
    SetNetwork(true);
    std::vector<int> attempts;
    for (int second = 1; second <= 185; ++second) {
        // Clearing the log for each one-second frame ties an attempt to its second. The gaps
        // double, 2, 4, 8, 16 and 32, and then stay at 60.
        log.lines.clear();
        TestClock().Advance(1);
        FrameLoop::Step();
        if (std::ranges::count(log.lines, "[LoginCtrl]ConnectLogin")) attempts.push_back(second);
    }
    EXPECT_THAT(attempts, ElementsAre(1, 3, 7, 15, 31, 63, 123, 183));
}

TEST_F(Reconnect, FollowsTheNetworkDownAndUpButKeepsALoginThatStillHolds) {
    Launch();
    LogIn();
    StartGame();
    const auto& icon = At<Image>(Window("WaterMaskUI"), "img_wifi");
    EXPECT_EQ(At<TextField>(Window("WaterMaskUI"), "text_code").Text(), "TestServer_AB12");
    // A report that the network is up must not replace a connection that is still logged in.
    SetNetwork(true);
    EXPECT_TRUE(IsOnline());
    EXPECT_EQ(icon.Tint(), (Color{0, 1, 0, 1}));

    // Without a network no attempt is made, however long it lasts; the count of sockets stays at
    // one for 30 seconds. Once it is back, an attempt follows within 1.1 seconds and the icon
    // turns yellow.
    SetNetwork(false);
    RunSeconds(30);
    EXPECT_THAT(sockets, SizeIs(1));
    EXPECT_TRUE(IsOpen("ReconnectUI"));
    EXPECT_EQ(icon.Tint(), (Color{1, 0, 0, 1}));

    SetNetwork(true);
    RunSeconds(1.1);
    ASSERT_THAT(sockets, SizeIs(2));
    EXPECT_EQ(icon.Tint(), (Color{1, 0.92f, 0.016f, 1}));
}

TEST_F(Reconnect, WaitsInTheBackgroundAndConnectsOnReturning) {
    Launch();
    App::SetLoadingUI(ProgressState::ConnectLogin);
    LogIn();
    FrameLoop::SetPaused(true);
    // The connection is lost while the game is paused, so the attempt is put off: none in five
    // seconds, then one soon after the return.
    LoseConnection();
    RunSeconds(5);
    EXPECT_THAT(sockets, SizeIs(1));
    FrameLoop::SetPaused(false);
    RunSeconds(1.1);
    EXPECT_THAT(sockets, SizeIs(2));
}

TEST_F(Reconnect, ASlowConnectOpensTheWindowWhichLaterOffersHelp) {
    Launch();
    LoginCtrl::Instance().ConnectLogin();
    // The pending connect shows no window at 9.9 seconds. At 14.8 the window is open but without
    // its help button, which is there at 15.3.
    RunSeconds(9.9);
    EXPECT_FALSE(IsOpen("ReconnectUI"));
    RunSeconds(4.9);
    const Widget& help = At(Window("ReconnectUI"), "com_btnStatus/btn_help");
    EXPECT_FALSE(help.IsOnStage());

    RunSeconds(0.5);
    Tap(help);
    EXPECT_EQ(std::get<std::string>(channel->lastCalls.at("feedback").at(0)),
              "Error: Network error: Status :Connecting, GameSence Shown: True");
}

TEST_F(Reconnect, RetryDoesNothingWhereALoginCannotHelp) {
    Launch();
    Send(UICtrlMsg::ReconnectUI_Open);
    // In this state the retry button must not open a connection.
    Net().SetState(WSNetState::ConfigParseError);
    Tap(At(Window("ReconnectUI"), "com_btnStatus/btn_retry"));
    EXPECT_THAT(sockets, SizeIs(0));
}

TEST_F(Reconnect, TheWindowStaysAwayWhileAnOfflineStartIsPossibleUnlessAWindowNeedsTheServer) {
    Launch();
    LogIn();
    Quit();
    Launch();
    ASSERT_TRUE(WeakNetworkCtrl::Instance().IsCanOfflineMode());
    Send(UICtrlMsg::ReconnectUI_Open);
    EXPECT_FALSE(IsOpen("ReconnectUI"));

    // A caller that needs the server overrides the offline option, and the window refused a moment
    // ago opens without being asked for again.
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    EXPECT_TRUE(IsOpen("ReconnectUI"));
    EXPECT_THAT(sockets, SizeIs(1));
}

TEST_F(Reconnect, ThePlayersTickedAnswerStandsInForTheQuestionFromThenOn) {
    struct Case {
        const char* button;
        // Both flags describe what follows the ticked answer: whether the question opens the next
        // time, and whether a connection starts, now and then.
        bool asksAgain;
        bool connects;
    };
    for (const Case& answer : {Case{"btn_connect", false, true}, Case{"btn_nonReconnection", false, false},
                               Case{"btn_close", true, false}}) {
        SCOPED_TRACE(answer.button);
        Launch();
        // Asking this while offline has a side effect: it opens the question, or acts on an answer
        // that was ticked earlier.
        EXPECT_TRUE(WeakNetworkCtrl::Instance().IsOffline());
        Tap(At(Window("NetworkErrorUI"), "btn_gou"));
        Tap(At(Window("NetworkErrorUI"), answer.button));
        EXPECT_EQ(Net().isConnecting, answer.connects);
        // Ends the attempt that btn_connect started, so that the second call finds the game
        // offline again. Closing the window is no answer, so with btn_close the tick is not
        // remembered.
        Net().Close();

        EXPECT_TRUE(WeakNetworkCtrl::Instance().IsOffline());
        EXPECT_EQ(IsOpen("NetworkErrorUI"), answer.asksAgain);
        EXPECT_EQ(Net().isConnecting, answer.connects);
        Quit();
    }
}

TEST_F(Reconnect, TheOverlaysIconTakesTheColourOfEachConnectionState) {
    constexpr Color kRed{1, 0, 0, 1}, kYellow{1, 0.92f, 0.016f, 1}, kGreen{0, 1, 0, 1};
    Launch();
    LogIn();
    StartGame();
    const auto icon = [] { return At<Image>(Window("WaterMaskUI"), "img_wifi").Tint(); };
    EXPECT_EQ(icon(), kGreen);
    EXPECT_EQ(At<TextField>(Window("WaterMaskUI"), "text_code").Text(), "TestServer_" + LoginData().invite_code);

    LoseConnection();
    EXPECT_EQ(icon(), kRed);
    ASSERT_TRUE(LoginCtrl::Instance().ConnectLogin());
    EXPECT_EQ(icon(), kYellow);
    // Plays the socket's opening without a reply: the state moves on to Logining, and the icon
    // stays yellow until the login is answered.
    Socket().opened(Socket());
    EXPECT_EQ(Net().State(), WSNetState::Logining);
    EXPECT_EQ(icon(), kYellow);
    Receive(LoginReply());
    EXPECT_EQ(icon(), kGreen);

    // Opening and closing within the same frame must end closed.
    Send(UICtrlMsg::WaterMaskUI_Open);
    Send(UICtrlMsg::WaterMaskUI_Close);
    RunFrames();
    EXPECT_FALSE(IsOpen("WaterMaskUI"));
}

}  // namespace
}  // namespace Testing
