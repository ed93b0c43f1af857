// Diamond charges and payouts whose requests the network cuts, duplicates or never lets out, in the real programs: each
// is charged or paid exactly once, after a reconnection and after a restart, and a charge that the server refuses later
// takes its grant back.
#include <atomic>
#include <mutex>
#include <optional>
#include <set>

#include "framework/core/messages/CtrlMsg.h"
#include "framework/core/messages/UICtrlMsg.h"
#include "framework/utils/PathUtil.h"
#include "game/data/GameData.h"
#include "play/Payouts.h"
#include "server/Client.h"
#include "server/TestServer.h"
#include "support/Play.h"
#include "support/Relay.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Corvel::CtrlMsg;
using ProjectApp::UICtrlMsg;
using Runtime::Format;

// Picks out client messages for the relay, and follows what the server says of the account. Called on the relay's
// threads.
class Watch {
public:
    using Match = std::function<bool(const Json& data)>;

    // The first request of that type from the game whose data matches gets that verdict, or every one if it is to last;
    // the others pass.
    void Next(Match match, Verdict verdict, bool isLasting = false, std::string type = "C2S_update_credit") {
        const std::lock_guard lock(mutex_);
        type_ = std::move(type);
        match_ = std::move(match);
        verdict_ = verdict;
        isLasting_ = isLasting;
        seen_.isPicked = false;
    }
    Verdict Decide(const RelayMessage& message) {
        const std::lock_guard lock(mutex_);
        const Json& data = message.message.is_object() ? message.message.value("data", Json()) : Json();
        if (!message.fromClient) Follow(message.type, data);
        if (!message.fromClient || message.type != type_ || !match_ || !match_(data)) {
            return Verdict::Forward;
        }
        if (!isLasting_) match_ = nullptr;
        seen_.isPicked = true;
        seen_.picked = data;
        return verdict_;
    }
    // What has happened so far.
    struct Seen {
        bool isPicked = false;
        Json picked;  // The data of the message picked out.
        std::string uid;
        int credit = 0;  // The balance that the server last told the game.
        double payPal = 0;
        int tickets = 0;  // In the raffle's pool.
        Json conf;        // The login's.
        int logins = 0;
    };
    Seen Now() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Follow(const std::string& type, const Json& data) {
        if (!data.is_object()) return;
        if (type == "S2C_reg_login" && data.contains("uid")) {
            ++seen_.logins;
            seen_.uid = data["uid"];
            seen_.credit = data["basic"]["credit"];
            seen_.conf = data.value("conf", Json());
        }
        if (type == "S2C_update_credit" && data.contains("credit")) seen_.credit = data["credit"];
        if (type == "S2C_info" && data.contains("basic")) seen_.credit = data["basic"].value("credit", seen_.credit);
        if (type == "S2C_update_spec_coin" && data.value("type", "") == "PP") seen_.payPal = data["spec_coin"];
        if (type == "S2C_common_raffle_extra_info") seen_.tickets = data.value("ticket", seen_.tickets);
    }

    mutable std::mutex mutex_;
    std::string type_;
    Match match_;
    Verdict verdict_ = Verdict::Forward;
    bool isLasting_ = false;
    Seen seen_;
};

bool IsCharge(const Json& data) {
    return data.value("change", 0) < 0;
}
bool IsPayout(const Json& data) {
    return data.value("change", 0) > 0;
}

int TalentLevel(const Json& save) {
    const Json& levels = save["talentLevelDic"];
    return levels.is_object() ? levels.value("1", 0) : 0;
}

// What a diamond path grants, and how the game asks for it.
struct DiamondPath {
    std::string name;
    std::string open;                                          // Opens its window.
    std::string tap;                                           // Spends or is paid.
    std::vector<std::pair<std::string, std::string>> putAway;  // Each window still open, and the tap that closes it.
    int (*granted)(const Json& save);
};

void PrintTo(const DiamondPath& path, std::ostream* out) {
    *out << path.name;
}

const DiamondPath kTalent{"talent",
                          Format("send ui {0}\nwait 0.8\n", UICtrlMsg::TalentUI_Open),
                          "tap TalentUI/list_items/0/btn_talentButton\nwait 0.3\n",
                          {{"TalentUI", "TalentUI/btn_close"}},
                          TalentLevel};
const DiamondPath kEggMachine{
    "eggMachine",
    Format("send ui {0}\nwait 1\n", UICtrlMsg::GashaponUI_Open),
    "tap GashaponUI/com_main/btn_getGacha\nwait 0.3\n",
    {{"GashaponConfirmUI", "GashaponConfirmUI/btn_confirm"}, {"GashaponUI", "GashaponUI/com_main/btn_tap"}},
    [](const Json& save) { return save.value("eggCount", 0); }};
const DiamondPath kChest{"chest",
                         "",
                         Format("send ui {0}\nuntil open GetDiadmondUI\nwait 0.5\n", UICtrlMsg::GetDiadmondUI_Open),
                         {{"GetDiadmondUI", "GetDiadmondUI/btn_tap"}},
                         nullptr};
const DiamondPath kDishReward{
    "dishReward",
    "",
    Format("set bagDataList [{{\"id\": 301, \"lv\": 5, \"index\": 0}}]\nsend ui {0} 301\nwait 0.6\n",
           UICtrlMsg::CookLevelReward),
    {{"CookLevelRewardUI", "CookLevelRewardUI/btn_tap"}},
    nullptr};

void PutAway(Player& game, const DiamondPath& path) {
    game.Run("wait 3");  // An egg shakes before it shows what it held.
    for (const auto& [window, tap] : path.putAway) {
        if (game.IsOpen(window)) game.Run("tap " + tap + "\nwait 1.5");
    }
}

// One pexa-server, which a test may stop and start again on its address, and a relay in front of it.
class DiamondRequests : public testing::Test {
protected:
    DiamondRequests() {
        relay.SetRule([this](const RelayMessage& message) { return watch.Decide(message); });
    }

    Arguments Game(const std::string& name = "game") const {
        return relay.ClientArguments() + Arguments{"--data", Folder(name)};
    }
    // A game where every feature is open, with the chest's diamonds to spend.
    void Prepare(GameProcess& game) {
        game.ReachMainScreen();
        game.Run(Format("set level 12\nwait 1\nsend ui {0}\nwait 0.5\n", UICtrlMsg::LevelUpPlayerUI_Close) +
                 kChest.tap);
        PutAway(game, kChest);
        ASSERT_GT(watch.Now().credit, 0) << "the chest paid nothing";
    }
    // The game plays only while it runs commands.
    static void Until(Player& game, const std::function<bool()>& holds, const std::string& what, int seconds = 90) {
        for (int step = 0; step < 2 * seconds && !holds(); ++step) game.Run("wait 0.5");
        ASSERT_TRUE(holds()) << what;
    }
    // What goes again waits on the real clock, which a headless game's own outruns.
    static void UntilNoneOut(Player& game, int seconds = 60) {
        for (int step = 0; step < 10 * seconds && !game.Save()["moneyOut"].empty(); ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            game.Run("wait 0.1");
        }
        ASSERT_TRUE(game.Save()["moneyOut"].empty()) << "still out: " << game.Save()["moneyOut"];
    }
    // Starts a game that was stopped on its data again, and waits until what it had out is answered.
    void StartAgain(std::optional<GameProcess>& game, const Arguments& arguments) {
        const int logins = watch.Now().logins;
        game.emplace(arguments);
        game->ReachMainScreen();
        Until(
            *game, [&] { return watch.Now().logins > logins; }, "no login after the start");
        UntilNoneOut(*game);
    }
    void UntilLoggedInAgain(Player& game) {
        const int logins = watch.Now().logins;
        Until(
            game, [&] { return watch.Now().logins > logins; }, "never logged in again");
        game.Run("wait 3");  // What was out goes again after the login.
    }
    // Quits, or is killed with that signal, and starts again on the same data.
    void Restart(std::optional<GameProcess>& game, const Arguments& arguments, int signal = 0) {
        if (signal == 0) game->Write("quit\n");
        EXPECT_EQ(game->Stop(signal), signal == 0 ? 0 : 128 + signal) << game->Complaints();
        const int logins = watch.Now().logins;
        game.emplace(arguments);
        game->ReachMainScreen();
        Until(
            *game, [&] { return watch.Now().logins > logins; }, "no login after the restart");
        game->Run("wait 3");
    }
    // The account as the server stored it; a patch is applied while the server is down.
    Json StopServer(const std::string& patch = "") {
        server->Stop(SIGTERM);
        server.reset();
        Server::TestServer store({.dataDir = serverData});
        if (!patch.empty()) store.PatchAccount(watch.Now().uid, patch);
        return Json::parse(store.ReadAccount(watch.Now().uid));
    }
    void StartServer() { server.emplace(serverData, Arguments{"--plain", "--listen", address}); }
    // Stops the server with every reward that a video pays due: today is that check-in day, and a friend's commission
    // waits. `more` opens the account's patch. The game finds itself off line.
    void StopWithVideoRewardsDue(Player& game, const Json& videoDay, const std::string& more = "") {
        StopServer(Format(R"({{{0}"daily_check_in": {{"day": {1}}}, "invite": {{"count": 2}},
                               "rank_commision": [{{"uid": "a", "nick": "Ann", "commission": 400,
                                                    "pending_commission": {{"x": 20, "y": 30}}}}]}})",
                          more, videoDay["id"].get<int>() - 1));
        Server::TestServer({.dataDir = serverData}).PatchAccount("friend", "{}");
        Until(
            game, [&] { return game.Dump()["online"] == false; }, "still online");
    }

    const Runtime::CipherKey key = Relay::ShareKey();  // Before either program starts.
    const fs::path serverData = Folder("server");
    std::optional<ServerProcess> server{std::in_place, serverData, Arguments{"--plain"}};
    const std::string address = server->Address();
    Watch watch;
    Relay relay{address, key};
};

class CutOffCharge : public DiamondRequests, public testing::WithParamInterface<DiamondPath> {};

// The relay cuts the line instead of passing the charge on. The game finds the line again, or quits while the charge is
// out and is started again: either way the charge arrives once and the grant stays, also after a further restart.
TEST_P(CutOffCharge, IsChargedOnceAndTheGrantKept) {
    const DiamondPath& path = GetParam();
    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "quits while the charge is out" : "finds the line again");
        const Arguments arguments = Game(quits ? "quits" : "stays");
        std::optional<GameProcess> game(std::in_place, arguments);
        ASSERT_NO_FATAL_FAILURE(Prepare(*game));
        const int before = watch.Now().credit;

        watch.Next(IsCharge, Verdict::CutBefore);
        game->Run(path.open + path.tap);
        Until(
            *game, [&] { return watch.Now().isPicked; }, "no charge went out");
        const int price = -watch.Now().picked["change"].get<int>();
        quits ? Restart(game, arguments) : UntilLoggedInAgain(*game);
        PutAway(*game, path);
        EXPECT_EQ(watch.Now().credit, before - price);
        EXPECT_EQ(path.granted(game->Save()), 1);
        EXPECT_EQ(game->Save()["moneyOut"], Json::array());

        Restart(game, arguments);
        EXPECT_EQ(watch.Now().credit, before - price) << "charged twice";
        EXPECT_EQ(path.granted(game->Save()), 1);
        game->Write("quit\n");
        EXPECT_EQ(game->Stop(), 0);
        const Json account = StopServer();
        EXPECT_EQ(account["credit"], before - price);
        EXPECT_EQ(path.granted(account["preferences"]), 1) << "the server's copy of the save";
        StartServer();
    }
}

// The charge never gets through, and the game is killed once its grant is in the saves; while it is down the diamonds
// go elsewhere, so the server refuses the charge that the restarted game sends again: the grant is taken back.
TEST_P(CutOffCharge, RefusedAfterARestartTakesItsGrantBack) {
    const DiamondPath& path = GetParam();
    const Arguments arguments = Game();
    std::optional<GameProcess> game(std::in_place, arguments);
    ASSERT_NO_FATAL_FAILURE(Prepare(*game));

    watch.Next(IsCharge, Verdict::CutBefore);
    game->Run(path.open + path.tap);
    Until(
        *game, [&] { return watch.Now().isPicked; }, "no charge went out");
    watch.Next(IsCharge, Verdict::Drop, true);
    game->Run("wait 11");  // Past an upload of the save.
    EXPECT_EQ(game->Stop(SIGKILL), 128 + SIGKILL);
    watch.Next(nullptr, Verdict::Forward);
    StopServer(R"({"credit": 5})");
    StartServer();

    game.emplace(arguments);
    game->ReachMainScreen();
    game->Run("wait 3");  // The charge goes again after the login, and is answered.
    EXPECT_EQ(game->Save()["moneyOut"], Json::array());
    PutAway(*game, path);
    EXPECT_EQ(path.granted(game->Save()), 0);
    game->Write("quit\n");
    EXPECT_EQ(game->Stop(), 0);
    const Json account = StopServer();
    EXPECT_EQ(account["credit"], 5);
    EXPECT_EQ(path.granted(account["preferences"]), 0) << "the server's copy of the save";
}

INSTANTIATE_TEST_SUITE_P(DiamondRequests, CutOffCharge, testing::Values(kTalent, kEggMachine),
                         [](const auto& info) { return info.param.name; });

class AskedPayout : public DiamondRequests, public testing::WithParamInterface<DiamondPath> {};

// The ask is written, and the line drops before it arrives (or just after, taking its answer): after the reconnection,
// or after a restart of a game killed before it, the payout is paid once, and a further restart pays nothing more.
TEST_P(AskedPayout, IntoADyingConnectionIsPaidOnce) {
    const DiamondPath& path = GetParam();
    for (const Verdict cut : {Verdict::CutBefore, Verdict::CutAfter}) {
        for (const bool isKilled : {false, true}) {
            const std::string name = Format("{0}{1}", cut == Verdict::CutBefore ? "before" : "after", isKilled);
            SCOPED_TRACE(name);
            const Arguments arguments = Game(name);
            std::optional<GameProcess> game(std::in_place, arguments);
            ASSERT_NO_FATAL_FAILURE(Prepare(*game));
            const int before = watch.Now().credit;

            watch.Next(IsPayout, cut);
            game->Run(path.tap);
            Until(
                *game, [&] { return watch.Now().isPicked; }, "nothing was asked for");
            const int amount = watch.Now().picked["change"];
            isKilled ? Restart(game, arguments, SIGKILL) : UntilLoggedInAgain(*game);
            PutAway(*game, path);
            EXPECT_EQ(watch.Now().credit, before + amount);
            Restart(game, arguments);
            EXPECT_EQ(watch.Now().credit, before + amount) << "paid twice";
            EXPECT_EQ(game->Save()["moneyOut"], Json::array());
            game->Write("quit\n");
            EXPECT_EQ(game->Stop(), 0);
        }
    }
}

// The relay delivers the ask twice: the server pays it once, and answers both alike.
TEST_P(AskedPayout, DeliveredTwiceIsPaidOnce) {
    const DiamondPath& path = GetParam();
    GameProcess game(Game());
    ASSERT_NO_FATAL_FAILURE(Prepare(game));
    const int before = watch.Now().credit;
    const int answers = relay.Seen("S2C_update_credit", false);

    watch.Next(IsPayout, Verdict::Duplicate);
    game.Run(path.tap);
    PutAway(game, path);
    ASSERT_TRUE(watch.Now().isPicked);
    const int amount = watch.Now().picked["change"];
    EXPECT_EQ(relay.Seen("S2C_update_credit", false), answers + 2);
    EXPECT_EQ(watch.Now().credit, before + amount);
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0);
    EXPECT_EQ(StopServer()["credit"], before + amount);
}

INSTANTIATE_TEST_SUITE_P(DiamondRequests, AskedPayout, testing::Values(kChest, kDishReward),
                         [](const auto& info) { return info.param.name; });

// A chest's ask reaches the server and its answer is lost; the game is killed with it out. 31 days later, once the
// account has made 1,001 newer requests elsewhere, the server has forgotten the ask's id. The game comes back with the
// ask still out, or, having come back at once and been paid, has its data folder put back from a copy taken while the
// ask was out. Either way the ask is not paid again.
TEST_F(DiamondRequests, AnAskMadeBeforeTheIdsThatTheServerKnowsIsNotPaidAgain) {
    constexpr std::int64_t kAway = 31 * 86400;
    constexpr int kNewer = 1001;
    const auto serverAt = [this](std::int64_t at) {
        if (server) server->Stop(SIGTERM);
        server.emplace(serverData, Arguments{"--plain", "--listen", address} + Later(at));
    };
    for (const bool isPutBack : {false, true}) {
        const std::string name = isPutBack ? "putBack" : "away";
        SCOPED_TRACE(name);
        const std::int64_t start = isPutBack ? 2 * kAway : 0;  // Each row later than the last, as the server's clock.
        serverAt(start);
        std::optional<GameProcess> game(std::in_place, Game(name) + Later(start));
        ASSERT_NO_FATAL_FAILURE(Prepare(*game));
        const int before = watch.Now().credit;
        watch.Next(IsPayout, Verdict::CutAfter);
        game->Run(kChest.tap);
        Until(
            *game, [&] { return watch.Now().isPicked; }, "no chest was asked for");
        const Json ask = watch.Now().picked;
        const int amount = ask["change"];
        EXPECT_EQ(game->Stop(SIGKILL), 128 + SIGKILL);
        const fs::path copy = Folder(name + "Copy");
        if (isPutBack) {
            fs::copy(Folder(name), copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            const int logins = watch.Now().logins;
            game.emplace(Game(name) + Later(start + 60));
            game->ReachMainScreen();
            Until(
                *game, [&] { return watch.Now().logins > logins; }, "no login after the restart");
            UntilNoneOut(*game);
            EXPECT_EQ(watch.Now().credit, before + amount);
            game->Write("quit\n");
            EXPECT_EQ(game->Stop(), 0);
        }

        // The account's other device, on the server's rules without the socket.
        server->Stop(SIGTERM);
        server.reset();
        {
            const std::int64_t later = static_cast<std::int64_t>(kStartTime) + start + kAway;
            Server::Service rules({.dataDir = serverData, .clock = [later] { return later; }});
            Server::Client other(rules);
            other.LogIn(watch.Now().uid);
            for (int newer = 0; newer < kNewer; ++newer) {
                Json data = ask;
                data["request_id"] = Format("newer-{0}", newer);
                ASSERT_EQ(other.Tell("update_credit", data)["err"], "");
            }
        }
        serverAt(start + kAway);
        if (isPutBack) {
            fs::remove_all(Folder(name));
            fs::copy(copy, Folder(name), fs::copy_options::recursive);
        }
        const int logins = watch.Now().logins;
        game.emplace(Game(name) + Later(start + kAway));
        game->ReachMainScreen();
        Until(
            *game, [&] { return watch.Now().logins > logins; }, "no login after 31 days");
        UntilNoneOut(*game);
        game->Write("quit\n");
        EXPECT_EQ(game->Stop(), 0);
        EXPECT_THAT(game->Complaints(),
                    testing::HasSubstr(ask["request_id"].get<std::string>() + " is not sent again"));
        server->Stop(SIGTERM);
        server.reset();
        Server::TestServer store({.dataDir = serverData});
        EXPECT_EQ(Json::parse(store.ReadAccount(watch.Now().uid))["credit"], before + (kNewer + 1) * amount);
    }
}

// Opened while the game plays offline, a dish's level reward shows its diamonds; they are asked for once the game is
// online again, once.
TEST_F(DiamondRequests, ADishRewardOpenedOfflineIsPaidOnceOnline) {
    const Arguments arguments = Game();
    std::optional<GameProcess> game(std::in_place, arguments);
    ASSERT_NO_FATAL_FAILURE(Prepare(*game));
    const int before = watch.Now().credit;

    StopServer();
    Until(
        *game, [&] { return game->Dump()["online"] == false; }, "still online");
    game->Run(kDishReward.tap);
    PutAway(*game, kDishReward);
    EXPECT_EQ(game->Save()["moneyOut"].size(), 1u);
    StartServer();
    UntilLoggedInAgain(*game);
    EXPECT_EQ(watch.Now().credit, before + 10);
    Restart(game, arguments);
    EXPECT_EQ(watch.Now().credit, before + 10) << "paid twice";
    game->Write("quit\n");
    EXPECT_EQ(game->Stop(), 0);
}

// The check-in reaches the server, and the line drops with its answer, which the diamonds are asked for on. The
// check-in goes again after the login, the server answers it as before, and its diamonds are paid once.
TEST_F(DiamondRequests, ACheckInWhoseAnswerIsLostPaysItsDiamondsOnce) {
    const Arguments arguments = Game() + Arguments{"--switch", "CheckInUI=on"};
    std::optional<GameProcess> game(std::in_place, arguments);
    game->ReachMainScreen();
    const int before = watch.Now().credit;

    watch.Next([](const Json&) { return true; }, Verdict::CutAfter, false, "C2S_daily_check_in");
    game->Run(Format("send ui {0}\nwait 0.5\ntap CheckInUI/com_bottomStatus/btn_get\n", UICtrlMsg::C_OpenCheckInUI));
    Until(
        *game, [&] { return watch.Now().isPicked; }, "no check-in went out");
    UntilLoggedInAgain(*game);
    game->Run("wait 1.5");
    if (game->IsOpen("CommonCongratulationUI")) game->Run("tap CommonCongratulationUI/btn_get\nwait 2");
    EXPECT_EQ(watch.Now().credit, before + 200);
    Restart(game, arguments);
    EXPECT_EQ(watch.Now().credit, before + 200) << "paid twice";
    EXPECT_EQ(game->Save()["moneyOut"], Json::array());
    game->Write("quit\n");
    EXPECT_EQ(game->Stop(), 0);
}

// Starts the game with a library that kills it as it is about to make the Nth write of its save once `arming` holds N.
void StartKillable(std::optional<GameProcess>& game, const Arguments& arguments, const fs::path& arming) {
    const std::string save = fs::path(Corvel::PathConst::CacheLocalPreferencesPath()).filename();
    const char* sanitizers = std::getenv("ASAN_OPTIONS");
    const std::string sanitizersBefore = sanitizers ? sanitizers : "";
    // The address sanitizer's runtime otherwise insists on being loaded first.
    setenv("ASAN_OPTIONS", (sanitizersBefore + ":verify_asan_link_order=0").c_str(), 1);
    setenv("PEXA_KILL_AT_WRITE", (save + ":" + arming.string()).c_str(), 1);
    setenv("LD_PRELOAD", (Runtime::Paths::Assets().parent_path() / "libkill_at_write.so").c_str(), 1);
    game.emplace(arguments);
    unsetenv("LD_PRELOAD");
    unsetenv("PEXA_KILL_AT_WRITE");
    sanitizers ? setenv("ASAN_OPTIONS", sanitizersBefore.c_str(), 1) : unsetenv("ASAN_OPTIONS");
}

// A purchase of two packs: the answer that consumes it lets its request go and owes a payout for each pack. The game is
// killed as it is about to make one of its first few writes of the save after that answer, and started again: whichever
// write the kill took, each pack is paid once.
TEST_F(DiamondRequests, APurchasesPacksArePaidOnceWhereverAKillFallsAfterItsAnswer) {
    constexpr int kPack = 100;
    const fs::path arming = Folder("arming") / "writes";
    std::atomic<int> killAt = 0;  // Armed by the next answer that consumes a purchase.
    relay.SetRule([&](const RelayMessage& message) {
        if (!message.fromClient && message.type == "S2C_consume_IAP_item" && killAt > 0) {
            Runtime::Files::Replace(arming, std::to_string(killAt.exchange(0)));
        }
        return watch.Decide(message);
    });
    for (int write = 1; write <= 4; ++write) {
        SCOPED_TRACE(Format("killed at write {0}", write));
        const Arguments arguments = Game(Format("write{0}", write));
        fs::remove(arming);
        std::optional<GameProcess> game(std::in_place, arguments);
        game->ReachMainScreen();
        game->Write("quit\n");
        EXPECT_EQ(game->Stop(), 0);
        const int before =
            StopServer(Format(R"({{"IAP_items": [{{"id": "iap_diamonds_{0}", "count": 2}}]}})", kPack))["credit"];
        StartServer();

        killAt = write;
        StartKillable(game, arguments, arming);
        for (int step = 0; step < 240; ++step) {
            try {
                game->Run("wait 0.5");
            } catch (const std::runtime_error&) {
                break;
            }
        }
        EXPECT_EQ(game->Stop(), 128 + SIGKILL) << "never killed";
        StartAgain(game, arguments);
        game->Write("quit\n");
        EXPECT_EQ(game->Stop(), 0);
        const Json account = StopServer();
        StartServer();
        std::cout << "[ figures  ] killed at write " << write << ": " << account["credit"].get<int>() - before
                  << " paid of " << 2 * kPack << "\n";
        EXPECT_EQ(account["credit"], before + 2 * kPack);
        EXPECT_EQ(account["IAP_items"], Json::array());
    }
}

// A second device on the account: B's folder has A's settings, as a restored backup or a second phone has, and so takes
// the server's save. Both open chests, B buys a talent and claims a PayPal card; each is paid or charged once.
TEST_F(DiamondRequests, TwoDevicesOnOneAccountEachPayAndChargeTheirOwn) {
    GameProcess a(Game("a"));
    ASSERT_NO_FATAL_FAILURE(Prepare(a));
    const int chest = watch.Now().credit;  // A new account has none before its first chest.
    fs::copy_file(Folder("a") / "settings.json", Folder("b") / "settings.json");
    GameProcess b(Game("b"));
    b.ReachMainScreen();
    b.Run(Format("set level 12\nwait 1\nsend ui {0}\nwait 0.5\n", UICtrlMsg::LevelUpPlayerUI_Close));
    ASSERT_EQ(watch.Now().logins, 2);

    for (Player* game : {&a, &a, &b}) {
        game->Run(kChest.tap);
        PutAway(*game, kChest);
    }
    watch.Next(IsCharge, Verdict::Forward);
    b.Run(kTalent.open + kTalent.tap);
    PutAway(b, kTalent);
    ASSERT_TRUE(watch.Now().isPicked) << "no talent was bought";
    const int price = -watch.Now().picked["change"].get<int>();
    b.Run(
        Format("send ui {0} {{\"value\": 1.2, \"setting\": \"adPayple\"}}\nwait 0.6\ntap GetRewardUI/com_c1/btn_claim",
               UICtrlMsg::GetRewardUI_Open));
    for (Player* game : {&a, &b}) UntilNoneOut(*game);
    EXPECT_EQ(TalentLevel(b.Save()), 1);
    for (GameProcess* game : {&a, &b}) {
        game->Write("quit\n");
        EXPECT_EQ(game->Stop(), 0);
    }
    const Json account = StopServer();
    EXPECT_EQ(account["credit"], 4 * chest - price);
    EXPECT_EQ(account["SPEC_COIN"]["PP"], 1.2);
}

// B, a second device on the account, has requests out that the server never had: its money frames are lost on a live
// link and it is killed, or it asks offline and quits. A plays on meanwhile, so that B, started again, takes the newer
// save that the server holds. What B had out still goes, once each; a charge that the server then refuses takes its
// grant back from the save that B took.
TEST_F(DiamondRequests, ADeviceThatTakesTheAccountsSaveStillSendsWhatItHadOut) {
    struct Case {
        std::string name;
        bool isOffline;  // Otherwise B buys a talent level and opens a chest, and only its money frames are lost.
        // A starts again before B buys, so that its uploads no longer carry every key and the server's save keeps B's
        // level; and the account holds 5 diamonds when B comes back, too few for the talent.
        bool isRefused;
    };
    const auto openChests = [](Player& game, int count) {
        for (int chest = 0; chest < count; ++chest) {
            game.Run(kChest.tap);
            PutAway(game, kChest);
        }
    };
    const std::string levelUp =
        Format("set level 12\nwait 1\nsend ui {0}\nwait 0.5\n", UICtrlMsg::LevelUpPlayerUI_Close);
    for (const Case& run :
         {Case{"lostFrames", false, false}, Case{"offline", true, false}, Case{"refused", false, true}}) {
        SCOPED_TRACE(run.name);
        const fs::path aFolder = Folder(run.name + "A");
        std::optional<GameProcess> a(std::in_place, server->ClientArguments() + Arguments{"--data", aFolder});
        a->ReachMainScreen();
        a->Run(levelUp);
        openChests(*a, 1);
        if (run.isRefused) {
            a->Write("quit\n");
            EXPECT_EQ(a->Stop(), 0);
            a.emplace(server->ClientArguments() + Arguments{"--data", aFolder});
            a->ReachMainScreen();
        }
        fs::copy_file(aFolder / "settings.json", Folder(run.name + "B") / "settings.json");
        const Arguments bs = Game(run.name + "B");
        std::optional<GameProcess> b(std::in_place, bs);
        b->ReachMainScreen();
        b->Run(levelUp);
        const int chest = watch.Now().credit;  // A new account has none before its first chest.
        ASSERT_GT(chest, 0) << "B saw nothing of A's chest";

        int price = 0;
        std::int64_t bVersion = 0;
        if (run.isOffline) {
            relay.SetRule(
                [](const RelayMessage& message) { return message.fromClient ? Verdict::CutBefore : Verdict::Forward; });
            Until(
                *b, [&] { return b->Dump()["online"] == false; }, "still online");
            openChests(*b, 2);
            EXPECT_EQ(b->Save()["moneyOut"].size(), 2u);
            bVersion = b->Save()["data_ver"];
            b->Write("quit\n");
            EXPECT_EQ(b->Stop(), 0);
            relay.SetRule([this](const RelayMessage& message) { return watch.Decide(message); });
        } else {
            watch.Next([](const Json&) { return true; }, Verdict::Drop, true);
            b->Run(kTalent.open + kTalent.tap);
            Until(
                *b, [&] { return watch.Now().isPicked; }, "no talent was bought");
            price = -watch.Now().picked["change"].get<int>();
            PutAway(*b, kTalent);
            openChests(*b, 1);
            EXPECT_EQ(b->Save()["moneyOut"].size(), 2u);
            EXPECT_EQ(TalentLevel(b->Save()), 1);
            bVersion = b->Save()["data_ver"];
            std::this_thread::sleep_for(std::chrono::seconds(1));  // The save's upload passes the relay.
            EXPECT_EQ(b->Stop(SIGKILL), 128 + SIGKILL);
            watch.Next(nullptr, Verdict::Forward);
        }

        // A's chests are paid, and A plays on until the server's save is the newer.
        openChests(*a, 2);
        UntilNoneOut(*a);
        Until(
            *a, [&] { return a->Save()["data_ver"].get<std::int64_t>() > bVersion + 2; }, "A's save stays older");
        a->Run("wait 11");  // Past an upload.
        if (run.isRefused) {
            a->Write("quit\n");
            EXPECT_EQ(a->Stop(), 0);
            a.reset();
            EXPECT_EQ(TalentLevel(StopServer(R"({"credit": 5})")["preferences"]), 1) << "B's grant is not in A's save";
            StartServer();
        }

        StartAgain(b, bs);
        PutAway(*b, kChest);
        const int level = run.isOffline || run.isRefused ? 0 : 1;
        EXPECT_EQ(TalentLevel(b->Save()), level);
        for (std::optional<GameProcess>* game : {&a, &b}) {
            if (!*game) continue;
            (*game)->Write("quit\n");
            EXPECT_EQ((*game)->Stop(), 0);
        }
        const Json account = StopServer();
        const int due = run.isRefused ? 5 + chest : run.isOffline ? 5 * chest : 4 * chest - price;
        EXPECT_EQ(account["credit"], due);
        EXPECT_EQ(TalentLevel(account["preferences"]), level) << "the server's copy of the save";
        EXPECT_EQ(account["preferences"]["moneyOut"], Json::array());
        StartServer();
    }
}

// B buys talent level 1, or draws a one-shot talent from the egg machine, and is killed with its charge out. A, with a
// save of its own, then buys or draws the same with the account's diamonds, so that B, started again, takes A's save,
// in which that level or talent is A's, and the server refuses B's charge: the refusal takes back nothing of A's.
TEST_F(DiamondRequests, ARefusedChargeTakesBackOnlyWhatItGranted) {
    const auto starPublicist = [](const Json& save) {
        const Json talents = save.value("getTalentList", Json::array());
        return talents.is_array() ? static_cast<int>(std::count(talents.begin(), talents.end(), 19)) : 0;
    };
    struct Case {
        std::string name;
        const DiamondPath& path;
        int taps;                              // A's, each a level or a draw.
        std::function<int(const Json&)> held;  // What B's charge granted, and A's taps too.
        int due;                               // What A paid for, which B's refusal leaves.
    };
    const std::string levelUp =
        Format("set level 12\nwait 1\nsend ui {0}\nwait 0.5\n", UICtrlMsg::LevelUpPlayerUI_Close);
    // The egg machine's fourth row, where every talent but the one-shot 19 is full.
    const std::string onlyStarPublicist =
        "set eggCount 3\nset talentLevelDic {\"10\": 10, \"11\": 10, \"15\": 10, \"17\": 10, \"18\": 10}\n"
        "set getTalentList [20, 21, 22]\n";
    for (const Case& run :
         {Case{"levelsOneToFour", kTalent, 4, TalentLevel, 4}, Case{"levelsOneAndTwo", kTalent, 2, TalentLevel, 2},
          Case{"oneShot", kEggMachine, 1, starPublicist, 1}}) {
        SCOPED_TRACE(run.name);
        const Arguments as = server->ClientArguments() + Arguments{"--data", Folder(run.name + "A")};
        std::optional<GameProcess> a(std::in_place, as);
        a->ReachMainScreen();
        a->Run(levelUp + (&run.path == &kEggMachine ? onlyStarPublicist : ""));
        for (int chest = 0; chest < 2; ++chest) {
            a->Run(kChest.tap);
            PutAway(*a, kChest);
        }
        a->Run("wait 11");  // Past an upload, so that B starts from A's save.
        fs::copy_file(Folder(run.name + "A") / "settings.json", Folder(run.name + "B") / "settings.json");
        const Arguments bs = Game(run.name + "B");
        std::optional<GameProcess> b(std::in_place, bs);
        b->ReachMainScreen();
        b->Run(levelUp);

        watch.Next(IsCharge, Verdict::Drop, true);
        b->Run(run.path.open + run.path.tap);
        Until(
            *b, [&] { return watch.Now().isPicked; }, "B bought nothing");
        PutAway(*b, run.path);
        ASSERT_EQ(run.held(b->Save()), 1) << "B's grant";
        const std::int64_t bVersion = b->Save()["data_ver"];
        std::this_thread::sleep_for(std::chrono::seconds(1));  // The save's upload passes the relay.
        EXPECT_EQ(b->Stop(SIGKILL), 128 + SIGKILL);
        watch.Next(nullptr, Verdict::Forward);

        a->Run(run.path.open);
        for (int tap = 0; tap < run.taps; ++tap) a->Run(run.path.tap + "wait 1\n");
        PutAway(*a, run.path);
        UntilNoneOut(*a);
        Until(
            *a, [&] { return a->Save()["data_ver"].get<std::int64_t>() > bVersion + 2; }, "A's save stays older");
        a->Run("wait 11");  // Past an upload.
        a->Write("quit\n");
        EXPECT_EQ(a->Stop(), 0);
        EXPECT_EQ(run.held(StopServer(R"({"credit": 5})")["preferences"]), run.due) << "A's save, on the server";
        StartServer();

        StartAgain(b, bs);
        PutAway(*b, run.path);
        EXPECT_EQ(run.held(b->Save()), run.due) << "B's save";
        b->Write("quit\n");
        EXPECT_EQ(b->Stop(), 0);
        const Json account = StopServer();
        EXPECT_EQ(account["credit"], 5) << "B's charge was not refused";
        EXPECT_EQ(run.held(account["preferences"]), run.due) << "the server's copy of the save";
        StartServer();
    }
}

// Another process holds the database's write lock for 12 s, so that the server answers "Server error" to the first
// money request made meanwhile: a chest's ask, or a talent's charge. Once the lock goes, each is paid or charged once
// and the level stays, without a restart.
TEST_F(DiamondRequests, WhatABusyDatabaseAnswersIsAskedAgainAndPaysOnce) {
    const auto chest = [](Player& game) {
        game.Run(kChest.tap);
        PutAway(game, kChest);
    };
    const auto talent = [](Player& game) {
        game.Run(kTalent.open + kTalent.tap);
        PutAway(game, kTalent);
    };
    for (const bool chestFirst : {true, false}) {
        SCOPED_TRACE(chestFirst ? "chest first" : "charge first");
        GameProcess game(Game(chestFirst ? "chest" : "charge"));
        ASSERT_NO_FATAL_FAILURE(Prepare(game));
        const int before = watch.Now().credit;
        const int logins = watch.Now().logins;
        struct Seen {
            std::mutex mutex;
            std::string first;  // The first request made while the lock is held.
            std::set<std::string> failed;
        };
        auto seen = std::make_shared<Seen>();
        relay.SetRule([this, seen](const RelayMessage& message) {
            if (message.type.ends_with("_update_credit")) {
                const std::lock_guard lock(seen->mutex);
                const std::string id = message.message["data"].value("request_id", "");
                if (message.fromClient && seen->first.empty()) seen->first = id;
                if (!message.fromClient && message.message.value("err", "") == "Server error") seen->failed.insert(id);
            }
            return watch.Decide(message);
        });

        Process lock("/usr/bin/env", {"python3", "-c",
                                      "import sqlite3, sys, time\n"
                                      "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                      "db.execute('BEGIN IMMEDIATE')\n"
                                      "print('locked', flush=True)\n"
                                      "time.sleep(12)\n"
                                      "db.execute('COMMIT')\n",
                                      (serverData / "server.db").string()});
        ASSERT_EQ(lock.ReadLine(), "locked");
        watch.Next(IsCharge, Verdict::Forward);
        chestFirst ? chest(game) : talent(game);
        chestFirst ? talent(game) : chest(game);
        ASSERT_TRUE(watch.Now().isPicked) << "no talent was bought";
        const int price = -watch.Now().picked["change"].get<int>();
        EXPECT_EQ(lock.Stop(), 0);
        {
            const std::lock_guard hold(seen->mutex);
            EXPECT_TRUE(seen->failed.contains(seen->first)) << "the server did not fail for " << seen->first;
        }

        UntilNoneOut(game);
        EXPECT_EQ(watch.Now().logins, logins) << "not on the same connection";
        EXPECT_EQ(TalentLevel(game.Save()), 1);
        game.Write("quit\n");
        EXPECT_EQ(game.Stop(), 0);
        const Json account = StopServer();
        EXPECT_EQ(account["credit"], 2 * before - price);
        EXPECT_EQ(TalentLevel(account["preferences"]), 1);
        StartServer();
        relay.SetRule([this](const RelayMessage& message) { return watch.Decide(message); });
    }
}

// 301 chests opened offline, and every answer lost on the first connection online. Each chest's diamonds are owed, as
// its popup shows them as won, so each is kept past the bound on what is out, as a dish's reward is; each pays once.
// (Each kept request stores and uploads the whole list, so 1,001 of them took 864 s under the sanitizers.)
TEST_F(DiamondRequests, AnyNumberOfAsksOfflinePaysEachKeptOnce) {
    GameProcess game(Game());
    ASSERT_NO_FATAL_FAILURE(Prepare(game));
    const int before = watch.Now().credit;
    StopServer();
    Until(
        game, [&] { return game.Dump()["online"] == false; }, "still online");

    // Each ask as the popup opens; only the script can open it again while it is open, which asks again.
    std::string asks;
    for (int ask = 0; ask < 301; ++ask) {
        asks += Format("send ui {0}\nwait 0.02\n", UICtrlMsg::GetDiadmondUI_Open);
        if (ask == 100) asks += "dump\n";
    }
    game.Write(asks);
    const Json atTheBound = Json::parse(game.ReadLine());
    EXPECT_EQ(atTheBound["save"]["moneyOut"].size(), 101u);
    EXPECT_THAT(atTheBound["texts"].dump(), testing::Not(testing::HasSubstr("Rewards are waiting for the server")));
    EXPECT_EQ(game.Save()["moneyOut"].size(), 301u);
    game.Run(kDishReward.tap);
    PutAway(game, kDishReward);
    const Json out = game.Save()["moneyOut"];
    ASSERT_EQ(out.size(), 302u) << "the dish's reward was not kept";
    const std::string dishId = out.back()["request_id"];

    // What the game kept is what it sends: each id is due once.
    std::mutex asked;
    std::set<std::string> ids;
    const int firstOnline = relay.Connections() + 1;
    relay.SetRule([&, firstOnline](const RelayMessage& message) {
        const Verdict verdict = watch.Decide(message);
        if (message.fromClient && message.type == "C2S_update_credit") {
            const std::lock_guard lock(asked);
            const std::string id = message.message["data"]["request_id"];
            if (id != dishId) ids.insert(id);
        }
        const bool isLost =
            !message.fromClient && message.type == "S2C_update_credit" && message.connection == firstOnline;
        return isLost ? Verdict::Drop : verdict;
    });
    StartServer();
    UntilLoggedInAgain(game);
    game.Run("wait 10");  // Asked again on that connection, and lost again.
    relay.Cut();
    UntilNoneOut(game, 120);
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0);
    const std::lock_guard lock(asked);
    EXPECT_EQ(ids.size(), 301u);
    EXPECT_EQ(StopServer()["credit"],
              before * (1 + static_cast<int>(ids.size())) + 10);  // A chest pays what the first paid.
}

// What is asked for while 100 requests are out, one way in each row. What the game has shown as won, or what the server
// has granted already, is owed and goes past the bound; what the bound refuses plays no video first and can be asked
// for again once the requests are paid.
struct AtTheBound {
    std::string name;
    std::string ask;  // From the main screen.
    std::vector<std::pair<std::string, std::string>> putAway;
    bool isVideo = false;
    int diamonds = 0;  // What it pays.
    int tickets = 0;
};

TEST_F(DiamondRequests, WhatIsOwedIsPaidPastTheBoundAndNoVideoPlaysForARefusal) {
    GameProcess game(Game() + Arguments{"--switch", "CheckInUI=on"});
    game.ReachMainScreen();
    if (game.IsOpen("CheckInUI")) game.Run("tap CheckInUI/btn_close\nwait 0.5");
    game.Run(Format("set level 12\nset raffleGuide_Game true\nwait 1\nsend ui {0}\nwait 0.5\nsend ui {1}\nwait 0.5",
                    UICtrlMsg::LevelUpPlayerUI_Close, UICtrlMsg::NewInviteUI_Open));
    const std::string code = std::to_string(std::stoi(game.Text(kInviteWindow + "text_code")) + 1);  // The next one's.
    game.Run("tap " + kInviteWindow + "btn_close\nwait 0.5");

    const Json checkIn = ShippedRows("CheckIn").Tree();
    const Json videoDay = *std::ranges::find_if(checkIn, [](const Json& row) { return row["video"] == 1; });
    const std::string raffle = Format("send ui {0}\nwait 1\n", UICtrlMsg::C_OpenRaffleUI);
    const std::pair<std::string, std::string> claimPrize{"RaffleRewardPopUI", "RaffleRewardPopUI/btn_claim"};
    const std::pair<std::string, std::string> closeRaffle{"RaffleUI", "RaffleUI/btn_close"};
    const std::pair<std::string, std::string> congratulation{"CommonCongratulationUI", "CommonCongratulationUI/btn_get"};
    const std::vector<AtTheBound> asks = {
        {"chest", Format("send ui {0}\nwait 0.5", UICtrlMsg::GetDiadmondUI_Open),
         {{"GetDiadmondUI", "GetDiadmondUI/btn_tap"}}, false, 100},
        {"raffle prize", raffle + "wait 11", {claimPrize}, false, watch.Now().conf["reward"][1]["value"]},
        {"raffle daily ticket", "wait 11", {claimPrize, closeRaffle}, false, 0, 1},
        {"raffle advert ticket", raffle + "tap RaffleUI/list_ticketAndDiamond/0/btn_buy\nwait 0.5", {closeRaffle}, true,
         0, 1},
        {"check-in video day",
         Format("send ui {0}\nwait 0.5\ntap CheckInUI/com_bottomStatus/btn_get\nwait 0.5", UICtrlMsg::C_OpenCheckInUI),
         {congratulation, {"CheckInUI", "CheckInUI/btn_close"}}, true, videoDay["reward"]},
        {"wake-up commission", Format("send ui {0}\nwait 1\ntap WakeUpUI/btn_free\nwait 0.5", UICtrlMsg::C_OpenWakeUpUI),
         {congratulation, {"WakeUpUI", "WakeUpUI/btn_close"}}, true, 50},
    };
    // Asks, puts away what opened, and gives what was paid, and whether a video played or the bound refused.
    struct Asked {
        int diamonds = 0;
        int tickets = 0;
        bool isPlayed = false;
        bool isRefused = false;
    };
    const auto play = [&](const AtTheBound& ask, const std::string& when) {
        const Watch::Seen start = watch.Now();
        Asked asked;
        game.Run(ask.ask);
        asked.isPlayed = game.IsOpen("TestAdvert");
        asked.isRefused = game.Shows("Rewards are waiting for the server");
        if (asked.isRefused) game.Shot(ask.name + " " + when);
        if (ask.isVideo) game.Run("wait 5");
        for (const auto& [window, tap] : ask.putAway) {
            game.Run("wait 1.5");
            if (game.IsOpen(window)) game.Run("tap " + tap + "\nwait 2");
        }
        asked.diamonds = watch.Now().credit - start.credit;
        asked.tickets = watch.Now().tickets - start.tickets;
        std::cout << "[ figures  ] " << ask.name << " " << when << ": " << asked.diamonds << " diamonds, "
                  << asked.tickets << " tickets" << (asked.isPlayed ? ", the video played" : "")
                  << (asked.isRefused ? ", refused with the word" : "") << "\n";
        return asked;
    };

    StopWithVideoRewardsDue(game, videoDay, R"("raffle": {"unclaimed": [2]},)");

    // 99 chests off line, whose requests then stay out on line: their frames are lost until the end.
    std::string chests;
    for (int chest = 0; chest < 99; ++chest) {
        chests += Format("send ui {0}\nwait 0.1\nsend ui {1}\nwait 0.1\n", UICtrlMsg::GetDiadmondUI_Open,
                         UICtrlMsg::GetDiadmondUI_Close);
    }
    game.Run(chests + "wait 1");
    std::mutex heldLock;
    std::set<std::string> held;
    const auto holdOut = [&] {
        const Json out = game.Save()["moneyOut"];
        const std::lock_guard lock(heldLock);
        for (const Json& request : out) {
            if (request["type"] == "C2S_update_credit") held.insert(request["request_id"].get<std::string>());
        }
    };
    holdOut();
    ASSERT_EQ(held.size(), 99u);
    // Until the bound is reached, the diamonds that the game asks for and a friend's code are lost on the way.
    std::atomic<bool> isReaching = true;
    relay.SetRule([&](const RelayMessage& message) {
        const Verdict verdict = watch.Decide(message);
        if (!message.fromClient) return verdict;
        if (message.type == "C2S_invited") return isReaching ? Verdict::Drop : verdict;
        if (message.type != "C2S_update_credit") return verdict;
        const std::lock_guard lock(heldLock);
        const bool isHeld = isReaching || held.contains(message.message["data"].value("request_id", std::string()));
        return isHeld ? Verdict::Drop : verdict;
    });
    StartServer();
    UntilLoggedInAgain(game);
    // Asked while off line whether to connect, which it has done by itself since.
    if (game.IsOpen("NetworkErrorUI")) game.Run("tap NetworkErrorUI/btn_nonReconnection\nwait 0.5");
    ASSERT_EQ(game.Save()["moneyOut"].size(), 99u);

    // A friend's code goes out as the 100th, and a dish's reward, which is owed, as the 101st; once the code is
    // accepted, its $2.00 are asked for with 100 out.
    game.Run(Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    EnterCode(game, code);
    game.Run("wait 0.5\n" + kDishReward.tap);
    PutAway(game, kDishReward);
    holdOut();
    EXPECT_EQ(game.Save()["moneyOut"].size(), 101u);
    const int beforeCode = watch.Now().credit;
    isReaching = false;  // The code goes again within 8 s.
    game.Run("until open NewInviteRewardUI\nwait 1");
    PutAway(game, kDishReward);  // Its popup came up above the invitation's, and its diamonds fly in first.
    game.Run("until closed RewardTransitionUI\ntap NewInviteRewardUI/com_c1/btn_claim\nwait 3");
    EXPECT_FALSE(game.IsOpen("NewInviteRewardUI")) << "Claim did nothing";
    EXPECT_EQ(game.Text("TopInfoUI/com_top/btn_paypal/text_diamond"), "$ 2.00") << "the reward did not fly in";
    if (game.IsOpen("NewInviteUI")) game.Run("tap " + kInviteWindow + "btn_close\nwait 0.5");
    std::cout << "[ figures  ] friend's code at the bound: $" << watch.Now().payPal << ", "
              << watch.Now().credit - beforeCode << " diamonds\n";
    EXPECT_EQ(watch.Now().payPal, 2) << "the friend's reward";
    EXPECT_EQ(game.Save()["moneyOut"].size(), 100u);

    for (const AtTheBound& ask : asks) {
        SCOPED_TRACE(ask.name);
        const Asked asked = play(ask, "at the bound");
        EXPECT_FALSE(asked.isPlayed) << "a video played at the bound";
        EXPECT_EQ(asked.isRefused, ask.isVideo);
        EXPECT_EQ(asked.diamonds, ask.isVideo ? 0 : ask.diamonds);
        EXPECT_EQ(asked.tickets, ask.isVideo ? 0 : ask.tickets);
        EXPECT_EQ(game.Save()["moneyOut"].size(), 100u);
    }

    // Once what was out is paid, what the bound refused is asked for again and pays.
    const int beforeHeld = watch.Now().credit;
    {
        const std::lock_guard lock(heldLock);
        held.clear();
    }
    UntilNoneOut(game, 120);
    EXPECT_EQ(watch.Now().credit - beforeHeld, 99 * 100 + 10) << "the chests and the dish's reward held out";
    for (const AtTheBound& ask : asks) {
        if (!ask.isVideo) continue;
        SCOPED_TRACE(ask.name + ", asked again");
        const Asked asked = play(ask, "asked again");
        EXPECT_TRUE(asked.isPlayed);
        EXPECT_EQ(asked.diamonds, ask.diamonds);
        EXPECT_EQ(asked.tickets, ask.tickets);
    }
    UntilNoneOut(game);
    EXPECT_EQ(game.Dump()["errors"], 0);
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0);
}

// With the server slow, each button that plays a video for a reward is tapped, its video watched, and its request held
// on the way to the server: while the request is out, the button plays no second video; once it is let through, the
// reward is paid once. Off line, such a button offers to connect, and the offer closes once the game is back on line.
TEST_F(DiamondRequests, NoVideoIsSpentOnARequestAlreadyOut) {
    GameProcess game(Game() + Arguments{"--switch", "CheckInUI=on"});
    game.ReachMainScreen();
    if (game.IsOpen("CheckInUI")) game.Run("tap CheckInUI/btn_close\nwait 0.5");
    game.Run(Format("set level 12\nset raffleGuide_Game true\nwait 1\nsend ui {0}\nwait 0.5",
                    UICtrlMsg::LevelUpPlayerUI_Close));
    const Json checkIn = ShippedRows("CheckIn").Tree();
    const Json videoDay = *std::ranges::find_if(checkIn, [](const Json& row) { return row["video"] == 1; });
    StopWithVideoRewardsDue(game, videoDay);

    // Off line, a reward's button offers to connect, as it does on this message; the game finds the server by itself.
    game.Run(Format("send ctrl {0}\nwait 0.5", static_cast<int>(CtrlMsg::WeakNetwork_ShowConnectUI)));
    EXPECT_TRUE(game.IsOpen("NetworkErrorUI")) << "no offer to connect";
    game.Shot("offer to connect");
    StartServer();
    UntilLoggedInAgain(game);
    EXPECT_FALSE(game.IsOpen("NetworkErrorUI")) << "the offer to connect stays on line";
    if (game.IsOpen("NetworkErrorUI")) game.Run("tap NetworkErrorUI/btn_nonReconnection\nwait 0.5");

    struct Button {
        std::string name;
        std::string open;    // Opens its window.
        std::string button;  // Plays the video.
        std::string request;
        Watch::Match isIt;
        std::vector<std::pair<std::string, std::string>> putAway;
        int diamonds = 0;  // What it pays.
        int tickets = 0;
    };
    const auto any = [](const Json&) { return true; };
    const std::pair<std::string, std::string> congratulation{"CommonCongratulationUI",
                                                             "CommonCongratulationUI/btn_get"};
    const std::vector<Button> buttons = {
        {"raffle advert ticket",
         Format("send ui {0}\nwait 1.5\n", UICtrlMsg::C_OpenRaffleUI),
         "RaffleUI/list_ticketAndDiamond/0/btn_buy",
         "C2S_common_raffle_pool_free_ticket",
         [](const Json& data) { return data.value("ad", false); },
         {{"RaffleUI", "RaffleUI/btn_close"}},
         0,
         1},
        {"check-in video day",
         Format("send ui {0}\nwait 0.5\n", UICtrlMsg::C_OpenCheckInUI),
         "CheckInUI/com_bottomStatus/btn_get",
         "C2S_daily_check_in",
         any,
         {congratulation, {"CheckInUI", "CheckInUI/btn_close"}},
         videoDay["reward"]},
        {"wake-up commission",
         Format("send ui {0}\nwait 1\n", UICtrlMsg::C_OpenWakeUpUI),
         "WakeUpUI/btn_free",
         "C2S_invite_wakeup_collect",
         any,
         {congratulation, {"WakeUpUI", "WakeUpUI/btn_close"}},
         50},
    };
    for (const Button& row : buttons) {
        SCOPED_TRACE(row.name);
        game.Run(row.open);
        // The raffle's daily ticket comes first.
        if (game.IsOpen("RaffleRewardPopUI")) game.Run("tap RaffleRewardPopUI/btn_claim\nwait 3");
        const Watch::Seen start = watch.Now();
        watch.Next(row.isIt, Verdict::Hold, true, row.request);
        game.Run("tap " + row.button + "\nwait 0.5");
        ASSERT_TRUE(game.IsOpen("TestAdvert")) << "no video";
        game.Run("wait 5");
        ASSERT_TRUE(watch.Now().isPicked) << "nothing was asked for";
        game.Shot(row.name + " out");
        game.Run("tap " + row.button + "\nwait 0.5");
        const bool isPlayedAgain = game.IsOpen("TestAdvert");
        game.Run("wait 5");
        std::cout << "[ figures  ] " << row.name
                  << " while out: " << (isPlayedAgain ? "a second video played" : "no second video") << "\n";
        EXPECT_FALSE(isPlayedAgain);

        relay.ReleaseHeld();
        watch.Next(nullptr, Verdict::Forward);
        UntilNoneOut(game);
        for (const auto& [window, tap] : row.putAway) {
            game.Run("wait 1.5");
            if (game.IsOpen(window)) game.Run("tap " + tap + "\nwait 2");
        }
        EXPECT_EQ(watch.Now().credit - start.credit, row.diamonds);
        EXPECT_EQ(watch.Now().tickets - start.tickets, row.tickets);
    }
    EXPECT_EQ(game.Dump()["errors"], 0);
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0);
}

// A once-only request (a friend's code, a check-in day) whose answer makes the game ask for its payout in a second
// request.
struct OnceOnly {
    std::string name;
    Arguments switches;
    std::string request;  // Its client message.
    std::string popup;    // What shows the payout.
    void (*ask)(Player& game, const std::string& friendsCode);
    double (*paid)(const Json& account);
    double due;  // Paid for it once, on a new account.
};

void PrintTo(const OnceOnly& kind, std::ostream* out) {
    *out << kind.name;
}

const OnceOnly kFriendsCode{"friendsCode",
                            {},
                            "C2S_invited",
                            "NewInviteRewardUI",
                            [](Player& game, const std::string& code) {
                                game.Run(Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
                                EnterCode(game, code);
                            },
                            [](const Json& account) { return account["SPEC_COIN"]["PP"].get<double>(); },
                            2};
const OnceOnly kCheckInDay{
    "checkInDay",
    {"--switch", "CheckInUI=on"},
    "C2S_daily_check_in",
    "CommonCongratulationUI",
    [](Player& game, const std::string&) {
        if (game.IsOpen("CheckInUI")) game.Run("tap CheckInUI/btn_close\nwait 0.5");
        game.Run(Format("send ui {0}\nwait 0.5\ntap CheckInUI/com_bottomStatus/btn_get", UICtrlMsg::C_OpenCheckInUI));
    },
    [](const Json& account) { return account["credit"].get<double>(); },
    200};

// How a second copy of the once-only request comes to be settled after the first.
enum class Copy {
    LostAndKilled,  // A's answer is lost and A killed; B takes the server's save and settles it; A starts again.
    HeldAnswers,    // The same with A running: its answers are held while B settles it, then let through.
    RestoredFolder  // A's whole folder is copied while the request is out, and put back once it is paid.
};

std::string NameOfCopy(const testing::TestParamInfo<std::tuple<OnceOnly, Copy>>& info) {
    static const std::string copies[] = {"LostAndKilled", "HeldAnswers", "RestoredFolder"};
    return std::get<0>(info.param).name + copies[static_cast<int>(std::get<1>(info.param))];
}

class OnceOnlyCopies : public DiamondRequests, public testing::WithParamInterface<std::tuple<OnceOnly, Copy>> {};

// Each copy of the request that is settled makes the game ask for the payout, which is paid once: every copy asks for
// it under the same id, which the server answers as a repeat after the first. A device whose ask is a repeat shows
// nothing; the one that was paid shows its popup.
TEST_P(OnceOnlyCopies, PayOnce) {
    const auto& [kind, copy] = GetParam();
    // The friend registers first, so the player's code is one past theirs.
    server->Stop(SIGTERM);
    server.reset();
    Server::TestServer({.dataDir = serverData}).PatchAccount("friend", "{}");
    StartServer();
    // While A's answers are held, those to the once-only request on the connection that sent it.
    std::atomic<bool> holdsA = false;
    std::atomic<int> holdsOn = 0;
    const std::string answer = "S2C_" + kind.request.substr(4);
    relay.SetRule([&](const RelayMessage& message) {
        const Verdict verdict = watch.Decide(message);
        if (holdsA && message.fromClient && message.type == kind.request && holdsOn == 0) holdsOn = message.connection;
        const bool isHeld = holdsA && !message.fromClient && message.connection == holdsOn && message.type == answer;
        return isHeld ? Verdict::Hold : verdict;
    });

    const Arguments as = Game("a") + kind.switches;
    std::optional<GameProcess> a(std::in_place, as);
    a->ReachMainScreen();
    a->Run(Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Open));
    const std::string code = std::to_string(std::stoi(a->Text(kInviteWindow + "text_code")) - 1);
    a->Run("tap " + kInviteWindow + "btn_close\nwait 0.5");

    const auto ask = [&](Verdict verdict) {
        watch.Next([](const Json&) { return true; }, verdict, false, kind.request);
        kind.ask(*a, code);
        Until(
            *a, [&] { return watch.Now().isPicked; }, "the once-only request never went");
    };
    const auto settleOnB = [&] {
        fs::copy_file(Folder("a") / "settings.json", Folder("b") / "settings.json");
        GameProcess b(Game("b") + kind.switches);
        b.ReachMainScreen();
        UntilNoneOut(b);
        b.Run("wait 1.5");
        b.Shot(kind.popup + "_onTheDeviceThatWasPaid");
        EXPECT_TRUE(b.IsOpen(kind.popup)) << "the device that was paid shows nothing";
        b.Write("quit\n");
        EXPECT_EQ(b.Stop(), 0);
    };
    const fs::path copied = Folder("copy");
    switch (copy) {
        case Copy::LostAndKilled:
            ask(Verdict::CutAfter);
            EXPECT_EQ(a->Stop(SIGKILL), 128 + SIGKILL);
            settleOnB();
            a.emplace(as);
            a->ReachMainScreen();
            a->Run("wait 3");
            break;
        case Copy::HeldAnswers:
            holdsA = true;
            ask(Verdict::Forward);
            a->Run("wait 1");
            settleOnB();
            holdsA = false;
            relay.ReleaseHeld();
            a->Run("wait 3");
            break;
        case Copy::RestoredFolder:
            ask(Verdict::Drop);
            a->Write("quit\n");
            EXPECT_EQ(a->Stop(), 0);
            fs::copy(Folder("a"), copied, fs::copy_options::recursive);
            a.emplace(as);
            a->ReachMainScreen();
            UntilNoneOut(*a);
            a->Run("wait 1.5");
            EXPECT_TRUE(a->IsOpen(kind.popup)) << "the device that was paid shows nothing";
            a->Write("quit\n");
            EXPECT_EQ(a->Stop(), 0);
            fs::remove_all(Folder("a"));
            fs::copy(copied, Folder("a"), fs::copy_options::recursive);
            a.emplace(as);
            a->ReachMainScreen();
            a->Run("wait 3");
            break;
    }
    UntilNoneOut(*a);
    a->Run("wait 1.5");
    EXPECT_FALSE(a->IsOpen(kind.popup)) << "a repeated payout shows it again";
    a->Write("quit\n");
    EXPECT_EQ(a->Stop(), 0);
    relay.SetRule([this](const RelayMessage& message) { return watch.Decide(message); });
    const double paid = kind.paid(StopServer());
    std::cout << "[ figures  ] " << kind.name << ": " << paid << " paid, " << kind.due << " due\n";
    EXPECT_EQ(paid, kind.due);
}

INSTANTIATE_TEST_SUITE_P(DiamondRequests, OnceOnlyCopies,
                         testing::Combine(testing::Values(kFriendsCode, kCheckInDay),
                                          testing::Values(Copy::LostAndKilled, Copy::HeldAnswers,
                                                          Copy::RestoredFolder)),
                         NameOfCopy);

}  // namespace
}  // namespace Testing
