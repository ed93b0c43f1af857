// What the game and the server make of damaged files, damaged tables and a hostile peer, in the real programs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace Testing {
namespace {

namespace fs = std::filesystem;
namespace Files = Runtime::Files;
namespace Paths = Runtime::Paths;
using Corvel::ConfigMgr;
using Runtime::Format;
using testing::HasSubstr;
using testing::Not;

bool HasWindow(const Json& dump, const std::string& window) {
    return std::ranges::count(dump["windows"], Json(window)) > 0;
}

// Plays one start on the folder until the market shows, and quits.
std::string StartAndQuit(const fs::path& folder, const Arguments& server) {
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
    std::vector<fs::path> files;
    for (const fs::path& file : fs::directory_iterator(folder / "Data/Config/WssConfig")) files.push_back(file);
    EXPECT_EQ(files.size(), 1u);
    return {files.at(0), Files::Read(files.at(0)).value_or("")};
}

TEST(DamagedInput, TablesThatDoNotLoadNeverKeepTheGameFromStarting) {
    const fs::path game = Folder("game");
    const fs::path serverData = Folder("server");
    const fs::path badTables = Folder("bad");
    ASSERT_TRUE(Files::Replace(badTables / "Talent.json", "[5]"));  // A row that is a number.

    std::string url;
    {
        const ServerProcess bad(serverData, {"--tables", badTables});
        url = bad.ClientArguments().at(1);
        // Nothing is stored yet, so the shipped tables serve, this start and the next.
        for (int run = 0; run < 2; ++run) {
            EXPECT_THAT(StartAndQuit(game, bad.ClientArguments()), HasSubstr("Talent: expected an object"));
        }
    }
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
        EXPECT_EQ(StoredTables(game), good);
    }

    // A folder where the stored copy should be.
    fs::remove(good.first);
    fs::create_directories(good.first / "inside");
    EXPECT_THAT(StartAndQuit(game, unreachable), HasSubstr("The shipped tables are used"));
    {
        const ServerProcess server(serverData);
        StartAndQuit(game, server.ClientArguments());
        EXPECT_EQ(StoredTables(game).first, good.first);
    }
}

Json ShippedTalents() {
    return Json::parse(Files::Read(Paths::Assets() / "tables/Talent.json").value());
}

// The shipped Talent table and `count` more rows like `row`: a document of the right shape, in a folder for --tables.
fs::path TalentsWithMore(const std::string& name, std::size_t count, const Json& row) {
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
        const ServerProcess server(serverData);
        url = server.ClientArguments().at(1);
        StartAndQuit(game, server.ClientArguments());
        good = StoredTables(game);
    }
    for (const auto& [tables, why] : cases) {
        SCOPED_TRACE(tables);
        const ServerProcess hostile(serverData, {"--tables", tables});
        const std::string log = StartAndQuit(game, hostile.ClientArguments());
        EXPECT_THAT(log, HasSubstr(why));
        EXPECT_THAT(log, Not(HasSubstr("The shipped tables are used")));
        EXPECT_TRUE(StoredTables(game) == good) << "another copy is stored";
    }

    const Arguments unreachable = {"--server", url, "--ca", serverData / "server.crt"};
    EXPECT_THAT(StartAndQuit(game, unreachable), Not(HasSubstr("The shipped tables are used")));
    const ServerProcess server(serverData);
    EXPECT_THAT(StartAndQuit(game, server.ClientArguments()), Not(HasSubstr("WssGameConfig Fail")));
    EXPECT_TRUE(StoredTables(game) == good) << "another copy is stored";
}

std::string TextOf(const std::string& complaints, const std::string& before) {
    const std::size_t at = complaints.find(before);
    return at == std::string::npos
               ? ""
               : complaints.substr(at + before.size(), complaints.find('\n', at) - at - before.size());
}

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
        for (const char key : std::string("13800138000")) player.Run(std::string("type ") + key);
        player.Run("tap GetVerifyCodeUI/btn_send_sms\nuntil open VerifyCodeUI\nwait 0.5");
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
            const fs::perms shared = entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all);
            EXPECT_EQ(shared, fs::perms::none) << entry.path();
            if (entry.path().extension() != ".log") continue;
            ++logs;
            const std::string text = Files::Read(entry.path()).value_or("");
            for (const std::string& secret :
                 {std::string("13800138000"), code, std::string("shopkeeper@example.com")}) {
                EXPECT_EQ(text.find(secret), std::string::npos) << entry.path() << " holds " << secret;
            }
        }
    }
    EXPECT_GE(logs, 1);
    EXPECT_TRUE(fs::exists(serverData / "server.db"));
}

// ---- A hostile peer

#define MESSAGE_NAME(Name) #Name,
const std::vector<std::string> kServerMessages = {FOR_EACH_SERVER_MESSAGE(MESSAGE_NAME)};
#undef MESSAGE_NAME

using PlainJson = nlohmann::json;

// Damages the messages of a server: wrong types, many keys, deep nesting, cut frames, bad ciphertext, random bytes,
// and pushes that nobody asked for.
class Damage {
public:
    Damage(Runtime::CipherKey key, unsigned seed) : key_(std::move(key)), engine_(seed) {}

    // The frames that go to the client in place of this one.
    std::vector<std::string> Of(const std::string& frame) {
        const std::lock_guard lock(mutex_);
        std::optional<PlainJson> message;
        if (const auto text = Server::DecodeFrame(frame, key_)) message = PlainJson::parse(*text, nullptr, false);
        if (!message || !message->is_object()) return {frame};
        const std::string type = message->value("type", "");
        seen_[type] = *message;

        ++damaged_;
        if (type == "S2C_reg_login" && !hasSentManyKeys_) {
            // First, so that every run tries it: a save that holds a great many keys nobody knows, and nothing else.
            hasSentManyKeys_ = true;
            return {Encode(WithManyKeys(*message))};
        }
        std::vector<std::string> frames = {Below(2) == 0 ? frame : Damaged(*message)};
        if (Below(5) == 0) frames.push_back(Damaged(seen_[kServerMessages[Below(kServerMessages.size())]]));
        return frames;
    }

    int Count() const { return damaged_; }

private:
    size_t Below(size_t count) { return engine_() % count; }

    std::string Encode(const PlainJson& message) const {
        return Server::EncodeFrame(message.dump(-1, ' ', false, PlainJson::error_handler_t::replace), key_);
    }

    PlainJson RandomValue(int depth) {
        switch (Below(depth > 3 ? 7 : 9)) {
            case 0: return nullptr;
            case 1: return Below(2) == 0;
            case 2: return static_cast<std::int64_t>(engine_()) - INT32_MAX;
            case 3: return std::vector<double>{1e308, -0.0, 3.5, 1e-300}[Below(4)];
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
                for (size_t i = Below(4); i > 0; --i) object["k" + std::to_string(Below(9))] = RandomValue(depth + 1);
                return object;
            }
        }
    }

    // Every value inside, but none that the save's version rides on: a higher one makes any save win, by design.
    static void Collect(PlainJson& json, std::vector<PlainJson*>& values) {
        if (!json.is_structured()) return;
        for (auto member = json.begin(); member != json.end(); ++member) {
            if (json.is_object() && member.key() == "data_ver") continue;
            values.push_back(&*member);
            Collect(*member, values);
        }
    }

    PlainJson WithManyKeys(PlainJson message) {
        PlainJson& into = message["data"].is_object() && message["data"].contains("preferences")
                              ? message["data"]["preferences"]
                              : message["data"];
        if (!into.is_object()) into = PlainJson::object();
        for (int key = 0; key < 200000; ++key) into["unknown" + std::to_string(key)] = key;
        return message;
    }

    std::string Damaged(PlainJson message) {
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
                for (size_t depth = Below(2) == 0 ? 60 : 300; depth > 0; --depth) {
                    nest = Below(2) == 0 ? PlainJson::array({nest}) : PlainJson{{"a", nest}};
                }
                *(values.empty() ? &message : values[Below(values.size())]) = nest;
                return Encode(message);
            }
            case 2: {  // Cut short.
                const std::string frame = Encode(message);
                return frame.substr(0, Below(frame.size()));
            }
            case 3: {  // Bad ciphertext.
                std::string frame = Encode(message);
                for (size_t count = 1 + Below(4); count > 0; --count) frame[1 + Below(frame.size() - 1)] ^= 0x5A;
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
    std::map<std::string, PlainJson> seen_;
    bool hasSentManyKeys_ = false;
    int damaged_ = 0;
};

// A WebSocket frame from a server: unmasked. Nothing until it has all come.
struct WebSocketFrame {
    int opcode = 0;
    std::string payload;
    size_t size = 0;

    static std::optional<WebSocketFrame> Take(const std::string& bytes) {
        if (bytes.size() < 2) return std::nullopt;
        const auto byte = [&](size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
        std::uint64_t length = byte(1) & 0x7F;
        size_t at = 2;
        const size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
        if (bytes.size() < at + lengthBytes) return std::nullopt;
        if (lengthBytes > 0) length = 0;
        for (size_t i = 0; i < lengthBytes; ++i) length = length << 8 | byte(at++);
        if (byte(1) & 0x80) at += 4;
        if (bytes.size() < at + length) return std::nullopt;
        return WebSocketFrame{byte(0) & 0x0F, bytes.substr(at, length), at + length};
    }

    static std::string Binary(const std::string& payload) {
        std::string frame(1, static_cast<char>(0x82));
        if (payload.size() < 126) {
            frame += static_cast<char>(payload.size());
        } else {
            const bool isLong = payload.size() > 0xFFFF;
            frame += static_cast<char>(isLong ? 127 : 126);
            for (int shift = isLong ? 56 : 8; shift >= 0; shift -= 8)
                frame += static_cast<char>(payload.size() >> shift);
        }
        return frame + payload;
    }
};

bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(sent);
    }
    return true;
}

// Stands between the game and the test server on loopback, and passes on what the game says as it is.
class HostilePeer {
public:
    HostilePeer(const std::string& serverAddress, Damage& damage) : damage_(damage) {
        const size_t colon = serverAddress.rfind(':');
        server_ = {AF_INET, htons(std::stoi(serverAddress.substr(colon + 1))), {htonl(INADDR_LOOPBACK)}, {}};
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t size = sizeof address;
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener_, any, size) != 0 || listen(listener_, 16) != 0) throw std::runtime_error("Cannot listen");
        getsockname(listener_, any, &size);
        port_ = ntohs(address.sin_port);
        threads_.emplace_back([this] { Accept(); });
    }
    HostilePeer(const HostilePeer&) = delete;
    ~HostilePeer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        for (std::thread& thread : threads_) thread.join();
        close(listener_);
    }

    Arguments ClientArguments() const { return {"--server", Format("ws://127.0.0.1:{0}/8006/", port_)}; }

    // Drops every connection, so that the game logs in again.
    void Cut() {
        const std::lock_guard lock(mutex_);
        for (const int client : clients_) shutdown(client, SHUT_RDWR);
    }

private:
    void Accept() {
        while (!stop_) {
            pollfd watch{listener_, POLLIN, 0};
            if (poll(&watch, 1, 100) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            const std::lock_guard lock(mutex_);
            clients_.push_back(client);
            threads_.emplace_back([this, client] { Relay(client); });
        }
    }

    void Relay(int client) {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(server, reinterpret_cast<const sockaddr*>(&server_), sizeof server_) == 0) Pass(client, server);
        close(server);
        const std::lock_guard lock(mutex_);
        std::erase(clients_, client);
        close(client);
    }

    void Pass(int client, int server) {
        std::string fromServer;
        bool isWebSocket = false;
        bool hasHead = false;
        while (!stop_) {
            pollfd watch[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(watch, 2, 100) <= 0) continue;
            char chunk[65536];
            for (int side = 0; side < 2; ++side) {
                if (!(watch[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t size = recv(watch[side].fd, chunk, sizeof chunk, 0);
                if (size <= 0) return;
                if (side == 0) {
                    if (!SendAll(server, {chunk, static_cast<size_t>(size)})) return;
                    continue;
                }
                fromServer.append(chunk, size);
                if (!hasHead) {
                    const size_t end = fromServer.find("\r\n\r\n");
                    if (end == std::string::npos) continue;
                    hasHead = true;
                    isWebSocket = fromServer.starts_with("HTTP/1.1 101");
                    if (!SendAll(client, fromServer.substr(0, end + 4))) return;
                    fromServer.erase(0, end + 4);
                }
                if (!isWebSocket) {
                    if (!SendAll(client, fromServer)) return;
                    fromServer.clear();
                }
                while (const auto frame = WebSocketFrame::Take(fromServer)) {
                    const bool isMessage = frame->opcode == 1 || frame->opcode == 2;
                    for (const std::string& out : isMessage ? damage_.Of(frame->payload) : std::vector<std::string>{}) {
                        if (!SendAll(client, WebSocketFrame::Binary(out))) return;
                    }
                    if (!isMessage && !SendAll(client, fromServer.substr(0, frame->size))) return;
                    fromServer.erase(0, frame->size);
                }
            }
        }
    }

    Damage& damage_;
    sockaddr_in server_{};
    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<int> clients_;
    std::vector<std::thread> threads_;
};

// Plays through the hostile peer: it must neither crash nor hang, and keep its save.
TEST(DamagedInput, HostileRepliesBreakNothing) {
    const Runtime::CipherKey key{"hostilepeerkey16", "hostilepeervec16"};
    setenv("PEXA_AES_KEY", key.key.c_str(), 1);
    setenv("PEXA_AES_IV", key.vector.c_str(), 1);
    const fs::path game = Folder("game");
    const ServerProcess server(Folder("server"), {"--plain"});
    constexpr const char* kMark = "ppRewardSecond";  // No feature uses it.
    const auto mark = [&](int value) { return Format("set {0} {1}\n", kMark, value); };
    {
        GameProcess player(Arguments{"--data", game} + server.ClientArguments());
        player.ReachMainScreen();
        player.Run(mark(1) + "wait 11");
        player.Write("quit\n");
        ASSERT_EQ(player.Stop(), 0) << player.Complaints();
    }

    const int seed = Setting("PEXA_SEED", 1);
    const int steps = ShortOrLong(20, 10 * Setting("PEXA_SOAK_MINUTES", 5));
    Damage damage(key, seed);
    int marked = 1;
    {
        HostilePeer peer(server.Address(), damage);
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
            play(mark(++marked) + "wait 6");
            if (step % 4 == 3) peer.Cut();
        }
        player.Write("quit\n");
        EXPECT_EQ(player.Stop(), 0) << "seed " << seed << "\n" << player.Complaints();
    }
    EXPECT_GE(damage.Count(), steps / 2) << "Too few messages came through";

    GameProcess player(Arguments{"--data", game} + server.ClientArguments() + Later(200));
    player.Run("until started\nwait 1");
    EXPECT_EQ(player.Save()[kMark], marked) << "seed " << seed;
    EXPECT_EQ(player.Dump()["online"], true);
    unsetenv("PEXA_AES_KEY");
    unsetenv("PEXA_AES_IV");
}

}  // namespace
}  // namespace Testing
