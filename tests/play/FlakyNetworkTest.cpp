// Money over a network that fails in every way a phone's does, in the real programs: a link that dies and stays open,
// and a trial of every money path over a relay that drops, holds, delays, duplicates and cuts, with the game killed now
// and then. What the server holds at the end must be what the player was granted and shown.
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "framework/core/messages/UICtrlMsg.h"
#include "play/Payouts.h"
#include "play/Trials.h"
#include "runtime/io/Files.h"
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
            if (uid_.empty()) uid_ = data["uid"];
            if (data["uid"] != uid_) otherUid_ = data["uid"];
            if (data.contains("basic") && data["basic"].is_object() && data["basic"].contains("credit")) {
                credit_ = data["basic"]["credit"];
            }
        }
        if (message.type == "S2C_update_credit" && data.contains("credit")) credit_ = data["credit"];
    }
    // The account that logged in first, and the last other one.
    std::string Uid() const {
        const std::lock_guard lock(mutex_);
        return uid_;
    }
    std::string OtherUid(const std::string&) const {
        const std::lock_guard lock(mutex_);
        return otherUid_;
    }
    int Credit() const {
        const std::lock_guard lock(mutex_);
        return credit_;
    }

private:
    mutable std::mutex mutex_;
    std::string uid_, otherUid_;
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
constexpr int kDishReward = 10;        // A dish's first level 5.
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
    game.Run(kTapTalent + "tap TalentUI/btn_close\nwait 0.5\n" + kOpenChest + kCloseChest);
    const std::optional<double> noticed = SecondsUntilOnlineIs(game, false, 40);
    ASSERT_TRUE(noticed) << "still online 40 s into a dead link";
    EXPECT_LE(*noticed, 25);
    relay.SetDead(false);
    ASSERT_TRUE(SecondsUntilOnlineIs(game, true, 90)) << "never back online";
    game.Run("wait 15");  // What was out goes again after the login.

    const Json save = game.Save();
    const int level = TalentLevel(save, 1);
    EXPECT_LE(level, 1);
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

// ---- The trial

const std::string kInvite = "NewInviteUI/com_inviteWindow/";

// The faults of a flaky link, drawn for each message from the seed, its type, direction and how many of that kind came
// before it, so that the same run meets the same faults whatever the threads' timing.
class FlakyLink {
public:
    enum Fault { Drop, Hold, Delay, Duplicate, CutBefore, CutAfter, CutBetween, FaultCount };
    static constexpr const char* kNames[] = {
        "dropped", "held", "delayed", "duplicated", "cut before", "cut after", "cut between messages"};

    explicit FlakyLink(unsigned seed) : seed_(seed) {}

    // The verdict, and the fault's name when there is one.
    std::pair<Verdict, const char*> Decide(const RelayMessage& message) {
        std::uint64_t roll = 0;
        std::chrono::milliseconds delay{0};
        {
            const std::lock_guard lock(mutex_);
            if (isHealthy_) return {Verdict::Forward, nullptr};
            const int nth = ++seen_[{message.type, message.fromClient}];
            std::seed_seq mix{seed_, static_cast<unsigned>(std::hash<std::string>{}(message.type)),
                              static_cast<unsigned>(message.fromClient), static_cast<unsigned>(nth)};
            std::mt19937 engine(mix);
            roll = engine() % 1000;
            delay = std::chrono::milliseconds(100 + engine() % 1900);
        }
        // About one message in six meets a fault.
        const Fault fault = roll < 30    ? Drop
                            : roll < 55  ? Hold
                            : roll < 90  ? Delay
                            : roll < 120 ? Duplicate
                            : roll < 145 ? CutBefore
                            : roll < 170 ? CutAfter
                                         : FaultCount;
        if (fault == FaultCount) return {Verdict::Forward, nullptr};
        Count(fault);
        constexpr Verdict kVerdicts[] = {Verdict::Drop,      Verdict::Hold,      Verdict::Forward,
                                         Verdict::Duplicate, Verdict::CutBefore, Verdict::CutAfter};
        if (fault == Delay) std::this_thread::sleep_for(delay);
        return {kVerdicts[fault], kNames[fault]};
    }
    void SetHealthy(bool isHealthy) {
        const std::lock_guard lock(mutex_);
        isHealthy_ = isHealthy;
    }
    void Count(Fault fault) {
        const std::lock_guard lock(mutex_);
        ++faults_[fault];
    }
    std::string Figures() const {
        const std::lock_guard lock(mutex_);
        std::string text;
        for (int fault = 0; fault < FaultCount; ++fault) text += Format("{0} {1}, ", faults_[fault], kNames[fault]);
        return text;
    }

private:
    const unsigned seed_;
    mutable std::mutex mutex_;
    bool isHealthy_ = true;
    std::map<std::pair<std::string, bool>, int> seen_;
    int faults_[FaultCount] = {};
};

// The one random source of the player's choices.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int Below(int count) { return static_cast<int>(engine_() % count); }
    bool OneIn(int count) { return Below(count) == 0; }

private:
    std::mt19937 engine_;
};

bool HasWindow(const Json& dump, const std::string& window) {
    return std::ranges::count(dump["windows"], Json(window)) > 0;
}

std::string TextIn(const Json& dump, const std::string& path) {
    return dump["texts"].value(path, "(not shown)");
}

// What the first purchases cost, each priced by the next row of a column of negative numbers; past the last row that
// names a price, the last price holds.
int CostOfFirst(const Json& table, const char* column, int purchases) {
    std::vector<int> prices;
    for (const Json& row : table) {
        if (row.at(column) != 0) prices.push_back(-row.at(column).get<int>());
    }
    int cost = 0;
    for (int bought = 0; bought < purchases && !prices.empty(); ++bought) {
        cost += prices[std::min<size_t>(bought, prices.size() - 1)];
    }
    return cost;
}

// What talent levels and egg draws cost, pinned so that tuning the shipped table changes nothing here.
constexpr const char* kConsume = R"([
    {"id": 1, "talent1": -20, "talent2": -30, "talent3": -50, "gashapon": -30},
    {"id": 2, "talent1": -40, "talent2": -60, "talent3": -100, "gashapon": -60},
    {"id": 3, "talent1": -60, "talent2": -90, "talent3": -150, "gashapon": -100},
    {"id": 4, "talent1": -80, "talent2": -120, "talent3": -200, "gashapon": -150},
    {"id": 5, "talent1": -100, "talent2": -150, "talent3": -250, "gashapon": -200},
    {"id": 6, "talent1": -120, "talent2": -180, "talent3": -300, "gashapon": 0},
    {"id": 7, "talent1": -140, "talent2": -210, "talent3": -350, "gashapon": 0},
    {"id": 8, "talent1": -160, "talent2": -240, "talent3": -400, "gashapon": 0},
    {"id": 9, "talent1": -180, "talent2": -270, "talent3": -450, "gashapon": 0},
    {"id": 10, "talent1": -200, "talent2": -300, "talent3": -500, "gashapon": 0}])";

// A player who spends and earns in every way the game offers, over the flaky link, with a friend on the same server.
class FlakyTrial {
public:
    FlakyTrial()
        : seed_(Setting("PEXA_SEED", 1)),
          dice_(seed_),
          link_(seed_),
          key_(Relay::ShareKey()),
          serverData_(Folder("server")),
          tables_(PinnedRewards()) {
        Runtime::Files::Replace(Folder("tables") / "consume.json", kConsume);
        server_.emplace(serverData_, Arguments{"--plain"} + tables_);
        relay_.emplace(server_->Address(), key_);
        relay_->SetRule([this](const RelayMessage& message) {
            ledger_.Watch(message);
            const auto [verdict, fault] = link_.Decide(message);
            Note(message, fault);
            return verdict;
        });
    }

    // Registers the player and gives them diamonds and a card balance to spend.
    void SetUp() {
        {
            GameProcess ann(AnnsArguments());
            ReachEveryFeature(ann);
            ann.Run(Format("send ui {0}\nwait 0.8", UICtrlMsg::NewInviteUI_Open));
            annsCode_ = ann.Text(kInvite + "text_code");
            ann.Write("quit\n");
            ASSERT_EQ(ann.Stop(), 0) << ann.Complaints();
        }
        uid_ = ledger_.Uid();
        ASSERT_FALSE(uid_.empty());
        ASSERT_NE(annsCode_, "(not shown)");
        RestartServer([&](Server::TestServer& store) {
            store.PatchAccount(uid_, Format(R"({{"credit": {0}, "SPEC_COIN": {{"PP": {1}}}}})", kDiamonds, kCards));
        });
        ann_.emplace(AnnsArguments());
        ann_->ReachMainScreen();
        bob_.emplace(Arguments{"--data", Folder("bob"), "--seed", "2"} + relay_->ClientArguments());
        bob_->ReachMainScreen();
        Open(*bob_, UICtrlMsg::NewInviteUI_Open);
        bobsCode_ = bob_->Text(kInvite + "text_code");
        ASSERT_NE(bobsCode_, "(not shown)");
        PutAwayPopups(*bob_);
        link_.SetHealthy(false);
    }

    void Play(int steps) {
        struct Step {
            const char* name;
            void (FlakyTrial::*play)();
            int weight;
        };
        const std::vector<Step> kSteps = {{"chest", &FlakyTrial::OpenChest, 3},
                                          {"talent", &FlakyTrial::TapTalent, 3},
                                          {"egg", &FlakyTrial::DrawEgg, 2},
                                          {"dish reward", &FlakyTrial::OpenDishReward, 2},
                                          {"PayPal claim", &FlakyTrial::ClaimPayPal, 2},
                                          {"Google Play claim", &FlakyTrial::ClaimGooglePlay, 2},
                                          {"check-in", &FlakyTrial::CheckIn, 1},
                                          {"bob enters ann's code", &FlakyTrial::EnterAnnsCode, 1},
                                          {"ann enters bob's code", &FlakyTrial::EnterBobsCode, 1},
                                          {"rung", &FlakyTrial::RedeemRung, 2}};
        int total = 0;
        for (const Step& step : kSteps) total += step.weight;
        for (int done = 0; done < steps; ++done) {
            PutAwayPopups(*ann_);
            int roll = dice_.Below(total);
            const Step& step =
                *std::ranges::find_if(kSteps, [&](const Step& each) { return (roll -= each.weight) < 0; });
            Note(Format("step {0}: {1}", done, step.name));
            (this->*step.play)();
            ++actions_;
            PutAwayPopups(*ann_);
            if (dice_.OneIn(6)) relay_->ReleaseHeld();
            if (dice_.OneIn(8)) {
                link_.Count(FlakyLink::CutBetween);
                Note("every connection cut");
                relay_->Cut();
            }
            if (dice_.OneIn(10)) {
                Note("ann killed");
                KillAnn();
            }
            ann_->Run(Format("wait {0}", 0.5 + dice_.Below(30) / 10.0));
            bob_->Run("wait 0.5");
        }
    }

    // Heals the link, lets both games settle, and compares what the server holds with what the player was granted.
    void Settle() {
        link_.SetHealthy(true);
        relay_->ReleaseHeld();
        relay_->Cut();  // Requests that wait for an answer on a connection that dropped their reply go at the login.
        for (GameProcess* game : {&*ann_, &*bob_}) {
            bool isSettled = false;
            for (int second = 0; second < 120 && !isSettled; ++second) {
                game->Run("wait 1");
                const Json dump = game->Dump();
                isSettled = dump["online"] == true && dump["save"].value("moneyOut", Json::array()).empty() &&
                            dump["save"].value("redemptionsOut", Json::array()).empty();
            }
            EXPECT_TRUE(isSettled) << "never settled: " << game->Dump()["save"].value("moneyOut", Json());
        }
        PutAwayPopups(*ann_);
        ann_->Run("wait 3");
        bob_->Run("wait 3");
        Check();
    }

private:
    static constexpr int kDiamonds = 5000;
    static constexpr double kCards = 10;
    static constexpr int kInvitedDiamonds = 200;  // The server's own setting.
    static constexpr double kCodeReward = 2;      // The pinned invitation table's first rung, and its reward.
    static constexpr double kRung = 2;

    Arguments AnnsArguments() const {
        return Arguments{"--data", Folder("ann"), "--switch", "CheckInUI=on"} + relay_->ClientArguments() +
               Later(annsClock_);
    }

    void RestartServer(const std::function<void(Server::TestServer&)>& change) {
        const std::string address = server_->Address();
        server_->Stop(SIGTERM);
        server_.reset();
        {
            Server::TestServer store({.dataDir = serverData_});
            change(store);
        }
        server_.emplace(serverData_, Arguments{"--plain", "--listen", address} + tables_);
    }

    // The clock of the next start goes on from where the killed game's stood: a dump's time counts from its start.
    void KillAnn() {
        ++kills_;
        annsClock_ += static_cast<std::int64_t>(ann_->Dump()["time"].get<double>()) + 1;
        ann_->Stop(SIGKILL);
        ann_.reset();
        ann_.emplace(AnnsArguments());
        ann_->Run("until started\nwait 0.5");
    }

    // The window that takes taps: the newest, but for those that always stay.
    static std::string Topmost(const Json& dump) {
        const Arguments windows = dump["windows"].get<Arguments>();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (*window != "TopInfoUI" && *window != "WaterMaskUI" && *window != "BroadcastUI") return *window;
        }
        return "";
    }
    // Taps a widget only while its window is on top: a tap on a missing one ends the game's script, and one on a
    // covered one reaches the window above.
    static bool TapIn(GameProcess& game, const std::string& window, const std::string& path, double wait = 0.3) {
        if (Topmost(game.Dump()) != window) return false;
        game.Run(Format("tap {0}/{1}\nwait {2}", window, path, wait));
        return true;
    }
    static void Open(GameProcess& game, UICtrlMsg window, const std::string& parameter = "", double wait = 0.8) {
        game.Run(Format("send ui {0} {1}\nwait {2}", window, parameter, wait));
    }
    // Puts away the windows above the main screen, the newest first, by what closes each; a window that nothing here
    // closes (the reconnection's, a flight) is waited out.
    static void PutAwayPopups(GameProcess& game) {
        static const std::map<std::string, std::string> kClosings = {
            {"CommonCongratulationUI", "tap CommonCongratulationUI/btn_get\nwait 1.5"},
            {"GetDiadmondUI", "tap GetDiadmondUI/btn_tap\nwait 1.5"},
            {"CookLevelRewardUI", "tap CookLevelRewardUI/btn_tap\nwait 1.5"},
            {"GashaponConfirmUI", "tap GashaponConfirmUI/btn_confirm\nwait 0.3"},
            {"NetworkErrorUI", "tap NetworkErrorUI/btn_close\nwait 0.3"},
            {"TalentUI", "tap TalentUI/btn_close\nwait 0.5"},
            {"CheckInUI", "tap CheckInUI/btn_close\nwait 0.5"},
            {"OfflineProfitUI", "tap OfflineProfitUI/btn_close\nwait 1.5"},
            {"LevelUpPlayerUI", Format("send ui {0}\nwait 0.3", UICtrlMsg::LevelUpPlayerUI_Close)},
            {"GashaponUI", Format("send ui {0}\nwait 0.5", UICtrlMsg::GashaponUI_Close)},
            {"NewInviteUI", Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteUI_Close)},
            {"NewInviteEmailUI", Format("send ui {0}\nwait 0.5", UICtrlMsg::NewInviteEmailUI_Close)},
            {"NewInviteRewardUI", "tap NewInviteRewardUI/com_c1/btn_claim\nwait 2.5"},
            {"GetRewardUI", Format("send ui {0}\nwait 0.5", UICtrlMsg::GetRewardUI_Close)}};
        for (int round = 0; round < 12; ++round) {
            const std::string window = Topmost(game.Dump());
            if (window == "MainUI" || window.empty()) return;
            const auto closing = kClosings.find(window);
            game.Run(closing == kClosings.end() ? "wait 1" : closing->second);
        }
    }

    // Runs the script that opens a popup which pays as it opens, and counts it when it shows its amount. One left open
    // by an earlier step, under a window that nothing here closes, is not opened again: a player could not reach it.
    void CountOpening(const std::string& script, const std::string& window, const std::string& amount,
                      const std::string& shown, int& count) {
        if (HasWindow(ann_->Dump(), window)) return;
        ann_->Run(script + "\nwait 0.6");
        const Json dump = ann_->Dump();
        if (HasWindow(dump, window) && TextIn(dump, window + "/" + amount) == shown) ++count;
    }
    void OpenChest() {
        CountOpening(Format("send ui {0}", UICtrlMsg::GetDiadmondUI_Open), "GetDiadmondUI", "text_diamond", "+100",
                     chests_);
        TapIn(*ann_, "GetDiadmondUI", "btn_tap", 1.5);
    }
    // The popup of a dish's first level 5.
    void OpenDishReward() {
        CountOpening(Format("set bagDataList [{{\"id\": 301, \"lv\": 5, \"index\": 0}}]\nsend ui {0} 301",
                            UICtrlMsg::CookLevelReward),
                     "CookLevelRewardUI", "text_diamond", "+10", dishRewards_);
        TapIn(*ann_, "CookLevelRewardUI", "btn_tap", 1.5);
    }
    void TapTalent() {
        Open(*ann_, UICtrlMsg::TalentUI_Open);
        TapIn(*ann_, "TalentUI", "list_items/0/btn_talentButton");
    }
    void DrawEgg() {
        Open(*ann_, UICtrlMsg::GashaponUI_Open);
        if (TapIn(*ann_, "GashaponUI", "com_main/btn_getGacha", 3)) TapIn(*ann_, "GashaponConfirmUI", "btn_confirm");
    }
    // A claim popup pays as it opens, and its button flies the payment in.
    void Claim(const std::string& value, const std::string& shown, int& claims) {
        CountOpening(Format("send ui {0} {1}", UICtrlMsg::GetRewardUI_Open, value), "GetRewardUI", "com_c1/text_cash",
                     shown, claims);
        TapIn(*ann_, "GetRewardUI", "com_c1/btn_claim", 2.5);
    }
    void ClaimPayPal() { Claim(R"({"value": 0.7, "setting": "adPayple"})", "$0.70", payPalClaims_); }
    void ClaimGooglePlay() { Claim(R"({"value": 0.3})", "$0.30", googlePlayClaims_); }
    void CheckIn() {
        Open(*ann_, UICtrlMsg::C_OpenCheckInUI, "", 0.5);
        if (TapIn(*ann_, "CheckInUI", "com_bottomStatus/btn_get", 1.5)) {
            TapIn(*ann_, "CommonCongratulationUI", "btn_get", 1.5);
        }
    }
    // The rungs show to a player who has entered a friend's code.
    static void EnterCode(GameProcess& game, const std::string& code) {
        Open(game, UICtrlMsg::NewInviteUI_Open);
        if (TextIn(game.Dump(), kInvite + "btn_get/title") == "(not shown)") return;  // Taken, or not open.
        game.Run(Format("tap {0}text_inputInviteCode\ntype {1}\ntap {0}btn_get\nwait 1.5", kInvite, code));
        TapIn(game, "NewInviteRewardUI", "com_c1/btn_claim", 2.5);
        PutAwayPopups(game);
    }
    void EnterAnnsCode() { EnterCode(*bob_, annsCode_); }
    void EnterBobsCode() { EnterCode(*ann_, bobsCode_); }
    void RedeemRung() {
        Open(*ann_, UICtrlMsg::NewInviteUI_Open);
        if (!TapIn(*ann_, "NewInviteUI", "com_inviteWindow/list_rewards/0/btn_redeem", 0.6)) return;
        if (!HasWindow(ann_->Dump(), "NewInviteEmailUI")) return;
        ann_->Run("tap NewInviteEmailUI/textp_email\ntype ann@example.com");
        ann_->Run("tap NewInviteEmailUI/textp_retype\ntype ann@example.com");
        TapIn(*ann_, "NewInviteEmailUI", "btn_redeem");
        TapIn(*ann_, "NewInviteEmailUI", "btn_google");
        TapIn(*ann_, "NewInviteEmailUI", "btn_redeem", 1);
    }

    // The trial's log, printed when it finds a mismatch: its steps, and each money message with the fault it met.
    void Note(const std::string& line) {
        const std::lock_guard lock(logMutex_);
        log_ += line + "\n";
    }
    void Note(const RelayMessage& message, const char* fault) {
        static const std::vector<std::string> kMoney = {"update",   "redeem",     "invited",
                                                        "check_in", "credit2USD", "login"};
        const bool isMoney = std::ranges::any_of(
            kMoney, [&](const std::string& word) { return message.type.find(word) != std::string::npos; });
        if (!isMoney && !fault) return;
        std::string data = message.message.is_object() ? message.message.value("data", Json()).dump() : "";
        if (message.type.ends_with("reg_login")) data.clear();  // Whole saves.
        const std::string err = message.message.is_object() ? message.message.value("err", Json("")).dump() : "";
        Note(Format("  connection {0}: {1} {2} {3}{4}", message.connection, message.type.empty() ? "?" : message.type,
                    fault ? fault : "passed", data.substr(0, 160),
                    err == "\"\"" || err == "null" ? "" : " err " + err));
    }

    // Every figure the server holds against what the games hold and show.
    void Check() {
        const Json annSave = ann_->Save();
        const std::string annsBar = ann_->Text("TopInfoUI/com_top/btn_paypal/text_diamond");
        Open(*ann_, UICtrlMsg::NewInviteUI_Open);
        const Json annInvite = ann_->Dump();
        Open(*bob_, UICtrlMsg::NewInviteUI_Open);
        const Json bobInvite = bob_->Dump();
        const std::string bobUid = ledger_.OtherUid(uid_);
        for (GameProcess* game : {&*ann_, &*bob_}) {
            game->Write("quit\n");
            EXPECT_EQ(game->Stop(), 0) << game->Complaints();
        }
        server_->Stop(SIGTERM);
        server_.reset();
        Server::TestServer store({.dataDir = serverData_});
        const Json ann = Json::parse(store.ReadAccount(uid_));
        const Json bob = Json::parse(store.ReadAccount(bobUid));
        const Json consume = Json::parse(kConsume);

        int mismatches = 0;
        const auto expect = [&](const std::string& what, double held, double due) {
            if (std::abs(held - due) < 1e-4) return;
            ++mismatches;
            ADD_FAILURE() << what << ": the server holds " << held << ", the player was granted or shown " << due;
        };
        const int talent = TalentLevel(annSave, 1);
        const int eggs = annSave.value("eggCount", 0);
        EXPECT_EQ(annSave.value("eggCountDaily", 0), eggs) << "a day passed, which the prices below do not follow";
        const bool checkedIn = ann["daily_check_in"]["next_time"] != 0;
        EXPECT_TRUE(HasWindow(annInvite, "NewInviteUI"));
        const bool isAnnInvited = TextIn(annInvite, kInvite + "btn_get/title") == "(not shown)";
        const int checkInReward = 200;
        const int diamonds = kDiamonds + chests_ * kChestDiamonds + dishRewards_ * kDishReward +
                             (checkedIn ? checkInReward : 0) + (isAnnInvited ? kInvitedDiamonds : 0) -
                             CostOfFirst(consume, "talent1", talent) - CostOfFirst(consume, "gashapon", eggs);
        expect("ann's diamonds", ann["credit"].get<double>(), diamonds);
        expect("ann's talent level in the server's save", TalentLevel(ann["preferences"], 1), talent);
        expect("ann's Google Play cash in the server's save", ann["preferences"].value("gpCash", 0.0),
               0.3 * googlePlayClaims_);
        expect("ann's Google Play cash in her save", annSave.value("gpCash", 0.0), 0.3 * googlePlayClaims_);

        // A rung shows "Redeemed" once its record is booked, and the friend's code input goes once it is taken.
        int redeemed = 0;
        for (const auto& [path, text] : annInvite["texts"].items()) {
            if (path.starts_with(kInvite + "list_rewards/") && text == "Redeemed") ++redeemed;
        }
        const Json& records = ann["card_redemptions"]["PP"];
        expect("ann's rung records", records.is_array() ? records.size() : 0, redeemed);
        expect("ann's PayPal card", ann["SPEC_COIN"]["PP"].get<double>(),
               kCards + 0.7 * payPalClaims_ + (isAnnInvited ? kCodeReward : 0) - kRung * redeemed);
        expect("ann's PayPal card on her bar", ann["SPEC_COIN"]["PP"].get<double>(),
               annsBar.starts_with("$ ") ? std::stod(annsBar.substr(2)) : -1);
        expect("ann's code taken", ann["personal"]["invited"].get<int>(), isAnnInvited ? 1 : 0);
        EXPECT_TRUE(HasWindow(bobInvite, "NewInviteUI"));
        const bool isInvited = TextIn(bobInvite, kInvite + "btn_get/title") == "(not shown)";
        expect("bob's code taken", bob["personal"]["invited"].get<int>(), isInvited ? 1 : 0);
        expect("bob's PayPal card", bob["SPEC_COIN"].value("PP", 0.0), isInvited ? kCodeReward : 0.0);
        expect("bob's diamonds", bob["credit"].get<double>(), isInvited ? kInvitedDiamonds : 0);

        if (mismatches > 0) {
            const std::lock_guard lock(logMutex_);
            std::cout << log_;
        }
        std::cout << Format(
            "seed {0}: {1} actions ({2} chests, {14} dish rewards, talent level {3}, {4} eggs, {5} PayPal and {6} "
            "Google Play claims, "
            "check-in {7}, codes {8} {13}, {9} rungs); faults: {10}{11} kills; {12} mismatches\n",
            seed_, actions_, chests_, talent, eggs, payPalClaims_, googlePlayClaims_, checkedIn, isInvited, redeemed,
            link_.Figures(), kills_, mismatches, isAnnInvited, dishRewards_);
    }

    const unsigned seed_;
    Dice dice_;
    FlakyLink link_;
    Ledger ledger_;
    const Runtime::CipherKey key_;
    const fs::path serverData_;
    const Arguments tables_;
    std::optional<ServerProcess> server_;
    std::optional<Relay> relay_;
    std::optional<GameProcess> ann_, bob_;
    std::mutex logMutex_;
    std::string log_;
    std::string uid_, annsCode_, bobsCode_;
    std::int64_t annsClock_ = 0;
    int actions_ = 0, kills_ = 0, chests_ = 0, dishRewards_ = 0, payPalClaims_ = 0, googlePlayClaims_ = 0;
};

TEST(FlakyNetwork, EveryTapChargesOnceAndEveryPayoutPaysOnceWhateverTheNetworkDoes) {
    FlakyTrial trial;
    trial.SetUp();
    if (HasFatalFailure()) return;
    // About a second and a half an action: the long form plays for about half the minutes it is given.
    trial.Play(ShortOrLong(40, 20 * Setting("PEXA_SOAK_MINUTES", 5)));
    trial.Settle();
}

}  // namespace
}  // namespace Testing
