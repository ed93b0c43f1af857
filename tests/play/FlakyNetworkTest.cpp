// Money over a network that fails in every way a phone's does, in the real programs: a link that dies and stays open,
// and a trial of every money path over a relay that drops, holds, delays, duplicates and cuts, with the game killed now
// and then. What the server holds at the end must be what the player was granted and shown.
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/core/messages/UICtrlMsg.h"
#include "play/Trials.h"
#include "server/TestServer.h"
#include "support/Play.h"
#include "support/Relay.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Corvel::UICtrlMsg;
using Runtime::Format;
using Clock = std::chrono::steady_clock;

// What the server has said about the account, as the relay saw it go by.
class Ledger {
public:
    void Watch(const RelayMessage& message) {
        if (message.fromClient || !message.message.is_object()) return;
        const nlohmann::json& data = message.message["data"];
        if (!data.is_object()) return;
        const std::lock_guard lock(mutex_);
        if (message.type == "S2C_reg_login" && data.contains("uid") && data["uid"].is_string()) {
            uid_ = data["uid"];
            if (data.contains("basic") && data["basic"].is_object() && data["basic"].contains("credit")) {
                credit_ = data["basic"]["credit"];
            }
        }
        if (message.type == "S2C_update_credit" && data.contains("credit")) credit_ = data["credit"];
    }
    std::string Uid() const {
        const std::lock_guard lock(mutex_);
        return uid_;
    }
    int Credit() const {
        const std::lock_guard lock(mutex_);
        return credit_;
    }

private:
    mutable std::mutex mutex_;
    std::string uid_;
    int credit_ = 0;
};

// The account as the server keeps it, read from its folder once it has stopped.
Json StoredAccount(const fs::path& serverData, const std::string& uid) {
    Server::TestServer reader({.dataDir = serverData});
    return Json::parse(reader.ReadAccount(uid));
}

// Runs the game a second of play at a time until its dump's `online` is as wanted; gives the real seconds it took.
std::optional<double> SecondsUntilOnlineIs(GameProcess& game, bool isOnline, double limit) {
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < limit) {
        game.Run("wait 1");
        if (game.Dump()["online"] == isOnline) return std::chrono::duration<double>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::nullopt;
}

int TalentLevel(const Json& save, int talent) {
    const Json& levels = save["talentLevelDic"];
    const std::string key = std::to_string(talent);
    return levels.is_object() && levels.contains(key) ? levels[key].get<int>() : 0;
}

constexpr int kChestDiamonds = 100;
constexpr int kFirstTalentPrice = 20;  // The first level of the first store's manager.
const std::string kTapTalent = "tap TalentUI/list_items/0/btn_talentButton\nwait 0.3\n";
const std::string kOpenChest =
    Format("send ui {0}\nuntil open GetDiadmondUI\nwait 0.5\n", UICtrlMsg::GetDiadmondUI_Open);
const std::string kCloseChest = "tap GetDiadmondUI/btn_tap\nwait 1.5\n";

// A game at the level where every feature is open, with the level-up popup put away.
void ReachEveryFeature(GameProcess& game) {
    game.ReachMainScreen();
    game.Run(Format("set level 12\nwait 1\nsend ui {0}\nwait 0.5", UICtrlMsg::LevelUpPlayerUI_Close));
}

TEST(FlakyNetwork, ADeadLinkThatStaysOpenIsNoticedAndWhatWasAskedMeanwhileIsNeitherFreeNorLost) {
    const Runtime::CipherKey key = Relay::ShareKey();
    const fs::path serverData = Folder("server");
    std::optional<ServerProcess> server(std::in_place, serverData, Arguments{"--plain"});
    Relay relay(server->Address(), key);
    Ledger ledger;
    relay.SetRule([&](const RelayMessage& message) {
        ledger.Watch(message);
        return Verdict::Forward;
    });

    GameProcess game(Arguments{"--data", Folder("game")} + relay.ClientArguments());
    ReachEveryFeature(game);
    game.Run(kOpenChest + kCloseChest);
    const int start = ledger.Credit();
    ASSERT_GE(start, kFirstTalentPrice) << "the chest paid nothing";
    game.Run(Format("send ui {0}\nwait 0.8", UICtrlMsg::TalentUI_Open));

    relay.SetDead(true);
    game.Run(kTapTalent + "wait 0.5\nsend ui " + std::to_string(int(UICtrlMsg::TalentUI_Close)) + "\nwait 0.5\n" +
             kOpenChest + kCloseChest);
    const std::optional<double> noticed = SecondsUntilOnlineIs(game, false, 40);
    ASSERT_TRUE(noticed) << "still online 40 s into a dead link";
    EXPECT_LE(*noticed, 25);
    relay.SetDead(false);
    ASSERT_TRUE(SecondsUntilOnlineIs(game, true, 90)) << "never back online";
    game.Run("wait 15");  // What was out goes again after the login.

    const Json save = game.Save();
    const int level = TalentLevel(save, 1);
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0) << game.Complaints();
    server->Stop(SIGTERM);
    server.reset();
    const Json account = StoredAccount(serverData, ledger.Uid());
    std::cout << Format("online false after {0:f1} s; talent level {1}; diamonds {2} -> {3}\n", *noticed, level, start,
                        account["credit"].dump());
    // The chest opened on the dead link is paid once, and the talent tapped there is charged if and only if granted.
    EXPECT_EQ(account["credit"], start + kChestDiamonds - level * kFirstTalentPrice);
    EXPECT_EQ(TalentLevel(account["preferences"], 1), level);
}

}  // namespace
}  // namespace Testing
