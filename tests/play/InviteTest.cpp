#include "game/economy/CommonGlobal.h"
#include "game/engagement/invite/InvitedWakeUpGlobal.h"
#include "game/rewards/paypal_trial/PayPalTrialUI.h"
#include "game/rewards/special_coin/PPRedeem.h"
#include "game/startup/Pictures.h"
#include "net/WSNetMgr.h"
#include "play/Payouts.h"
#include "runtime/render/Texture.h"
#include "runtime/widgets/Packages.h"
#include "runtime/widgets/Pieces.h"
#include "server/Connection.h"
#include "support/Relay.h"
#include "support/WebServer.h"

namespace Testing {
namespace {

using namespace ProjectApp;

const std::string& kWindow = kInviteWindow;

TEST(Invitations, TwoPlayersEnterEachOthersCodeUpToARedeemedRung) {
    ServerProcess server(Folder("server"), PinnedRewards());
    GameProcess ann(server.ClientArguments() + Arguments{"--data", Folder("ann")});
    GameProcess bob(server.ClientArguments() + Arguments{"--data", Folder("bob"), "--seed", "2"});
    for (Player* game : {&ann, &bob}) {
        game->ReachMainScreen();
        game->Run("send ui 42500\nwait 0.5");
    }
    ann.Shot("NewInviteUI_notInvited");
    EnterCode(bob, ann.Text(kWindow + "text_code"));
    bob.Run("until open NewInviteRewardUI\nwait 1");
    // Paid already, and kept out of the bar's figure until it flies in.
    EXPECT_THAT(bob.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr("0.00"));
    EnterCode(ann, bob.Text(kWindow + "text_code"));
    ann.Run("until open NewInviteRewardUI\nwait 0.5");
    ann.Shot("NewInviteRewardUI");
    ann.Run("tap NewInviteRewardUI/com_c1/btn_claim\nsend ui 42602\nwait 2.5");
    EXPECT_THAT(ann.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr("2.00"));
    EXPECT_EQ(ann.Text(kWindow + "list_rewards/1/pb_progress/text_progress"), "1/3");

    ann.Run("tap " + kWindow + "list_rewards/0/btn_redeem");
    FillInAndSignIn(ann, "NewInviteEmailUI");
    ann.Run("tap NewInviteEmailUI/btn_redeem\nwait 0.5\ntap NewInviteEmailUI/btn_close\nwait 0.5");
    ann.Shot("NewInviteUI_Invited");
    EXPECT_EQ(ann.Text(kWindow + "list_rewards/0/pb_progress/text_progress"), "0/3");
    EXPECT_EQ(ann.Text(kWindow + "list_rewards/1/btn_redeem/text_redeem"), "Redeemed");
    EXPECT_THAT(ann.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr("0.00"));
    EXPECT_EQ(ann.Dump()["errors"], 0);
}

// A sign-up pushes the count of friends, and not their list: the windows that show friends still show the new one.
TEST(Invitations, AFriendWhoSignsUpShowsInTheOpenWindows) {
    const std::filesystem::path data = Folder("server");
    ServerProcess server(data, PinnedRewards());
    GameProcess ann(server.ClientArguments() + Arguments{"--data", Folder("ann")});
    ann.ReachMainScreen();
    ann.Run("send ui 42500\nwait 0.5\nsend ui 10031\nwait 0.5");
    EXPECT_EQ(ann.Text("WakeUpUI/text_allFriends"), "0");

    Runtime::Network::SetCaFile(data / "server.crt");
    Server::Connection bob(server.ClientArguments().at(1), std::nullopt);
    bob.LogIn("bob");
    ASSERT_EQ(bob.Ask("set_personal", {{"nick", "Bob"}})["err"], "");
    ASSERT_EQ(bob.Ask("invited", {{"code", ann.Text(kWindow + "text_code")}})["err"], "");
    ann.Run("wait 1");
    ann.Shot("WakeUpUI_newFriend");
    EXPECT_EQ(ann.Text("WakeUpUI/text_allFriends"), "1");
    EXPECT_EQ(ann.Text("WakeUpUI/list_friendList/0/text_playerName"), "Bob");
    ann.Run("tap WakeUpUI/btn_close\nwait 0.5");
    ann.Shot("NewInviteUI_newFriend");
    EXPECT_EQ(ann.Text(kWindow + "text_number"), "1");
    EXPECT_EQ(ann.Dump()["errors"], 0);
}

// The reward is asked for as the code is accepted, so a quit before Claim keeps it, and a restart does not pay it
// again.
TEST(Invitations, AFriendsCodeAcceptedJustBeforeAQuitPaysItsRewardOnce) {
    ServerProcess server(Folder("server"), PinnedRewards());
    GameProcess ann(server.ClientArguments() + Arguments{"--data", Folder("ann")});
    ann.ReachMainScreen();
    ann.Run("send ui 42500\nwait 0.5");
    const Arguments bobs = server.ClientArguments() + Arguments{"--data", Folder("bob"), "--seed", "2"};
    {
        GameProcess bob(bobs);
        bob.ReachMainScreen();
        bob.Run("send ui 42500\nwait 0.5");
        EnterCode(bob, ann.Text(kWindow + "text_code"));
        bob.Run("until open NewInviteRewardUI");
        EXPECT_EQ(bob.Stop(), 0);  // The end of its script quits it.
    }
    GameProcess bob(bobs);
    bob.ReachMainScreen();
    bob.Run("wait 1\nsend ui 42500\nwait 0.5");
    EXPECT_FALSE(bob.IsOpen("NewInviteRewardUI"));
    EXPECT_EQ(bob.Text(kWindow + "text_inputInviteCode"), "(not shown)");
    EXPECT_THAT(bob.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr("2.00"));
    EXPECT_EQ(bob.Dump()["errors"], 0);
}

// A payout whose answer never arrives stays noted, and the next login asks the server's history whether it was paid.
TEST(Invitations, ARungWhoseAnswerIsLostIsSettledFromTheHistoryAtTheNextLogin) {
    ServerProcess server(Folder("server"), PinnedRewards());
    const Arguments anns = server.ClientArguments() + Arguments{"--data", Folder("ann")};
    {
        GameProcess ann(anns);
        GameProcess bob(server.ClientArguments() + Arguments{"--data", Folder("bob"), "--seed", "2"});
        for (Player* game : {&ann, &bob}) {
            game->ReachMainScreen();
            game->Run("send ui 42500\nwait 0.5");
        }
        EnterCode(bob, ann.Text(kWindow + "text_code"));
        EnterCode(ann, bob.Text(kWindow + "text_code"));
        ann.Run("until open NewInviteRewardUI\nwait 0.5\ntap NewInviteRewardUI/com_c1/btn_claim\nwait 2.5");
        ann.Run("tap " + kWindow + "list_rewards/0/btn_redeem");
        FillInAndSignIn(ann, "NewInviteEmailUI");
        ann.Run("tap NewInviteEmailUI/btn_redeem");            // It goes out, and no frame follows to hear the answer.
        std::this_thread::sleep_for(std::chrono::seconds(1));  // For the server to pay it.
        EXPECT_EQ(ann.Stop(SIGKILL), 128 + SIGKILL);
    }
    GameProcess ann(anns);
    ann.ReachMainScreen();
    ann.Run("wait 1\nsend ui 42500\nwait 0.5");
    EXPECT_EQ(ann.Text(kWindow + "list_rewards/1/btn_redeem/text_redeem"), "Redeemed");
    EXPECT_EQ(ann.Text(kWindow + "list_rewards/0/pb_progress/text_progress"), "0/3");
    EXPECT_THAT(ann.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr("0.00"));
    EXPECT_EQ(ann.Save()["redemptionsOut"], Json::array());
}

// A reward that the start-up login offers opens before the main screen does; it must still come up above the main
// screen and its bars and be claimed there as in play, whether the game quit or was killed after the code was lost.
TEST(Invitations, ARewardThatTheStartUpLoginOffersIsClaimedAboveTheMainScreen) {
    const Runtime::CipherKey key = Relay::ShareKey();
    ServerProcess server(Folder("server"), PinnedRewards() + Arguments{"--plain"});
    GameProcess bob(server.ClientArguments() + Arguments{"--data", Folder("bob"), "--seed", "2"});
    bob.ReachMainScreen();
    bob.Run("send ui 42500\nwait 0.5");
    const std::string code = bob.Text(kWindow + "text_code");

    Relay relay(server.Address(), key);
    std::atomic<bool> dropsCode = false;
    relay.SetRule([&](const RelayMessage& message) {
        return message.type == "C2S_invited" && dropsCode.exchange(false) ? Verdict::Drop : Verdict::Forward;
    });
    for (const auto& [stop, exitCode, name] : {std::tuple{0, 0, "quit"}, {SIGKILL, 128 + SIGKILL, "killed"}}) {
        SCOPED_TRACE(name);
        const Arguments anns = relay.ClientArguments() + Arguments{"--data", Folder(std::string("ann_") + name)};
        {
            GameProcess ann(anns);
            ann.ReachMainScreen();
            ann.Run("send ui 42500\nwait 0.5");
            dropsCode = true;
            EnterCode(ann, code);
            ann.Run("wait 0.5");  // Well before a request without an answer would be sent again.
            ASSERT_FALSE(dropsCode);
            EXPECT_EQ(ann.Stop(stop), exitCode);
        }
        GameProcess ann(anns);
        ann.Run("until open NewInviteRewardUI\nuntil started\nwait 1");
        ann.Shot(std::string("NewInviteRewardUI_atStart_") + name);
        // Bottom first: the screen, then the popup on the same layer, as when it opens in play.
        const Json windows = ann.Dump()["windows"];
        ASSERT_GE(windows.size(), 2u);
        EXPECT_EQ(windows[0], "MainUI") << windows;
        EXPECT_EQ(windows[1], "NewInviteRewardUI") << windows;
        ann.Run("tap NewInviteRewardUI/com_c1/btn_claim\nwait 2.5");
        ann.Shot(std::string("NewInviteRewardUI_claimedAtStart_") + name);
        EXPECT_FALSE(ann.IsOpen("NewInviteRewardUI"));
        EXPECT_THAT(ann.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), testing::HasSubstr("2.00"));
        const Json dump = ann.Dump();
        EXPECT_EQ(dump["save"]["acc_credit"], 200);
        EXPECT_EQ(dump["save"]["moneyOut"], Json::array());
        EXPECT_EQ(dump["errors"], 0);
    }
}

class Invites : public GameTest {
protected:
    // The code of a second account, which registers right after the player.
    std::string FriendsCode() {
        Game().TestServer().PatchAccount("friend", "{}");
        return std::to_string(std::stoi(InvitedWakeUpGlobal::Instance().InvitedCode()) + 1);
    }
};

TEST_F(Invites, ALostConnectionEndsTheWaitAndOnlyAnAnswerToTheCodeOffersTheReward) {
    AllowErrors();
    Start();
    Run("send ui 42500\nwait 0.5\ntap " + kWindow + "btn_get\nwait 0.1");
    EXPECT_TRUE(Shows("Please input currect code"));
    Run(Format("tap {0}text_inputInviteCode\ntype {1}", kWindow, FriendsCode()));
    Game().StopServer();
    Run("tap " + kWindow + "btn_get\nwait 1");
    EXPECT_FALSE(IsOpen("GameLoadingUI"));

    // An acceptance that answers no request of ours, as a copy of an answer would, offers nothing.
    WSNetMgr::Instance().ClientSimulationSendServerMsg(S2C_invited());
    Run("wait 1");
    EXPECT_FALSE(IsOpen("NewInviteRewardUI"));
    BringServerBack();
    Run("tap " + kWindow + "btn_get\nuntil open NewInviteRewardUI\nwait 0.5\ntap NewInviteRewardUI/com_c1/btn_claim");
    Run("wait 0.5");
    EXPECT_FALSE(IsOpen("NewInviteRewardUI"));
    EXPECT_EQ(Account()["SPEC_COIN"]["PP"], 2);
}

TEST_F(Invites, TheOlderWindowsStayOffUnlessPinned) {
    Start();
    Run("send ui 10015\nsend ui 10017\nsend ctrl 195004");
    EXPECT_FALSE(IsOpen("InviteUI"));
    EXPECT_FALSE(IsOpen("ReferralCodeUI"));
}

TEST_F(Invites, TheOlderWindowTakesACodeAndAnnouncesItsDiamonds) {
    Start({"--switch", "InviteUI=on"});
    Run("wait 0.5\nsend ui 10015\nwait 0.2");
    Shot("InviteUI_giftOn");
    Run("tap InviteUI/btn_beinvited\nwait 0.5\ntap ReferralCodeUI/btn_inviteGo\nwait 0.1");
    Shot("ReferralCodeUI_haveErr");
    EXPECT_NE(Text("ReferralCodeUI/text_err"), "(not shown)");

    Run("tap ReferralCodeUI/textp_InputCode\ntype " + FriendsCode() + "\ntap ReferralCodeUI/btn_inviteGo");
    Run("until open CommonCongratulationUI\nwait 0.6\ntap CommonCongratulationUI/btn_get\nuntil closed ReferralCodeUI");
    EXPECT_EQ(Account()["credit"], InvitedWakeUpGlobal::Instance().BeInviteReward());
    Run("wait 0.5\ntap InviteUI/btn_wakeUp\nwait 0.2");
    Shot("WakeUpUI_noFriends");
    Run("tap WakeUpUI/btn_invited\nuntil open InviteUI");
}

TEST_F(Invites, AVideoWakesFriendsAndCollectsTheirCommission) {
    Start();
    PatchAccount(Json::parse(R"({"invite": {"count": 2}, "rank_commision": [
        {"uid": "a", "nick": "[color=#ff0000]Ann", "commission": 400, "pending_commission": {"x": 20, "y": 30}},
        {"uid": "b", "nick": "Bob", "commission": 0}]})"));
    C2S_info({"invite_wakeup"}).Send();
    Run("send ui 10031\nwait 0.3");
    Shot("WakeUpUI_haveFriends");
    EXPECT_EQ(Text("WakeUpUI/list_friendList/0/text_playerName"), "[color=#ff0000]Ann");
    EXPECT_EQ(Text("WakeUpUI/list_friendList/0/text_pending"), "50");
    EXPECT_EQ(Text("WakeUpUI/text_activedNumber"), "2");

    Run("tap WakeUpUI/btn_free\nuntil open CommonCongratulationUI\nwait 0.6");
    EXPECT_TRUE(Shows("You've got 50 Diamonds"));
    Run("tap CommonCongratulationUI/btn_get\nuntil closed CommonCongratulationUI\nwait 0.5");
    EXPECT_EQ(Account()["credit"], 50);
    EXPECT_EQ(Text("WakeUpUI/text_receivedReward"), "450");
    EXPECT_EQ(Text("WakeUpUI/text_activedNumber"), "0");

    Run("tap WakeUpUI/btn_needHelp\nwait 0.2");
    Shot("WakeUpRuleUI");
    Run("tap 20 1200\nuntil closed WakeUpRuleUI");
}

TEST_F(Invites, AHeadThatArrivesAfterItsCellWasReusedIsNotShownThere) {
    Start();
    Network::SetLockstep(false);
    WebServer web;
    const CommonGlobal& global = CommonGlobal::Instance();
    const auto reused = MakeWidget<Loader>(), kept = MakeWidget<Loader>();
    global.GetPlayerHead(*reused, web.Url("/ann.png"));
    global.GetPlayerHead(*kept, web.Url("/ann.png"));
    global.GetPlayerHead(*reused, "");

    web.Serve(200, Bitmap(2, 2).EncodePng());
    EXPECT_TRUE(kept->GetTexture());
    EXPECT_EQ(reused->Source(), global.GetDefaultHead());

    global.GetPlayerHead(*reused, web.Url("/ann.png"));
    EXPECT_EQ(reused->GetTexture(), kept->GetTexture());
}

TEST_F(Invites, APictureThatFailsIsAskedForAfreshAndOnlyAGoodOneIsKept) {
    Start();
    Network::SetLockstep(false);
    WebServer web;
    DownloadUtil& pictures = DownloadUtil::Instance();
    const std::string url = web.Url("/eve.png");
    std::vector<SpritePtr> shown;
    const auto show = [&](const SpritePtr& sprite) { shown.push_back(sprite); };
    for (const auto& [code, body] : {std::pair{404, std::string()}, {200, std::string("not a picture")}}) {
        pictures.DownloadImage(url, show);
        pictures.DownloadImage(url, show);
        web.Serve(code, body);  // A waiter left behind would take the next request in, and nothing would be asked.
    }
    EXPECT_TRUE(shown.empty());

    pictures.DownloadImage(url, show);
    pictures.DownloadImage(url, show);
    web.Serve(200, Bitmap(2, 2).EncodePng());
    pictures.DownloadImage(url, show);  // From the cache, at once.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0] && shown[1] == shown[0] && shown[2] == shown[0]);
}

// The friend rows that show a placeholder of their own, or download without keeping the picture.
TEST_F(Invites, AFriendRowReusedWhileAPictureDownloadsShowsOnlyItsNewFriend) {
    Start();
    Network::SetLockstep(false);
    WebServer web;
    for (const char* package : {"UI/CS613_pp_redeem", "UI/CS610_paypalTrial"}) ASSERT_TRUE(Packages::Add(package));

    using Slot = UI::CS613_pp_redeem::com_player;
    const auto slotCell = Packages::Create(Slot::kPackage, Slot::kComponent);
    const auto slot = MakeInitialised<PPFriendItem>(slotCell.get());
    slot->SetData({.uid = "1", .nick = "Ann", .icon = web.Url("/ann.png")});
    slot->SetData({.uid = "2", .nick = "Bob"});
    web.Serve(200, Bitmap(2, 2).EncodePng());
    EXPECT_EQ(slot->ui->icon->Source(), Packages::ItemUrl(Slot::kPackage, "icon_friendnumber"));
    slot->SetData({.uid = "1", .nick = "Ann", .icon = web.Url("/ann.png")});
    EXPECT_TRUE(slot->ui->icon->GetTexture() && slot->ui->icon->Source().empty()) << "It was kept";

    using Row = UI::CS610_paypalTrial::com_friendItem;
    const auto rowCell = Packages::Create(Row::kPackage, Row::kComponent);
    const auto row = MakeInitialised<PayPalTrialFriendItemGCtrl>(rowCell.get());
    row->SetData({.uid = "1", .headUrl = web.Url("/cyd.png"), .userName = "Cyd"});
    row->SetData({.uid = "2", .userName = "Dan"});
    web.Serve(200, Bitmap(2, 2).EncodePng());
    EXPECT_EQ(row->ui->gld_usericon->Source(), CommonGlobal::Instance().GetDefaultHead());
    row->SetData({.uid = "1", .headUrl = web.Url("/cyd.png"), .userName = "Cyd"});
    web.Serve(200, Bitmap(2, 2).EncodePng());  // Downloaded again: this row keeps no picture.
    EXPECT_TRUE(row->ui->gld_usericon->GetTexture() && row->ui->gld_usericon->Source().empty());
}

}  // namespace
}  // namespace Testing
