// The relay that other tests stand between the real programs: a game logs in through it, and again after a cut.
#include "support/Play.h"
#include "support/Relay.h"

namespace Testing {
namespace {

TEST(Relay, AGameLogsInThroughItAndAgainAfterACut) {
    const Runtime::CipherKey key = Relay::ShareKey();
    const ServerProcess server(Folder("server"), {"--plain"});
    Relay relay(server.Address(), key);
    std::atomic<int> logins = 0;
    relay.SetRule([&](const RelayMessage& message) {
        if (message.type == "S2C_reg_login" && message.message["data"].is_object()) ++logins;
        // Twice, so that the game must take a repeated reply in its stride.
        return message.type == "C2S_heartbeat" ? Verdict::Duplicate : Verdict::Forward;
    });
    GameProcess game(Arguments{"--data", Folder("game")} + relay.ClientArguments());
    game.ReachMainScreen();
    ASSERT_TRUE(relay.WaitFor("S2C_reg_login", false, 1, std::chrono::seconds(30)));
    EXPECT_EQ(relay.Seen("C2S_reg_login", true), 1);
    EXPECT_EQ(game.Dump()["online"], true);

    relay.Cut();
    // The game plays only while it runs commands; it tries again within 20 s.
    game.Run("wait 25");
    EXPECT_TRUE(relay.WaitFor("S2C_reg_login", false, 2, std::chrono::seconds(1)));
    EXPECT_EQ(game.Dump()["online"], true);
    EXPECT_EQ(relay.Seen("C2S_reg_login", true), 2);
    EXPECT_EQ(logins, 2);
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0) << game.Complaints();
}

}  // namespace
}  // namespace Testing
