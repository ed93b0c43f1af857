// What the game and the server make of damaged files, damaged tables and a hostile peer, in the real programs.
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "framework/core/messages/UICtrlMsg.h"
#include "framework/utils/ConfigMgr.h"
#include "net/messages/WSNetMsg.h"
#include "play/Trials.h"
#include "runtime/io/Files.h"
#include "server/Frames.h"
#include "support/Play.h"
#include "support/Relay.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
namespace Files = Runtime::Files;
namespace Paths = Runtime::Paths;
using Corvel::ConfigMgr;
using Runtime::Format;
using testing::HasSubstr;
using testing::Not;

// The name is wrapped in a Json because the entries of the list are Json values, so an entry
// counts only when it is a string equal to the whole name.
bool HasWindow(const Json& dump, const std::string& window) {
    return std::ranges::count(dump["windows"], Json(window)) > 0;
}

// Plays one start on the folder until the market shows, and quits.
std::string StartAndQuit(const fs::path& folder, const Arguments& server) {
    // The folder is the caller's, so what one start stores is there for the next; the tests below
    // build their order of events on that.
    GameProcess game(Arguments{"--data", folder} + server);
    game.Run("until started\nwait 1");
    const Json dump = game.Dump();
    EXPECT_FALSE(HasWindow(dump, "ReconnectUI")) << dump["windows"];
    EXPECT_TRUE(HasWindow(dump, "MainUI")) << dump["windows"];
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0) << game.Complaints();
    return game.Complaints();
}

// The one stored copy of the tables, and its text.
std::pair<fs::path, std::string> StoredTables(const fs::path& folder) {
    // The size is checked with EXPECT because ASSERT works only in functions that return nothing.
    // With no file, at(0) then throws and ends the test; with two, the first found is returned
    // after the failure is recorded.
    std::vector<fs::path> files;
    for (const fs::path& file : fs::directory_iterator(folder / "Data/Config/WssConfig")) files.push_back(file);
    EXPECT_EQ(files.size(), 1u);
    return {files.at(0), Files::Read(files.at(0)).value_or("")};
}

// Each stage reuses the game folder left by the one before: bad tables with nothing stored, no
// server, good tables that get stored, bad tables again, and last a folder in place of the stored
// copy. The order matters, since `good` exists only after the third stage.
TEST(DamagedInput, TablesThatDoNotLoadNeverKeepTheGameFromStarting) {
    const fs::path game = Folder("game");
    const fs::path serverData = Folder("server");
    const fs::path badTables = Folder("bad");
    ASSERT_TRUE(Files::Replace(badTables / "Talent.json", "[5]"));  // A row that is a number.

    // Kept outside the block, because the later starts use this address once the server object of
    // the block is gone.
    std::string url;
    {
        const ServerProcess bad(serverData, {"--tables", badTables});
        url = bad.ClientArguments().at(1);
        // Nothing is stored yet, so the shipped tables serve, this start and the next.
        for (int run = 0; run < 2; ++run) {
            EXPECT_THAT(StartAndQuit(game, bad.ClientArguments()), HasSubstr("Talent: expected an object"));
        }
    }
    // The same server folder serves all the blocks, so the certificate file named here is the one
    // in the folder the first server ran on.
    const Arguments unreachable = {"--server", url, "--ca", serverData / "server.crt"};
    StartAndQuit(game, unreachable);

    std::pair<fs::path, std::string> good;
    {
        const ServerProcess server(serverData);
        EXPECT_THAT(StartAndQuit(game, server.ClientArguments()), Not(HasSubstr("The shipped tables are used")));
        good = StoredTables(game);
    }
    {
        const ServerProcess bad(serverData, {"--tables", badTables});
        EXPECT_THAT(StartAndQuit(game, bad.ClientArguments()), Not(HasSubstr("The shipped tables are used")));
        // Compares path and text together, so the refused tables may neither overwrite the stored
        // copy nor take its place under another name. A second file beside it fails inside
        // StoredTables.
        EXPECT_EQ(StoredTables(game), good);
    }

    // A folder where the stored copy should be.
    fs::remove(good.first);
    // The inner folder keeps the outer one from being empty, so neither a plain remove nor
    // renaming a file onto it succeeds. That makes it a harder obstacle than an empty folder.
    fs::create_directories(good.first / "inside");
    EXPECT_THAT(StartAndQuit(game, unreachable), HasSubstr("The shipped tables are used"));
    {
        const ServerProcess server(serverData);
        StartAndQuit(game, server.ClientArguments());
        EXPECT_EQ(StoredTables(game).first, good.first);
    }
}

// A file that cannot be read makes value() throw, and text that is not JSON makes parse() throw,
// so the tests stop there and never run on an empty table.
Json ShippedTalents() {
    return Json::parse(Files::Read(Paths::Assets() / "tables/Talent.json").value());
}

// The shipped Talent table and `count` more rows like `row`: a document of the right shape, in a folder for --tables.
fs::path TalentsWithMore(const std::string& name, std::size_t count, const Json& row) {
    // The shipped rows stay in front, so the table ends up with their number plus `count`. Asking
    // for exactly the greatest number of rows is therefore enough to pass the bound.
    Json rows = ShippedTalents();
    for (std::size_t added = 0; added < count; ++added) rows.push_back(row);
    const fs::path folder = Folder(name);
    EXPECT_TRUE(Files::Replace(folder / "Talent.json", rows.dump()));
    return folder;
}

TEST(DamagedInput, TablesBeyondTheirBoundsAreRefusedAndTheLastGoodOnesServe) {
    const fs::path game = Folder("game");
    const fs::path serverData = Folder("server");
    const Json talent = ShippedTalents().back();
    // `why` is the text the game's log must hold. The first count divides the bound by the size of
    // one row and rounds down: with a bound of 1000 and a row of 300 bytes it would be 3 copies,
    // 900 bytes, and the commas and shipped rows come on top.
    const struct {
        fs::path tables;
        std::string why;
    } cases[] = {
        // With the other tables, copies of a real row that alone come near the bound on bytes pass it.
        {TalentsWithMore("large", ConfigMgr::kMaxDocumentBytes / talent.dump().size(), talent),
         Format("over {0} bytes", ConfigMgr::kMaxDocumentBytes)},
        // Small, but with the shipped rows more than a table may hold.
        {TalentsWithMore("long", ConfigMgr::kMaxTableRows, Json::object()),
         Format("rows, over the {0}", ConfigMgr::kMaxTableRows)},
    };

    std::string url;
    std::pair<fs::path, std::string> good;
    {
        // A good copy must be stored before the loop, because the cases check that it survives and
        // that the game falls back on it and not on the shipped tables.
        const ServerProcess server(serverData);
        url = server.ClientArguments().at(1);
        StartAndQuit(game, server.ClientArguments());
        good = StoredTables(game);
    }
    // Both cases run on the same game folder, so the second also shows that the first refusal left
    // the stored copy usable.
    for (const auto& [tables, why] : cases) {
        SCOPED_TRACE(tables);
        const ServerProcess hostile(serverData, {"--tables", tables});
        const std::string log = StartAndQuit(game, hostile.ClientArguments());
        EXPECT_THAT(log, HasSubstr(why));
        EXPECT_THAT(log, Not(HasSubstr("The shipped tables are used")));
        // The comparison sits inside EXPECT_TRUE so that a failure prints only this message;
        // EXPECT_EQ would print both texts of the tables in full.
        EXPECT_TRUE(StoredTables(game) == good) << "another copy is stored";
    }

    const Arguments unreachable = {"--server", url, "--ca", serverData / "server.crt"};
    EXPECT_THAT(StartAndQuit(game, unreachable), Not(HasSubstr("The shipped tables are used")));
    const ServerProcess server(serverData);
    EXPECT_THAT(StartAndQuit(game, server.ClientArguments()), Not(HasSubstr("WssGameConfig Fail")));
    EXPECT_TRUE(StoredTables(game) == good) << "another copy is stored";
}

// Gives the rest of the line after the first `before`. With the marker at 10, 5 characters long,
// and the line's end at 21, the length is 21 - 10 - 5 = 6. If no line break follows, the length
// comes out huge and substr stops at the end of the text.
std::string TextOf(const std::string& complaints, const std::string& before) {
    const std::size_t at = complaints.find(before);
    return at == std::string::npos
               ? ""
               : complaints.substr(at + before.size(), complaints.find('\n', at) - at - before.size());
}

// First two games and a server fill three folders, then one scan goes over all of them. The scan
// has to come last, after the processes have quit, so that it sees what they wrote up to their
// end.
TEST(DamagedInput, WhatTheProgramsWriteIsTheirUsersAloneAndNoLogHoldsAPhoneOrItsCode) {
    const fs::path game = Folder("game");
    const fs::path serverData = Folder("server");
    const fs::path other = Folder("other");
    std::string code;
    {
        // Only a game with the test server inside writes log files.
        GameProcess player(Arguments{"--data", game});
        player.ReachMainScreen();
        player.Run(Format("send ui {0}\nwait 0.5", Corvel::UICtrlMsg::GetVerifyCodeUI_Open));
        // Each digit is a command of its own, as if its key were pressed.
        for (const char key : std::string("13800138000")) player.Run(std::string("type ") + key);
        player.Run("tap GetVerifyCodeUI/btn_send_sms\nuntil open VerifyCodeUI\nwait 0.5");
        // The code is read from the program's output, not from a file, and is needed twice: to be
        // typed in, and to be searched for in the logs. Hence the ASSERT on its length.
        code = TextOf(player.Complaints(), "The code for +8613800138000 is ");
        ASSERT_EQ(code.size(), 6u) << player.Complaints();
        player.Run("type " + code + "\ntap VerifyCodeUI/btn_continue\nuntil closed VerifyCodeUI\nwait 1");
        EXPECT_EQ(player.Text("VerifyCodeUI/tv_desc"), "(not shown)");
        // Signing in brings the account's e-mail address.
        player.Run(Format("send ui {0}\nwait 0.5\ntap CareerUI/com_setting/btn_signin\nwait 0.2",
                          Corvel::UICtrlMsg::CareerUI_Open));
        player.Run("tap LoginUI/btn_googleLogin\nuntil closed LoginUI\nwait 11");
        player.Write("quit\n");
        EXPECT_EQ(player.Stop(), 0) << player.Complaints();
    }
    {
        const ServerProcess server(serverData);
        GameProcess player(Arguments{"--data", other} + server.ClientArguments());
        player.ReachMainScreen();
        player.Run("wait 11");
        player.Write("quit\n");
        EXPECT_EQ(player.Stop(), 0) << player.Complaints();
    }

    int logs = 0;
    for (const fs::path& folder : {game, serverData, other}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            // Masks out the owner's bits: a mode of 0600 leaves nothing and passes, 0644 leaves
            // 0044 and fails. This comes before the check for .log, so it holds for folders and
            // for files of other kinds too.
            const fs::perms shared = entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all);
            EXPECT_EQ(shared, fs::perms::none) << entry.path();
            if (entry.path().extension() != ".log") continue;
            ++logs;
            const std::string text = Files::Read(entry.path()).value_or("");
            // The phone number is searched for without its country code, so it is found written
            // either way.
            for (const std::string& secret :
                 {std::string("13800138000"), code, std::string("shopkeeper@example.com")}) {
                EXPECT_EQ(text.find(secret), std::string::npos) << entry.path() << " holds " << secret;
            }
        }
    }
    // Without a single log file the search above would pass with nothing searched.
    EXPECT_GE(logs, 1);
    EXPECT_TRUE(fs::exists(serverData / "server.db"));
}

// ---- A hostile peer

#define MESSAGE_NAME(Name) #Name,
// The macro turns each name in the list into a string followed by a comma; the last comma is
// allowed in a braced list. Damage draws from these names the type of an extra push.
const std::vector<std::string> kServerMessages = {FOR_EACH_SERVER_MESSAGE(MESSAGE_NAME)};
#undef MESSAGE_NAME

using PlainJson = nlohmann::json;

// Damages the messages of a server: wrong types, many keys, deep nesting, cut frames, bad ciphertext, random bytes,
// and pushes that nobody asked for.
class Damage {
public:
    // The damage is drawn from this one engine, so a seed gives the same choices again as long as
    // the same frames come in the same order.
    Damage(Runtime::CipherKey key, unsigned seed) : key_(std::move(key)), engine_(seed) {}

    // The frames that go to the client in place of this one.
    std::vector<std::string> Of(const std::string& frame) {
        // Held for the whole call, because the engine, the messages seen and the counters are
        // shared between calls.
        const std::lock_guard lock(mutex_);
        std::optional<PlainJson> message;
        // With exceptions off, text that is not JSON gives a discarded value. That is no object,
        // so the frame passes on unchanged and uncounted, just like one that cannot be decoded.
        if (const auto text = Server::DecodeFrame(frame, key_)) message = PlainJson::parse(*text, nullptr, false);
        if (!message || !message->is_object()) return {frame};
        const std::string type = message->value("type", "");
        // Stored before anything is damaged, so a later push starts from a message as the server
        // sent it.
        seen_[type] = *message;

        // Counts each message that could be damaged, including those that are then passed on as
        // they came.
        ++damaged_;
        if (type == "S2C_reg_login" && !hasSentManyKeys_) {
            // First, so that every run tries it: a save that holds a great many keys nobody knows, and nothing else.
            hasSentManyKeys_ = true;
            return {Encode(WithManyKeys(*message))};
        }
        std::vector<std::string> frames = {Below(2) == 0 ? frame : Damaged(*message)};
        // One time in five a second frame follows. A type not seen yet gives a null here, which
        // Damaged accepts: it has no values inside, and setting a field turns it into an object.
        if (Below(5) == 0) frames.push_back(Damaged(seen_[kServerMessages[Below(kServerMessages.size())]]));
        return frames;
    }

    int Count() const { return damaged_; }

private:
    // Gives 0 to count - 1. The count must not be zero, as that would divide by zero; callers with
    // a list that may be empty check it first.
    size_t Below(size_t count) { return engine_() % count; }

    // Bytes that are not valid UTF-8 are replaced; by default dump() would throw on them.
    std::string Encode(const PlainJson& message) const {
        return Server::EncodeFrame(message.dump(-1, ' ', false, PlainJson::error_handler_t::replace), key_);
    }

    PlainJson RandomValue(int depth) {
        // Past depth 3 only the first seven cases remain, none of which holds other values, so the
        // recursion ends. With at most 3 entries at each of four levels, one value holds at most
        // 81 others at the deepest.
        switch (Below(depth > 3 ? 7 : 9)) {
            case 0: return nullptr;
            case 1: return Below(2) == 0;
            // The range is -2147483647 to 2147483648, one more than a signed 32-bit integer can
            // hold.
            case 2: return static_cast<std::int64_t>(engine_()) - INT32_MAX;
            case 3: return std::vector<double>{1e308, -0.0, 3.5, 1e-300}[Below(4)];
            // The largest value does not fit a signed 64-bit integer, and 2^53 is where a double
            // stops telling neighbouring integers apart.
            case 4: return std::vector<std::uint64_t>{UINT64_MAX, 0, 1ull << 53}[Below(3)];
            case 5: return std::string(Below(40), static_cast<char>('a' + Below(26)));
            case 6: return "9999999999999999999999";
            case 7: {
                PlainJson list = PlainJson::array();
                for (size_t i = Below(4); i > 0; --i) list.push_back(RandomValue(depth + 1));
                return list;
            }
            default: {
                PlainJson object = PlainJson::object();
                // A key may be drawn twice, and then the later value replaces the earlier one.
                for (size_t i = Below(4); i > 0; --i) object["k" + std::to_string(Below(9))] = RandomValue(depth + 1);
                return object;
            }
        }
    }

    // Every value inside, but none that the save's version rides on: a higher one makes any save win, by design.
    static void Collect(PlainJson& json, std::vector<PlainJson*>& values) {
        if (!json.is_structured()) return;
        for (auto member = json.begin(); member != json.end(); ++member) {
            // The check for an object must come first, since key() throws on the entries of a
            // list. What lies inside a skipped member is left out as well.
            if (json.is_object() && member.key() == "data_ver") continue;
            values.push_back(&*member);
            Collect(*member, values);
        }
    }

    PlainJson WithManyKeys(PlainJson message) {
        // The reference points into the copy taken as the parameter, so the stored message stays
        // as it was. A missing "data" is created as null by the lookup and becomes an object
        // below.
        PlainJson& into = message["data"].is_object() && message["data"].contains("preferences")
                              ? message["data"]["preferences"]
                              : message["data"];
        if (!into.is_object()) into = PlainJson::object();
        // The new keys join whatever the object already holds; the known keys stay.
        for (int key = 0; key < 200000; ++key) into["unknown" + std::to_string(key)] = key;
        return message;
    }

    std::string Damaged(PlainJson message) {
        // The pointers lead into this function's own copy of the message and hold only until a
        // value that contains others is replaced.
        std::vector<PlainJson*> values;
        Collect(message, values);
        switch (Below(6)) {
            case 0: {  // A wrong type, anywhere.
                for (size_t count = 1 + Below(3); count > 0 && !values.empty(); --count) {
                    *values[Below(values.size())] = RandomValue(0);
                    values.clear();  // A value replaced takes what was inside it along.
                    Collect(message, values);
                }
                return Encode(message);
            }
            case 1: {  // Deep nesting, within the limit and past it.
                PlainJson nest = RandomValue(0);
                // Each turn wraps the value once more, in a list of one or in an object with one
                // key. The start value can bring up to four levels of its own.
                for (size_t depth = Below(2) == 0 ? 60 : 300; depth > 0; --depth) {
                    nest = Below(2) == 0 ? PlainJson::array({nest}) : PlainJson{{"a", nest}};
                }
                *(values.empty() ? &message : values[Below(values.size())]) = nest;
                return Encode(message);
            }
            case 2: {  // Cut short.
                const std::string frame = Encode(message);
                // The length is 0 to one less than the whole, so the frame is always shorter and
                // may be empty.
                return frame.substr(0, Below(frame.size()));
            }
            case 3: {  // Bad ciphertext.
                std::string frame = Encode(message);
                // The first byte is left alone. A place drawn twice gets its old value back, as
                // the same XOR undoes itself.
                for (size_t count = 1 + Below(4); count > 0; --count) frame[1 + Below(frame.size() - 1)] ^= 0x5A;
                // Takes off 1 to 15 bytes, which is never a whole AES block of 16.
                if (Below(2) == 0) frame.resize(frame.size() - 1 - Below(15));
                return frame;
            }
            case 4: {  // Random bytes.
                std::string frame(Below(64), '\0');
                for (char& byte : frame) byte = static_cast<char>(engine_());
                return frame;
            }
            default: {  // The frame's own fields of the wrong kind.
                const char* field = std::vector<const char*>{"type", "err", "data"}[Below(3)];
                message[field] = RandomValue(0);
                return Encode(message);
            }
        }
    }

    const Runtime::CipherKey key_;
    std::mutex mutex_;
    std::mt19937 engine_;
    // The last undamaged message of each type, from which the unasked pushes are made.
    std::map<std::string, PlainJson> seen_;
    bool hasSentManyKeys_ = false;
    int damaged_ = 0;
};

// Plays through the hostile peer: it must neither crash nor hang, and keep its save.
TEST(DamagedInput, HostileRepliesBreakNothing) {
    const Runtime::CipherKey key{"hostilepeerkey16", "hostilepeervec16"};
    // Set before the first process starts, because a child process gets its environment at its
    // start.
    setenv("PEXA_AES_KEY", key.key.c_str(), 1);
    setenv("PEXA_AES_IV", key.vector.c_str(), 1);
    const fs::path game = Folder("game");
    const ServerProcess server(Folder("server"), {"--plain"});
    constexpr const char* kMark = "ppRewardSecond";  // No feature uses it.
    const auto mark = [&](int value) { return Format("set {0} {1}\n", kMark, value); };
    {
        // An honest run first, so that the game already has a save with mark 1 when the hostile
        // replies begin.
        GameProcess player(Arguments{"--data", game} + server.ClientArguments());
        player.ReachMainScreen();
        player.Run(mark(1) + "wait 11");
        player.Write("quit\n");
        ASSERT_EQ(player.Stop(), 0) << player.Complaints();
    }

    const int seed = Setting("PEXA_SEED", 1);
    // Each step below waits 6 seconds, so ten of them make a minute of play: the default of 5
    // minutes gives 50 steps.
    const int steps = ShortOrLong(20, 10 * Setting("PEXA_SOAK_MINUTES", 5));
    Damage damage(key, seed);
    int marked = 1;
    {
        Relay peer(server.Address(), key);
        peer.SetRewrite([&](const RelayMessage& message) { return damage.Of(message.payload); });
        GameProcess player(Arguments{"--data", game, "--seed", std::to_string(seed)} + peer.ClientArguments() +
                           Later(100));
        // A step of play, that the game must not hang in: the first of them brings a save of 200,000 keys.
        const auto play = [&](const std::string& script) {
            const auto start = std::chrono::steady_clock::now();
            player.Run(script);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1)) << "hung at mark " << marked;
        };
        play("until started");
        EXPECT_EQ(player.Dump()["online"], true) << "The save of many keys was not taken";
        for (int step = 0; step < steps; ++step) {
            // The mark grows with each step, so 20 steps end at 21. Any older save that won would
            // show a smaller number at the end.
            play(mark(++marked) + "wait 6");
            // Cuts the link after steps 3, 7, 11 and so on, so that new logins also go through the
            // damage.
            if (step % 4 == 3) peer.Cut();
        }
        player.Write("quit\n");
        EXPECT_EQ(player.Stop(), 0) << "seed " << seed << "\n" << player.Complaints();
    }
    // Guards against a run in which the peer had hardly anything to damage: 20 steps need at least
    // 10 messages.
    EXPECT_GE(damage.Count(), steps / 2) << "Too few messages came through";

    // Straight to the real server, without the relay: the last mark must have outlived the hostile
    // replies, and the game must still be able to log in.
    GameProcess player(Arguments{"--data", game} + server.ClientArguments() + Later(200));
    player.Run("until started\nwait 1");
    EXPECT_EQ(player.Save()[kMark], marked) << "seed " << seed;
    EXPECT_EQ(player.Dump()["online"], true);
    // The environment belongs to the whole test program, so the keys would otherwise reach the
    // processes of later tests.
    unsetenv("PEXA_AES_KEY");
    unsetenv("PEXA_AES_IV");
}

// Many encoders write an empty map as [], and the card-balance part holds nothing the game reads: whatever value comes
// under its key, the balances beside it count, in the login reply and in a message after it.
class CardBalancePart : public testing::TestWithParam<std::pair<const char*, PlainJson>> {};

// The first of each pair becomes the end of the test's name, where googletest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(DamagedInput, CardBalancePart,
                         testing::Values(std::pair("object", PlainJson{{"PP", 1}}),
                                         std::pair("array", PlainJson::array()), std::pair("number", PlainJson(3)),
                                         std::pair("text", PlainJson("none")), std::pair("boolean", PlainJson(true)),
                                         std::pair("null", PlainJson())),
                         [](const auto& test) { return std::string(test.param.first); });

TEST_P(CardBalancePart, OfAnyValueLeavesTheBalancesBesideItToCount) {
    const PlainJson& value = GetParam().second;
    const Runtime::CipherKey key = Relay::ShareKey();
    const ServerProcess server(Folder("server"), {"--plain"});
    Relay relay(server.Address(), key);
    // Both flags are shared between the rewrite and the test body, and being atomic they may be
    // used from different threads.
    std::atomic<bool> isStarted = false;
    std::atomic<bool> isInfoSent = false;
    relay.SetRewrite([&](const RelayMessage& message) {
        std::vector<std::string> frames = {message.payload};
        if (message.type == "S2C_reg_login") {
            // The login reply has the part under "extra_fields", while the later message has it
            // directly in "data". The two different amounts, 4.50 and 7.25, tell which message the
            // screen shows.
            PlainJson reply = message.message;
            reply["data"]["basic"]["USD"] = 4.5;
            reply["data"]["extra_fields"]["SPEC_COINs"] = value;
            frames = {Server::EncodeFrame(reply.dump(), key)};
        }
        // The extra message rides behind the first one that comes after isStarted is set, and is
        // sent once.
        if (isStarted && !isInfoSent) {
            const PlainJson info = {
                {"type", "S2C_info"}, {"err", ""}, {"data", {{"basic", {{"USD", 7.25}}}, {"SPEC_COINs", value}}}};
            frames.push_back(Server::EncodeFrame(info.dump(), key));
            isInfoSent = true;
        }
        return frames;
    });

    GameProcess player(Arguments{"--data", Folder("game"), "--switch", "BasicInfoUI=on"} + relay.ClientArguments());
    player.ReachMainScreen();
    EXPECT_EQ(player.Dump()["online"], true);
    EXPECT_EQ(player.Text("BasicInfoUI/com_Info/text_cash"), "4.50") << "from the login reply";

    // Set only after the login balance was checked, or the second amount could replace it on the
    // screen too early.
    isStarted = true;
    // Waits up to 60 times 0.5, so 30 seconds of play, for a message that the extra one can
    // follow.
    for (int step = 0; step < 60 && !isInfoSent; ++step) player.Run("wait 0.5");
    ASSERT_TRUE(isInfoSent) << "no message came from the server to send it after";
    // The game plays only while it runs commands, and the relay's frames come in real time.
    for (int step = 0; step < 50 && player.Text("BasicInfoUI/com_Info/text_cash") != "7.25"; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        player.Run("wait 0.1");
    }
    EXPECT_EQ(player.Text("BasicInfoUI/com_Info/text_cash"), "7.25") << "from the message after the login";
    player.Write("quit\n");
    EXPECT_EQ(player.Stop(), 0);
    EXPECT_THAT(player.Complaints(), Not(HasSubstr("SPEC_COINs")));
}

}  // namespace
}  // namespace Testing
