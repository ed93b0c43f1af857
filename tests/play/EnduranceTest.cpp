// Trials that the game must come through with nothing lost. They are short unless PEXA_ENDURANCE is "long";
// bench/endurance runs the long forms. PEXA_SEED picks other random choices.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/data/Tables.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginModel.h"
#include "play/Windows.h"
#include "play/Trials.h"
#include "runtime/io/Files.h"
#include "runtime/widgets/Stage.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;
using testing::HasSubstr;

// Apart from the game's own random numbers.
class Dice {
public:
    int Below(size_t count) { return static_cast<int>(engine_() % count); }
    double Fraction() { return std::generate_canonical<double, 32>(engine_); }
    template <class T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[Below(choices.size())];
    }

    const int seed = Setting("PEXA_SEED", 1);

private:
    std::mt19937 engine_{static_cast<unsigned>(seed)};
};

// No feature uses this key, so it holds whatever a trial has put there.
constexpr const char* kMark = "ppRewardSecond";

std::string Marking(int value) {
    return Format("set {0} {1}\n", kMark, value);
}

// Nothing when the program has ended.
std::optional<Json> NextDump(Process& game) {
    try {
        return Json::parse(game.ReadLine());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// ---- The game is killed

// Successive runs on one data folder. Play is cut into numbered steps, so the save tells how much of it has survived.
class KilledGame {
public:
    explicit KilledGame(fs::path folder) : folder_(std::move(folder)) {}

    // Kills it that long after it has printed that many dumps; the first comes when the game has started.
    void PlayAndKill(int dumps, Seconds delay) {
        ++runs_;
        GameProcess game(Arguments{"--data", folder_, "--seed", std::to_string(runs_)} + Later(runs_ * 60));
        std::string script = "until started\nwait 0.1\ndump\n";
        for (int step = 1; step <= kStepsPerRun; ++step) {
            script += Marking(runs_ * kStepsPerRun + step) + "wait 0.5\ndump\n";
        }
        game.Write(script);

        std::vector<Json> seen;
        while (std::ssize(seen) < dumps) seen.push_back(Json::parse(game.ReadLine()));
        std::this_thread::sleep_for(delay);
        EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL) << game.Complaints();
        while (const auto dump = NextDump(game)) seen.push_back(*dump);
        if (seen.empty()) return;

        ExpectNothingLost(seen.front());
        EXPECT_EQ(seen.back()["errors"], 0) << game.Complaints();
        mustSurvive_ = seen[std::max<std::ptrdiff_t>(std::ssize(seen) - 1 - kStepsAtRisk, 0)];
    }

    static constexpr int kStepsPerRun = 70;

private:
    // With the step in progress and the one that a save falls into, that makes 11 s.
    static constexpr int kStepsAtRisk = 20;

    void ExpectNothingLost(const Json& start) const {
        EXPECT_EQ(start["online"], true);
        if (mustSurvive_.is_null()) return;
        EXPECT_EQ(start["texts"].at("WaterMaskUI/text_code"), mustSurvive_["texts"].at("WaterMaskUI/text_code"));
        for (const char* key : {kMark, "coin"}) EXPECT_GE(start["save"][key], mustSurvive_["save"][key]) << key;
    }

    fs::path folder_;
    int runs_ = 0;
    Json mustSurvive_;
};

TEST(Endurance, AKilledGameStartsAgainWithAtMostElevenSecondsGone) {
    Dice dice;
    const auto launch = std::chrono::steady_clock::now();
    KilledGame(Folder("timed")).PlayAndKill(1, {});
    const Seconds startUp = std::chrono::steady_clock::now() - launch;

    // A first start has the most to write, so there are several.
    for (int player = 0; player < ShortOrLong(1, 20); ++player) {
        KilledGame game(Folder(Format("player{0}", player)));
        for (int kill = 0; kill < ShortOrLong(4, 10); ++kill) {
            SCOPED_TRACE(Format("player {0}, kill {1}", player, kill));
            if (kill % 3 == 0) {
                game.PlayAndKill(0, startUp * dice.Fraction());
            } else {
                game.PlayAndKill(15 + dice.Below(KilledGame::kStepsPerRun - 25), Seconds(0.03 * dice.Fraction()));
            }
        }
        game.PlayAndKill(1, {});
    }
}

// ---- Files are damaged

constexpr int kKnownMark = 7;

// Gives the account that it played as.
std::string PlayAndQuit(const Arguments& arguments) {
    GameProcess game(arguments);
    game.Run("until started\n" + Marking(kKnownMark));
    const std::string account = game.Text("WaterMaskUI/text_code");
    EXPECT_EQ(game.Stop(), 0) << game.Complaints();
    return account;
}

// The game plays on from the known save, and as that account when one is named, asks for a connection, or ends with a
// sentence. Gives whether it plays.
bool StartsOrSaysWhyNot(GameProcess& game, const std::string& account = {}) {
    for (int second = 0; second < 60; ++second) {
        Json dump;
        try {
            game.Write("wait 1\n");
            dump = game.Dump();
        } catch (const std::runtime_error&) {
            EXPECT_EQ(game.Stop(), 1) << game.Complaints();
            EXPECT_THAT(game.Complaints(), testing::ContainsRegex("pexa: [^\n]*/pexa-test-"));  // It names the place.
            return false;
        }
        if (dump["started"]) {
            EXPECT_EQ(dump["save"][kMark], kKnownMark) << game.Complaints();
            if (!account.empty()) {
                EXPECT_EQ(dump["texts"].value("WaterMaskUI/text_code", ""), account);
            }
            EXPECT_EQ(game.Stop(), 0) << game.Complaints();
            return true;
        }
        if (std::ranges::count(dump["windows"].get<Arguments>(), "ReconnectUI") > 0) return false;
    }
    ADD_FAILURE() << "It neither starts nor says why not. " << game.Complaints();
    return false;
}

enum Damage { Truncated, Noise, Deleted, DamageCount };
constexpr const char* kDamageNames[] = {" truncated", " filled with noise", " deleted"};

void Inflict(Damage damage, const fs::path& file, Dice& dice) {
    if (damage == Deleted) return void(fs::remove(file));
    if (damage == Truncated) return fs::resize_file(file, dice.Below(fs::file_size(file)));
    std::string noise(fs::file_size(file), 0);
    for (char& byte : noise) byte = static_cast<char>(dice.Below(256));
    Files::Replace(file, noise);
}

// Damages each file in a copy of the folder of its own: in every way, or in the short form in one.
void WithEachFileDamaged(const fs::path& intact, const std::function<void(fs::path copy, fs::path file)>& check) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(intact)) {
        const bool isKept = entry.is_regular_file() && entry.path().extension() != ".log";
        if (isKept) files.push_back(fs::relative(entry, intact));
    }
    std::ranges::sort(files);

    Dice dice;
    const fs::path copy = Paths::Data() / "copy";
    int turn = dice.seed;
    for (const fs::path& file : files) {
        for (int way = 0; way < ShortOrLong<int>(1, DamageCount); ++way) {
            const auto damage = static_cast<Damage>(turn++ % DamageCount);
            SCOPED_TRACE(file.string() + kDamageNames[damage]);
            fs::remove_all(copy);
            fs::copy(intact, copy, fs::copy_options::recursive);
            Inflict(damage, copy / file, dice);
            check(copy, file);
        }
    }
}

TEST(Endurance, ItStartsFromTheFilesThatAreStillGood) {
    const std::string account = PlayAndQuit({"--data", Folder("intact")});
    WithEachFileDamaged(Folder("intact"), [&](const fs::path& copy, const fs::path& file) {
        GameProcess game({"--data", copy, "--seed", "2"});
        // Only these two cannot be made again, and a server that has lost its database has lost the account.
        const bool mayRefuse = file == "message.key" || file == "server/server.db";
        EXPECT_TRUE(StartsOrSaysWhyNot(game, file == "server/server.db" ? "" : account) || mayRefuse)
            << game.Complaints();
    });
}

TEST(Endurance, WithoutAServerDamagedFilesNeverStartABlankGame) {
    if (ShortOrLong(true, false)) GTEST_SKIP() << "It waits in real time, so it has only a long form";
    ServerProcess server(Folder("server"));
    PlayAndQuit(server.ClientArguments() + Arguments{"--data", Folder("intact")});
    server.Stop(SIGKILL);
    WithEachFileDamaged(Folder("intact"), [&](const fs::path& copy, const fs::path&) {
        GameProcess game(server.ClientArguments() + Arguments{"--data", copy});
        StartsOrSaysWhyNot(game);
    });
}

// While it lives no file can be written beyond its first kilobyte, even by root, and programs started meanwhile keep
// that limit. The kilobyte is for their complaints.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{1024, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_;
};

TEST(Endurance, AStartOnAFullDiskSpoilsNothing) {
    ServerProcess server(Folder("server"));
    const Arguments withOwnServer = {"--data", Folder("own")};
    const Arguments withOtherServer = server.ClientArguments() + Arguments{"--data", Folder("other")};
    const auto startsOnAFullDisk = [](const Arguments& arguments) {
        std::optional<GameProcess> game;
        {
            const FullDisk fullDisk;
            game.emplace(arguments);
        }
        return StartsOrSaysWhyNot(*game);
    };

    EXPECT_FALSE(startsOnAFullDisk(withOwnServer));
    for (const Arguments& arguments : {withOwnServer, withOtherServer}) {
        PlayAndQuit(arguments);
        EXPECT_EQ(startsOnAFullDisk(arguments), arguments == withOtherServer);
        GameProcess game(arguments);
        EXPECT_TRUE(StartsOrSaysWhyNot(game));
    }
}

class EnduranceInPlay : public WindowsTest {
protected:
    static const Basic& Balances() { return *GetModel<InfoModel>()->infoData.basic; }

    std::string RandomAction();

    Dice dice;
};

// The settings hold the account's id, and a start that has lost them still logs in to the account that the server
// holds.
TEST_F(EnduranceInPlay, ADamagedSettingsFileKeepsTheAccount) {
    Start();
    PatchAccount({{"SPEC_COIN", {{"PP", 30}}}});
    Run(Marking(kKnownMark));
    const std::string account = Text("WaterMaskUI/text_code");
    Quit();

    Dice dice;
    for (const Damage damage : {Truncated, Noise, Deleted}) {
        SCOPED_TRACE(std::string("settings.json") + kDamageNames[damage]);
        Inflict(damage, Paths::Data() / "settings.json", dice);
        GameProcess game({"--seed", "2"});
        game.Run("until started\nwait 1");
        const Json dump = game.Dump();
        EXPECT_EQ(dump["online"], true);
        EXPECT_EQ(dump["texts"].value("WaterMaskUI/text_code", ""), account);
        EXPECT_EQ(dump["texts"].value("TopInfoUI/com_top/btn_paypal/text_diamond", ""), "$ 30.00");
        EXPECT_EQ(dump["save"][kMark], kKnownMark);
        EXPECT_LE(dump["errors"], 1) << game.Complaints();  // The damaged file's own.
        EXPECT_EQ(game.Stop(), 0) << game.Complaints();
    }
}

TEST_F(EnduranceInPlay, WhatAFullDiskRefusedIsSavedOnceThereIsRoom) {
    AllowErrors();
    std::signal(SIGXFSZ, SIG_IGN);
    Start();
    {
        const FullDisk fullDisk;
        Run(Marking(kKnownMark) + "wait 25");
    }
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("Cannot write")));
    Run("wait 11");
    EXPECT_EQ(Account()["preferences"][kMark], kKnownMark);
}

// ---- The server is killed

TEST_F(EnduranceInPlay, TheClientFindsARestartedServerAndTheTwoAgree) {
    AllowErrors();  // Each lost connection logs one.
    std::optional<ServerProcess> server(Folder("server"));
    const Arguments sameAddress = {"--listen", server->Address()};
    Start(server->ClientArguments());
    const CommonVO* reward = CommonVOModel::Instance().GetVOByStaticKey("adMax");
    const int amount = CommonVOStatic::adMax;  // The test server pays any whole number that a cell holds.
    const auto earn = [&] {
        Saved().SaveCredit(amount, reward, "staticValue");
        Saved().SavePPSpecCoin(amount, reward, "staticValue");
    };
    const auto waitUntilOnlineIs = [&](bool online) {
        for (int tenth = 0; tenth < 1200 && Dump()["online"] != online; ++tenth) Run("wait 0.1");
        return Dump()["online"] == online;
    };

    for (int restart = 1; restart <= ShortOrLong(3, 50); ++restart) {
        earn();
        Run(Format("wait {0:f2}", 0.5 + 10 * dice.Fraction()));
        // These are on their way as it dies: some are never read, and some booked but never answered.
        earn();
        Run(Marking(2 * restart));
        Saved().ImmediatelySendSave();
        for (int frame = dice.Below(3); frame > 0; --frame) Game().Step();
        server->Stop(SIGKILL);

        ASSERT_TRUE(waitUntilOnlineIs(false));
        Run(Marking(2 * restart + 1) + Format("wait {0:f2}", 1.5 * dice.Fraction()));
        server.emplace(Folder("server"), sameAddress);
        ASSERT_TRUE(waitUntilOnlineIs(true)) << "after restart " << restart;
    }
    Run("wait 1");
    EXPECT_FALSE(IsOpen("ReconnectUI"));

    const std::string uid = GetModel<LoginModel>()->loginData->uid;
    const int diamonds = Saved().credit;
    const double payPal = Balances().SPEC_COIN->PP;
    const auto record = Saved().preferences;
    Quit();
    const Json save = Json::parse(ToJsonText(*record));

    Server::TestServer reader({.dataDir = Folder("server")});
    Json account = Json::parse(reader.ReadAccount(uid));
    for (int tries = 0; tries < 300 && account["preferences"]["data_ver"] != save["data_ver"]; ++tries) {
        std::this_thread::sleep_for(Seconds(0.1));
        account = Json::parse(reader.ReadAccount(uid));
    }
    // The server is never sent a key that still has its first value.
    Json stored = Json::parse(ToJsonText(JsonValue(account["preferences"]).As<Preferences>()));
    stored["offline_timestamp"] = save["offline_timestamp"];  // The server's own note.
    EXPECT_EQ(Json::diff(stored, save), Json::array());
    EXPECT_GT(diamonds, 0);
    EXPECT_EQ(account["credit"], diamonds);
    EXPECT_EQ(account["SPEC_COIN"]["PP"], payPal);
}

// ---- Random input

// Where a tap would reach something that listens.
void CollectTargets(Container& container, std::vector<Vec2>& targets) {
    for (int i = 0; i < container.ChildCount(); ++i) {
        Widget& child = *container.ChildAt(i);
        if (!child.IsOnStage()) continue;
        if (!child.onTap.IsEmpty() || child.IsDraggable()) targets.push_back(child.CenterOnScreen());
        if (auto* inner = child.As<Container>()) CollectTargets(*inner, targets);
    }
}

std::string EnduranceInPlay::RandomAction() {
    static const std::vector<WindowOpener> openers = WindowOpeners();
    const auto anywhere = [&] { return Format("{0} {1}", dice.Below(720), dice.Below(1280)); };
    // Blind taps seldom hit a button, so most aim at one: usually in the newest popup.
    const auto aimed = [&] {
        std::vector<Vec2> targets;
        auto windows = UIMgr::Instance().OpenWindows();
        for (; !windows.empty() && (targets.empty() || dice.Below(4) == 0); windows.pop_back()) {
            if (windows.back()->uiName != "TopInfoUI" || dice.Below(8) == 0) {
                CollectTargets(*windows.back()->baseUI, targets);
            }
        }
        if (targets.empty()) return anywhere();
        const Vec2 target = dice.OneOf(targets);
        return Format("{0:f0} {1:f0}", target.x, target.y);
    };

    const int roll = dice.Below(100);
    if (roll < 55) return "tap " + aimed();
    if (roll < 78) return "tap " + anywhere();
    if (roll < 88) {
        const std::string from = roll < 83 ? anywhere() : aimed();
        return "drag " + from + " " + aimed();
    }
    const WindowOpener& opener = dice.OneOf(openers);
    // The dish that some messages name may have been merged or sold.
    if (opener.script.ends_with(" 301") && !FindById(Saved().BagDataList(), 301)) return "tap " + aimed();
    return opener.script + (opener.kind == WindowOpener::Blocking ? "\n# blocks" : "");
}

TEST_F(EnduranceInPlay, RandomInputBreaksNothing) {
    StartWithEverything(dice.seed % 2 == 1 ? 20 : 1, {"--seed", std::to_string(dice.seed)});
    PatchAccount({{"credit", 500}, {"USD", 20}, {"SPEC_COIN", {{"PP", 30}, {"GP", 30}}}});
    C2S_info({C2S_info::field_basic}).Send();
    const std::vector<std::string> texts = {"a@b.example", "100001", "13800138000", "[b]é中{0}%s", "-1"};

    const int actions = ShortOrLong(600, 100'000 / Setting("PEXA_SHARDS", 1));
    for (int done = 0; done < actions; ++done) {
        const std::string action = RandomAction();
        Run(action);
        // Between the actions: time passes, fields are filled in, and money comes, so that more can be bought.
        if (dice.Below(8) == 0) Run(Format("wait {0:f2}", dice.Below(10) == 0 ? 3.5 : 0.4 * dice.Fraction()));
        if (Stage::Instance().Focused() && dice.Below(2) == 0) Run("type " + dice.OneOf(texts));
        if (dice.Below(300) == 0) Saved().SetCoin(std::pow(10.0, dice.Below(13)));
        if (action.ends_with("# blocks") || dice.Below(60) == 0) ClosePopups();

        const SPEC_COIN_Basic& cards = Balances().SPEC_COIN.OrEmpty();
        const std::vector<double> balances = {
            Saved().Coin(), 1.0 * Saved().credit, Saved().USD, Saved().GpCash(), cards.PP, cards.GP};
        SCOPED_TRACE(Format("seed {0}, action {1}: {2}", dice.seed, done, action));
        ASSERT_THAT(balances, testing::Each(testing::Ge(0)));
        ASSERT_FALSE(Game().IsQuitRequested());
        // The server rightly refuses much of this, and each refusal is an error line.
        EXPECT_THAT(log.TakeErrors(), testing::Each(HasSubstr("[WSNetDispatcher]DispatchResponse")));
        log.ClearLines();
    }
    std::cout << Format("{0} actions in {1:f0} s of play, level {2}, {3} stores\n", actions, Clock::UnscaledTime(),
                        Saved().Level(), Saved().StoreList().size());
}

// ---- Memory

// The address sanitizer holds freed memory back, so there it is the heap in use; otherwise what is resident.
double Megabytes() {
#ifdef __SANITIZE_ADDRESS__
    const size_t bytes = __sanitizer_get_current_allocated_bytes();
#else
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    const size_t bytes = resident * sysconf(_SC_PAGESIZE);
#endif
    return static_cast<double>(bytes) / (1 << 20);
}

TEST_F(EnduranceInPlay, MemoryDoesNotGrow) {
    Start();
    Run("set customerLv 20\nset speedLv 20");
    std::vector<double> peaks(ShortOrLong(5, 24));  // Of each hour; the short form's hours last a minute.
    for (double& peak : peaks) {
        for (int minute = 0; minute < ShortOrLong(1, 60); ++minute) {
            Run("wait 60");
            log.ClearLines();
            peak = std::max(peak, Megabytes());
        }
    }
    std::cout << Format("{0:f1} MB in the second hour, {1:f1} MB in the last\n", peaks[1], peaks.back());
    EXPECT_LE(peaks.back(), 1.1 * peaks[1]);
}

}  // namespace
}  // namespace Testing
