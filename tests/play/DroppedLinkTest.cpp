// Payouts and redemptions whose messages the network drops, holds or cuts: each is paid exactly once.
#include <set>

#include "framework/core/messages/UICtrlMsg.h"
#include "play/Payouts.h"
#include "server/Frames.h"
#include "support/Relay.h"

namespace Testing {
namespace {

using namespace std::chrono_literals;
using ProjectApp::UICtrlMsg;

const std::string kPayPalBalance = "TopInfoUI/com_top/btn_paypal/text_diamond";
const std::string kLadder = kInviteWindow + "list_rewards/";

// One server, and a relay in front of it for the player whose link fails.
class DroppedLink : public testing::Test {
protected:
    Arguments Direct(const std::string& name, int seed) {
        return server.ClientArguments() + Arguments{"--data", Folder(name), "--seed", std::to_string(seed)};
    }
    Arguments Relayed(const std::string& name, int seed = 1) {
        return relay.ClientArguments() + Arguments{"--data", Folder(name), "--seed", std::to_string(seed)};
    }
    // What happens to the first message of that type that the game sends from now on; the others pass.
    void OnNext(const std::string& type, Verdict verdict) {
        auto isDone = std::make_shared<bool>(false);
        relay.SetRule([=](const RelayMessage& message) {
            if (!message.fromClient || message.type != type || *isDone) return Verdict::Forward;
            *isDone = true;
            return verdict;
        });
        Expect(type);
        NoteLogins();
    }
    // From here on, UntilLoggedInAgain waits for a login after this.
    void NoteLogins() { logins_ = relay.Seen("S2C_reg_login", false); }
    void Cut() {
        NoteLogins();
        relay.Cut();
    }
    // The game plays only while it runs commands, and finds a lost line again by itself within about 20 s; after a few
    // failures it waits for the player to try again.
    void UntilLoggedInAgain(Player& game) {
        const auto isBack = [&] {
            return relay.Seen("S2C_reg_login", false) > logins_ && game.Dump()["online"] == true;
        };
        for (int second = 0; second < 90 && !isBack(); ++second) {
            game.Run("wait 1");
            if (second % 10 == 9 && game.IsOpen("ReconnectUI")) game.Run("tap ReconnectUI/com_btnStatus/btn_retry");
        }
        ASSERT_TRUE(isBack());
    }
    // The next message of that type that the game sends, for WaitForIt.
    void Expect(const std::string& type) { waitedFor_ = {type, relay.Seen(type, true) + 1}; }
    // The game plays only while it runs commands.
    void WaitForIt(Player& game) {
        for (int step = 0; step < 60 && relay.Seen(waitedFor_.first, true) < waitedFor_.second; ++step) {
            game.Run("wait 0.5");
        }
        ASSERT_GE(relay.Seen(waitedFor_.first, true), waitedFor_.second) << waitedFor_.first << " never came";
    }

    const Runtime::CipherKey key = Relay::ShareKey();  // Before either program starts.
    ServerProcess server{Folder("server"), PinnedRewards() + Arguments{"--plain"}};
    Relay relay{server.Address(), key};

private:
    std::pair<std::string, int> waitedFor_;
    int logins_ = 0;
};

// The simulated clock runs ahead once the socket has any answer; the relay makes the others come a little later.
void UntilAnswered(Player& game) {
    for (int step = 0; step < 100 && !game.Save()["moneyOut"].empty(); ++step) {
        std::this_thread::sleep_for(100ms);
        game.Run("wait 0.1");
    }
    ASSERT_TRUE(game.Save()["moneyOut"].empty()) << "still out: " << game.Save()["moneyOut"];
}

void ClaimPayPal(Player& game, double dollars) {
    game.Run(Runtime::Format("send ui {0} {{\"value\": {1}, \"setting\": \"adPayple\"}}\nwait 0.6",
                             UICtrlMsg::GetRewardUI_Open, dollars));
    game.Run("tap GetRewardUI/com_c1/btn_claim");
    UntilAnswered(game);
    game.Run("until closed GetRewardUI\nwait 2.5");
}

// A claim of $1.20 whose request goes again on the same connection, which waits in real time; paid once it closes.
void ClaimOnALiveLink(Player& game) {
    game.Run(Runtime::Format("send ui {0} {{\"value\": 1.2, \"setting\": \"adPayple\"}}\nwait 0.6",
                             UICtrlMsg::GetRewardUI_Open));
    game.Run("tap GetRewardUI/com_c1/btn_claim");
    for (int step = 0; step < 60 && game.IsOpen("GetRewardUI"); ++step) {
        std::this_thread::sleep_for(250ms);
        game.Run("wait 0.25");
    }
    EXPECT_FALSE(game.IsOpen("GetRewardUI")) << "the popup is stuck";
    game.Run("wait 3");
    EXPECT_THAT(game.Text(kPayPalBalance), testing::HasSubstr("1.20"));
    EXPECT_TRUE(game.Save()["moneyOut"].empty());
}

// Ann and Bob enter each other's codes, so that Ann has one friend for the $2 rung, and her $2.00 reward.
void BefriendAndReward(Player& ann, Player& bob) {
    for (Player* game : {&ann, &bob}) {
        game->ReachMainScreen();
        game->Run(Runtime::Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    }
    EnterCode(bob, ann.Text(kInviteWindow + "text_code"));
    EnterCode(ann, bob.Text(kInviteWindow + "text_code"));
    for (Player* game : {&ann, &bob}) {
        UntilAnswered(*game);
        game->Run("until open NewInviteRewardUI\nwait 0.5\ntap NewInviteRewardUI/com_c1/btn_claim\nwait 2.5");
    }
}

void AskForTheFirstRung(Player& ann) {
    ann.Run("tap " + kLadder + "0/btn_redeem");
    FillInAndSignIn(ann, "NewInviteEmailUI");
}

// The rows of the redemption history, as its window shows them over the market.
int HistoryRows(Player& game) {
    game.Run(Runtime::Format("send ui {0}\nwait 0.5\nsend ui {1}\nwait 1", UICtrlMsg::NewInviteUI_Close,
                             UICtrlMsg::ActivityCardRecordUI_Open));
    int rows = 0;
    const Json texts = game.Dump()["texts"];
    for (const auto& [path, text] : texts.items()) {
        rows += path.starts_with("ActivityCardRecordUI/list_giftWalletList/") && path.ends_with("/text_gift");
    }
    game.Run(Runtime::Format("send ui {0}\nwait 0.5", UICtrlMsg::ActivityCardRecordUI_Close));
    return rows;
}

// The claim is paid as its popup opens; the relay cuts the line instead of passing that request on. Either the game
// finds the line again, or it quits before that and is started again.
TEST_F(DroppedLink, APayPalClaimAskedIntoADyingConnectionIsPaidOnce) {
    for (const bool quitsFirst : {false, true}) {
        SCOPED_TRACE(quitsFirst ? "quit while offline" : "reconnected");
        const Arguments anns = Relayed(quitsFirst ? "quits" : "stays");
        {
            GameProcess ann(anns);
            ann.ReachMainScreen();
            OnNext("C2S_update_spec_coin", Verdict::CutBefore);
            ann.Run(Runtime::Format("send ui {0} {{\"value\": 1.2, \"setting\": \"adPayple\"}}\nwait 0.6",
                                    UICtrlMsg::GetRewardUI_Open));
            WaitForIt(ann);
            if (!quitsFirst) {
                UntilLoggedInAgain(ann);
                ann.Run("tap GetRewardUI/com_c1/btn_claim\nuntil closed GetRewardUI\nwait 3");
                EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("1.20"));
            }
            ann.Write("quit\n");
            EXPECT_EQ(ann.Stop(), 0);
        }
        GameProcess ann(anns);
        ann.ReachMainScreen();
        ann.Run("wait 3");
        EXPECT_EQ(ann.Dump()["online"], true);
        EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("1.20"));
        EXPECT_FALSE(ann.IsOpen("GetRewardUI"));
        EXPECT_TRUE(ann.Save()["moneyOut"].empty());
    }
}

// The relay loses the claim's request, or its answer, while the link stays up: the claim goes again on that connection
// and is paid once, without a login or a restart.
TEST_F(DroppedLink, AClaimWhoseRequestOrAnswerIsLostOnALiveLinkIsPaidOnce) {
    for (const bool fromClient : {true, false}) {
        SCOPED_TRACE(fromClient ? "request lost" : "answer lost");
        GameProcess ann(Relayed(fromClient ? "request" : "answer"));
        ann.ReachMainScreen();
        const int connections = relay.Connections();
        auto isLost = std::make_shared<std::atomic<bool>>(false);
        relay.SetRule([=](const RelayMessage& message) {
            const bool isIt = message.fromClient == fromClient && message.type.ends_with("_update_spec_coin");
            return isIt && !isLost->exchange(true) ? Verdict::Drop : Verdict::Forward;
        });
        ASSERT_NO_FATAL_FAILURE(ClaimOnALiveLink(ann));
        EXPECT_TRUE(*isLost);
        EXPECT_EQ(relay.Connections(), connections) << "the link was not kept";
        ann.Write("quit\n");
        EXPECT_EQ(ann.Stop(), 0);
        GameProcess again(Relayed(fromClient ? "request" : "answer"));
        again.ReachMainScreen();
        again.Run("wait 3");
        EXPECT_THAT(again.Text(kPayPalBalance), testing::HasSubstr("1.20")) << "paid twice or not at all";
        again.Write("quit\n");
        EXPECT_EQ(again.Stop(), 0);
    }
}

// The server answers a claim as one whose id it keeps for a request of another kind (the relay loses the claim and
// gives that answer in its place): the claim goes again under a new id, its popup follows it, and it is paid once.
TEST_F(DroppedLink, AClaimWhoseIdTheServerKeepsForAnotherRequestGoesAgainUnderANewOne) {
    const Arguments anns = Relayed("ann");
    {
        GameProcess ann(anns);
        ann.ReachMainScreen();
        struct Taken {
            std::mutex mutex;
            std::string id;  // The claim's first id, which the relay lost.
            bool isAnswered = false;
            std::set<std::string> sent;
        };
        auto taken = std::make_shared<Taken>();
        relay.SetRule([=](const RelayMessage& message) {
            if (!message.fromClient || message.type != "C2S_update_spec_coin") return Verdict::Forward;
            const std::lock_guard lock(taken->mutex);
            taken->sent.insert(message.message["data"]["request_id"].get<std::string>());
            if (!taken->id.empty()) return Verdict::Forward;
            taken->id = message.message["data"]["request_id"];
            return Verdict::Drop;
        });
        relay.SetRewrite([=, this](const RelayMessage& message) {
            std::vector<std::string> payloads{message.payload};
            const std::lock_guard lock(taken->mutex);
            if (taken->id.empty() || taken->isAnswered) return payloads;
            taken->isAnswered = true;
            const nlohmann::json refusal = {{"type", "S2C_update_spec_coin"},
                                            {"err", "Bad request: request_id belongs to another request"},
                                            {"data", {{"request_id", taken->id}}}};
            payloads.push_back(Server::EncodeFrame(refusal.dump(), key));
            return payloads;
        });
        ASSERT_NO_FATAL_FAILURE(ClaimOnALiveLink(ann));
        {
            const std::lock_guard lock(taken->mutex);
            EXPECT_TRUE(taken->isAnswered);
            EXPECT_EQ(taken->sent.size(), 2u) << "not sent again under a new id";
        }
        ann.Write("quit\n");
        EXPECT_EQ(ann.Stop(), 0);
    }
    relay.SetRewrite({});
    GameProcess ann(anns);
    ann.ReachMainScreen();
    ann.Run("wait 3");
    EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("1.20")) << "paid twice or not at all";
}

// A Google Play claim is saved, and the server credits the card from the save that the game uploads. The relay cuts the
// line instead of passing the first upload that holds it on.
TEST_F(DroppedLink, AGooglePlayClaimWhoseUploadDiesIsCreditedOnce) {
    const Arguments anns = Relayed("ann");
    {
        GameProcess ann(anns);
        ann.ReachMainScreen();
        auto isCut = std::make_shared<std::atomic<bool>>(false);
        NoteLogins();
        relay.SetRule([=](const RelayMessage& message) {
            const bool holdsIt =
                message.fromClient && message.type == "C2S_preferences" && message.message["data"].contains("gpCash");
            return holdsIt && !isCut->exchange(true) ? Verdict::CutBefore : Verdict::Forward;
        });
        ann.Run(Runtime::Format("send ui {0} {{\"value\": 0.3}}\nwait 0.6\ntap GetRewardUI/com_c1/btn_claim\nwait 3",
                                UICtrlMsg::GetRewardUI_Open));
        for (int step = 0; step < 50 && !*isCut; ++step) std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(*isCut);
        UntilLoggedInAgain(ann);
        ann.Run("wait 12");  // Past the next upload.
        ann.Write("quit\n");
        EXPECT_EQ(ann.Stop(), 0);
    }
    GameProcess ann(anns);
    ann.ReachMainScreen();
    ann.Run("wait 2");
    EXPECT_THAT(ann.Text("TopInfoUI/com_top/btn_google/text_cash"), testing::HasSubstr("0.30"));
}

// A claim that the server refuses as below its cell's range plays no flight, and leaves the balance as it was.
TEST_F(DroppedLink, ARefusedPayPalClaimFliesNothingIn) {
    GameProcess ann(Direct("ann", 1));
    ann.ReachMainScreen();
    ann.Run(Runtime::Format("send ui {0} {{\"value\": 0.3, \"setting\": \"adPayple\"}}\nwait 1",
                            UICtrlMsg::GetRewardUI_Open));
    ann.Run("tap GetRewardUI/com_c1/btn_claim\nwait 0.3");
    EXPECT_FALSE(ann.IsOpen("RewardTransitionUI"));
    ann.Run("wait 3");
    EXPECT_FALSE(ann.IsOpen("GetRewardUI"));
    EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("0.00"));
}

// Bob's reward request for Ann's code is held on a line that then drops. A Claim meanwhile keeps the popup; once the
// game finds the line again without quitting, the reward is paid and flies in, and a restart pays nothing more.
TEST_F(DroppedLink, AFriendsCodeRewardAskedIntoADyingConnectionIsPaidOnce) {
    GameProcess ann(Direct("ann", 1));
    const Arguments bobs = Relayed("bob", 2);
    {
        GameProcess bob(bobs);
        for (Player* game : {static_cast<Player*>(&ann), static_cast<Player*>(&bob)}) {
            game->ReachMainScreen();
            game->Run(Runtime::Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
        }
        OnNext("C2S_update_spec_coin", Verdict::Hold);
        EnterCode(bob, ann.Text(kInviteWindow + "text_code"));
        WaitForIt(bob);
        bob.Run("until open NewInviteRewardUI\nwait 0.5\ntap NewInviteRewardUI/com_c1/btn_claim\nwait 0.5");
        EXPECT_TRUE(bob.IsOpen("NewInviteRewardUI")) << "closed unpaid";
        Cut();
        UntilLoggedInAgain(bob);
        UntilAnswered(bob);
        bob.Run("wait 3");
        EXPECT_FALSE(bob.IsOpen("NewInviteRewardUI"));
        EXPECT_THAT(bob.Text(kPayPalBalance), testing::HasSubstr("2.00"));
        bob.Write("quit\n");
        EXPECT_EQ(bob.Stop(), 0);
    }
    GameProcess bob(bobs);
    bob.ReachMainScreen();
    bob.Run(Runtime::Format("wait 2\nsend ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    EXPECT_FALSE(bob.IsOpen("NewInviteRewardUI"));
    EXPECT_EQ(bob.Text(kInviteWindow + "text_inputInviteCode"), "(not shown)");
    EXPECT_THAT(bob.Text(kPayPalBalance), testing::HasSubstr("2.00"));
}

// The relay holds the redemption on the old connection while the game finds a new one, then lets it through: the rung
// is paid once, and is not offered meanwhile.
TEST_F(DroppedLink, ARedemptionHeldAcrossAReconnectionPaysItsRungOnce) {
    GameProcess ann(Relayed("ann"));
    GameProcess bob(Direct("bob", 2));
    BefriendAndReward(ann, bob);
    ClaimPayPal(ann, 1.5);
    ClaimPayPal(ann, 1.5);
    ASSERT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("5.00"));

    ann.Run(Runtime::Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    AskForTheFirstRung(ann);
    OnNext("C2S_redeem_spec_coin", Verdict::Hold);
    ann.Run("tap NewInviteEmailUI/btn_redeem");
    WaitForIt(ann);
    Cut();
    UntilLoggedInAgain(ann);
    ann.Run("wait 2\ntap NewInviteEmailUI/btn_close\nwait 0.5");
    relay.ReleaseHeldOnNewest();
    ann.Run("wait 2");

    // Whatever the ladder offers now is tried again.
    ann.Run("tap " + kLadder + "0/btn_redeem\nwait 0.5");
    if (ann.IsOpen("NewInviteEmailUI")) {
        FillInAndSignIn(ann, "NewInviteEmailUI");
        ann.Run("tap NewInviteEmailUI/btn_redeem\nwait 2");
    }
    EXPECT_EQ(ann.Text(kLadder + "1/btn_redeem/text_redeem"), "Redeemed");
    EXPECT_EQ(HistoryRows(ann), 1);
    EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("3.00"));
}

// A save from before requests had ids still notes its redemption apart; the next login settles it from the history.
// A record of that id that the server refused leaves the rung to be redeemed again.
TEST_F(DroppedLink, AHistoryRecordThatWasRefusedBooksNothing) {
    GameProcess ann(Relayed("ann"));
    GameProcess bob(Direct("bob", 2));
    BefriendAndReward(ann, bob);
    relay.SetRewrite([this](const RelayMessage& message) {
        if (message.type != "S2C_redeem_history") return std::vector<std::string>{message.payload};
        nlohmann::json reply = message.message;
        if (reply["data"].is_object()) {
            reply["data"]["records"].push_back({{"time", 1700000000},
                                                {"status", -1},
                                                {"coins", 2},
                                                {"amount", 2},
                                                {"country", "US"},
                                                {"currency", "$"},
                                                {"redeem_id", "rung-1-7"}});
        }
        return std::vector<std::string>{Server::EncodeFrame(reply.dump(), key)};
    });
    ann.Run(R"(set redemptionsOut [{"redeem_id": "rung-1-7", "type": "PP", "payout": "rung", "id": 1}])");
    Cut();
    UntilLoggedInAgain(ann);
    ann.Run(Runtime::Format("wait 2\nsend ui {0}\nwait 0.5\nsend ui {1}\nwait 0.5", UICtrlMsg::NewInviteUI_Close,
                            UICtrlMsg::NewInviteUI_Open));
    EXPECT_EQ(ann.Save()["redemptionsOut"], Json::array());
    EXPECT_EQ(ann.Save()["newInviteModuleRedeemedRewardIDList"], Json::array());
    EXPECT_EQ(ann.Text(kLadder + "0/text_amount"), "$2");
    EXPECT_EQ(ann.Text(kLadder + "0/btn_redeem/text_redeem"), "Redeem");
    EXPECT_EQ(ann.Text(kLadder + "0/pb_progress/text_progress"), "1/1");
}

// A server that keeps no ids is not sent a redemption again after its answer was lost: its history tells at the next
// login whether it was paid, by the request's id.
TEST_F(DroppedLink, FromAServerThatKeepsNoIdsTheHistorySettlesARedemptionWhoseAnswerWasLost) {
    GameProcess ann(Relayed("ann"));
    GameProcess bob(Direct("bob", 2));
    BefriendAndReward(ann, bob);
    ann.Run(Runtime::Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    AskForTheFirstRung(ann);
    relay.SetRewrite([this](const RelayMessage& message) {
        if (message.type != "S2C_reg_login") return std::vector<std::string>{message.payload};
        nlohmann::json reply = message.message;
        reply["data"].erase("keeps_request_ids");
        return std::vector<std::string>{Server::EncodeFrame(reply.dump(), key)};
    });
    OnNext("C2S_redeem_spec_coin", Verdict::CutAfter);
    ann.Run("tap NewInviteEmailUI/btn_redeem");
    WaitForIt(ann);
    UntilLoggedInAgain(ann);
    for (int step = 0; step < 100 && !ann.Save()["redemptionsOut"].empty(); ++step) {
        std::this_thread::sleep_for(100ms);
        ann.Run("wait 0.1");
    }
    ann.Run("wait 1");
    EXPECT_EQ(relay.Seen("C2S_redeem_spec_coin", true), 1) << "sent again";
    EXPECT_TRUE(ann.Save()["moneyOut"].empty());
    EXPECT_EQ(ann.Save()["redemptionsOut"], Json::array());
    EXPECT_EQ(ann.Save()["newInviteModuleRedeemedRewardIDList"], Json{1});
    EXPECT_EQ(ann.Text(kLadder + "1/btn_redeem/text_redeem"), "Redeemed");
    EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("0.00"));
}

// Killed while its redemption is out, the game starts offline with the ladder open. The login that follows settles the
// redemption, and the open ladder shows it.
TEST_F(DroppedLink, ARedemptionSettledAfterAnOfflineStartShowsOnTheOpenLadder) {
    const Arguments anns = Relayed("ann");
    {
        GameProcess ann(anns);
        GameProcess bob(Direct("bob", 2));
        BefriendAndReward(ann, bob);
        ann.Run(Runtime::Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
        AskForTheFirstRung(ann);
        relay.SetRule([](const RelayMessage& message) {
            return message.type == "S2C_redeem_spec_coin" ? Verdict::Drop : Verdict::Forward;
        });
        Expect("C2S_redeem_spec_coin");
        ann.Run("tap NewInviteEmailUI/btn_redeem");
        WaitForIt(ann);
        ASSERT_TRUE(relay.WaitFor("S2C_redeem_spec_coin", false, 1, 10s));
        EXPECT_EQ(ann.Stop(SIGKILL), 128 + SIGKILL);
    }
    relay.SetDead(true);
    GameProcess ann(anns + Later(60));
    ann.Run(Runtime::Format("until started\nsend ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    ASSERT_NE(ann.Dump()["online"], true);
    relay.SetDead(false);
    Cut();
    relay.SetRule({});
    UntilLoggedInAgain(ann);
    ann.Run("wait 3");
    EXPECT_EQ(ann.Text(kLadder + "1/btn_redeem/text_redeem"), "Redeemed");
    EXPECT_EQ(ann.Text(kLadder + "0/text_amount"), "$5");
    EXPECT_THAT(ann.Text(kPayPalBalance), testing::HasSubstr("0.00"));
}

}  // namespace
}  // namespace Testing
