// A player who stops reading what the server sends costs it a bounded amount of memory, and nobody else anything.
#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "runtime/io/CipherKey.h"
#include "runtime/io/Files.h"
#include "server/Connection.h"
#include "support/Play.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Server::Json;

// A WebSocket client that logs in and then reads only when it is told to, with `room` for what comes, by default as
// little as the system gives it. It connects from `source`, a loopback address. With a `segment` size as over the
// internet, the server's system keeps no more than some 100 kB of what it has not taken, where over loopback's large
// segments it keeps some 2.5 MB.
class RawClient {
public:
    RawClient(const std::string& address, const Runtime::CipherKey& key, const std::string& uid,
              const char* source = "127.0.0.1", int room = 4096, int segment = 0)
        : key_(key) {
        const std::size_t colon = address.rfind(':');
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(std::stoi(address.substr(colon + 1)))};
        inet_pton(AF_INET, address.substr(0, colon).c_str(), &server.sin_addr);
        sockaddr_in from{.sin_family = AF_INET, .sin_port = 0};
        inet_pton(AF_INET, source, &from.sin_addr);
        socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
        if (segment > 0) setsockopt(socket_, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0);

        Write("GET /8006/ HTTP/1.1\r\nHost: " + address +
              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
              "Sec-WebSocket-Version: 13\r\n\r\n");
        std::string response;
        char byte = 0;
        while (!response.ends_with("\r\n\r\n") && read(socket_, &byte, 1) == 1) response += byte;
        EXPECT_TRUE(response.starts_with("HTTP/1.1 101")) << response;

        Send("reg_login", {{"crypt_info", {{"uid", uid}}}});
    }
    RawClient(const RawClient&) = delete;
    ~RawClient() { close(socket_); }

    void Send(const std::string& name, const Json& data) {
        const Json message = {{"type", "C2S_" + name}, {"data", data}};
        const std::string payload = Server::EncodeFrame(message.dump(), key_);
        std::string frame = "\x82";  // A whole binary message, masked with zeros.
        if (payload.size() < 126) {
            frame += static_cast<char>(0x80 | payload.size());
        } else {
            frame += static_cast<char>(0x80 | 126);
            frame += static_cast<char>(payload.size() >> 8);
            frame += static_cast<char>(payload.size() & 0xff);
        }
        Write(frame + std::string(4, '\0') + payload);
    }

    // The server answers it once it has written all its answers to what came before.
    void Ping() { Write(std::string("\x89\x80", 2) + std::string(4, '\0')); }

    // Reads, no faster than `bytesPerSecond` unless that is 0, until the pong comes: how many bytes came, or nothing
    // when the server closed the connection first.
    std::optional<std::size_t> ReadUntilPong(std::size_t bytesPerSecond = 0) {
        const auto start = std::chrono::steady_clock::now();
        std::string unread;
        char block[1 << 14];
        for (std::size_t total = 0;;) {
            while (unread.size() >= 2) {  // The server's frames are whole messages, unmasked.
                const std::size_t length = unread[1] & 0x7f, header = 2 + (length == 126 ? 2 : length == 127 ? 8 : 0);
                if (unread.size() < header) break;
                std::size_t size = length < 126 ? length : 0;
                for (std::size_t i = 2; i < header; ++i) size = size << 8 | static_cast<unsigned char>(unread[i]);
                if (unread.size() < header + size) break;
                if ((unread[0] & 0x0f) == 0xA) return total;
                unread.erase(0, header + size);
            }
            if (bytesPerSecond > 0) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(total * 1'000'000 / bytesPerSecond));
            }
            pollfd watch{socket_, POLLIN, 0};
            const ssize_t count = poll(&watch, 1, 10'000) == 1 ? read(socket_, block, sizeof block) : 0;
            if (count <= 0) return std::nullopt;
            total += count;
            unread.append(block, count);
        }
    }

    // Whether the server has closed the connection, which it can tell without reading what came before.
    bool HasEnded() {
        pollfd watch{socket_, POLLRDHUP, 0};
        return poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

    // Whether an answer has begun to come, or the connection has been closed, within 10 s.
    bool HasHeard() {
        pollfd watch{socket_, POLLIN, 0};
        return poll(&watch, 1, 10'000) == 1;
    }

    // Reads what has come, but no more than `most` bytes: whether the server had closed the connection behind it.
    bool WasClosed(std::size_t most) {
        char block[1 << 16];
        pollfd watch{socket_, POLLIN, 0};
        for (std::size_t total = 0; total < most && poll(&watch, 1, 10'000) == 1;) {
            const ssize_t count = read(socket_, block, sizeof block);
            if (count <= 0) return true;
            total += count;
        }
        return false;
    }

private:
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = write(socket_, bytes.data(), bytes.size());
            ASSERT_GT(count, 0);
            bytes.remove_prefix(count);
        }
    }

    const Runtime::CipherKey key_;
    int socket_ = -1;
};

// In MiB: the process's resident memory now, or at its peak.
double Memory(pid_t process, const std::string& figure) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(figure + ":")) return std::stod(line.substr(figure.size() + 1)) / 1024;
    }
    ADD_FAILURE() << figure;
    return 0;
}

// MiB of freed memory that the address sanitizer holds back, which the server's resident memory shows beside its own.
#ifdef __SANITIZE_ADDRESS__
constexpr double kSanitizerHolds = 256;
#else
constexpr double kSanitizerHolds = 0;
#endif

// MiB that the server's resident memory may grow by at its peak, beside what waits, to make answers of a save near its
// bound.
constexpr double kMaking = 112 + kSanitizerHolds;

// In the server's folder of open files.
int Descriptors(pid_t process) {
    const fs::directory_iterator files("/proc/" + std::to_string(process) + "/fd");
    return static_cast<int>(std::distance(fs::begin(files), fs::end(files)));
}

// Ann has 200 friends whose names and pictures are as long as they may be. She is logged in on a connection that
// reads nothing, with segments as over the internet, so that the server's system takes little of what is pushed to her,
// while Bob, one of the friends, opens chests, new friends enter her code, and Bob's broadcasts fill what waits for
// her.
TEST(SlowReader, APlayerWhoNeverReadsCostsTheServerBoundedMemoryAndIsClosed) {
    const fs::path data = Folder("server"), tables = Folder("tables");
    ASSERT_TRUE(Runtime::Files::Replace(tables / "Prices.json", R"([{"gift": 100}])"));
    ServerProcess server(data, {"--plain", "--tables", tables});
    const Runtime::CipherKey key = *Runtime::CipherKey::Load(data);
    const std::string url = server.ClientArguments().at(1);
    auto setUp = std::make_unique<Server::Connection>(url, key);
    const Json code = setUp->LogIn("ann")["invite_code"];
    const auto friendName = [](int i) { return i == 0 ? std::string("bob") : "friend-" + std::to_string(i); };
    for (int i = 0; i < 200; ++i) {
        setUp->LogIn(friendName(i));
        ASSERT_EQ(setUp->Ask("invited", {{"code", code}})["err"], "") << i;
    }
    const std::string nick(128, 'n'), icon("https://example.com/" + std::string(1004, 'i'));
    for (int i = 0; i < 200; ++i) {
        setUp->LogIn(friendName(i));
        EXPECT_EQ(setUp->Ask("set_personal", {{"nick", nick}, {"icon", icon}})["err"], "");
    }
    setUp.reset();

    RawClient ann(server.Address(), key, "ann", "127.0.0.1", 4096, 1400);
    double before = 0, afterGains = 0;
    {
        Server::Connection bob(url, key);
        const int start = bob.LogIn("bob")["basic"]["credit"];
        before = Memory(server.Pid(), "VmRSS");
        for (int chest = 1; chest <= 30; ++chest) {
            const Json gain = {{"change", 100}, {"conf_pos", {"Prices", 0, "gift"}}};
            const Json answer = bob.Ask("update_credit", gain);
            ASSERT_EQ(answer.value("/data/credit"_json_pointer, 0), start + 100 * chest)
                << answer.dump().substr(0, 300);
        }
        afterGains = Memory(server.Pid(), "VmHWM");
        // Each sign-up sends Ann what it changed, some 11 kB: her friends' names and pictures are not in it.
        for (int i = 0; i < 20; ++i) {
            bob.LogIn("new-" + std::to_string(i));
            ASSERT_EQ(bob.Ask("invited", {{"code", code}})["err"], "");
        }
    }
    // Some 300 bytes to everyone each, which cost the server far less to make: more than 8 MiB of them wait for Ann.
    // Bob takes his own as they come.
    RawClient bob(server.Address(), key, "bob", "127.0.0.1", 1 << 20);
    const Json broadcast = {{"msg", {{"def", std::string(200, 'b')}}}};
    for (int batch = 0; batch < 100 && !ann.HasEnded(); ++batch) {
        for (int i = 0; i < 500; ++i) bob.Send("broadcast", broadcast);
        bob.Ping();
        ASSERT_GT(bob.ReadUntilPong().value_or(0), 500 * 250);
    }
    const double peak = Memory(server.Pid(), "VmHWM");
    EXPECT_TRUE(ann.WasClosed(64 << 20));
    EXPECT_EQ(Server::Connection(url, key).LogIn("ann")["invite_wakeup"]["summary"]["pending"], 300);
    EXPECT_LT(peak - before, 128 + kSanitizerHolds) << "MiB: from " << before << " to " << afterGains << " after the gains, " << peak
                                  << " at the peak";
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// Clients that never read, each from an address of its account's own, log in three times to an account whose save is
// near its 1 MiB bound: the system's buffers take the first answer, and about one more waits. The connections of one
// account, or of many accounts, each of which stays within its account's bound. What they hold stays within the
// bounds, the connections that have taken nothing for longest are closed, a bystander who asks for its balance after
// each of them is answered, and a player who reads still gets the whole save. They all come within the 30 s after
// which a connection that has said nothing is closed anyway.
TEST(SlowReader, WhatWaitsIsBoundedForAnAccountAndForTheServer) {
    constexpr int kLogins = 3;
    constexpr std::size_t kFiller = 170'000;  // Characters that take six bytes each in JSON: a save of some 1 MB.
    // MiB that wait for each connection, at the least and at the most: the answer being written counts whole.
    constexpr double kLeastEach = kFiller * 6 / 1048576.0, kMostEach = 2 * kLeastEach;
    struct Hoard {
        int accounts, connectionsEach;
        double mostWaiting;  // MiB: 32 an account, and 128 the server.
    };
    const fs::path data = Folder("server");
    ServerProcess server(data, {"--plain"});
    const Runtime::CipherKey key = *Runtime::CipherKey::Load(data);
    const std::string url = server.ClientArguments().at(1);
    const auto host = [](int account) { return "host-" + std::to_string(account); };
    {
        Server::Connection setUp(url, key);
        for (int account = 0; account < 10; ++account) {
            setUp.LogIn(host(account));
            ASSERT_EQ(setUp.Ask("preferences", {{"filler", std::string(kFiller, '\x01')}})["err"], "") << account;
        }
    }
    Server::Connection bystander(url, key);
    bystander.LogIn("bystander");
    const auto bystanderIsAnswered = [&] {
        return bystander.Ask("info", {{"fields", {"basic"}}}).value("/data/basic/credit"_json_pointer, -1) >= 0;
    };

    // Each account's 16 connections hold less than its bound, and all 160 more than the server's.
    static_assert(16 * kMostEach < 32 && 10 * 16 * kLeastEach > 128);
    for (const Hoard hoard : {Hoard{1, 50, 32}, Hoard{10, 16, 128}}) {
        const int open = Descriptors(server.Pid());
        std::ofstream("/proc/" + std::to_string(server.Pid()) + "/clear_refs") << "5";  // The peak starts again from here.
        const double before = Memory(server.Pid(), "VmRSS");
        std::vector<std::unique_ptr<RawClient>> hoarders;
        int answered = 0;
        for (int connection = 0; connection < hoard.connectionsEach; ++connection) {
            for (int account = 0; account < hoard.accounts; ++account) {
                const std::string source = "127.0.0." + std::to_string(2 + account);
                hoarders.push_back(std::make_unique<RawClient>(server.Address(), key, host(account), source.c_str()));
                for (int login = 1; login < kLogins; ++login) {
                    hoarders.back()->Send("reg_login", {{"crypt_info", {{"uid", host(account)}}}});
                }
                EXPECT_TRUE(hoarders.back()->HasHeard());
                answered += bystanderIsAnswered();
            }
        }
        const int kept = Descriptors(server.Pid()) - open;

        const Json save = [&] {
            Server::Connection reader(url, key);
            return reader.LogIn(host(0))["preferences"];
        }();
        EXPECT_EQ(save.value("filler", "").size(), kFiller);
        answered += bystanderIsAnswered();
        const double peak = Memory(server.Pid(), "VmHWM");

        std::cout << "[ figures  ] " << hoard.accounts << " accounts of " << hoard.connectionsEach << " hoarders each: "
                  << kept << " kept, the server from " << before << " to " << peak << " MiB at the peak\n";
        EXPECT_EQ(answered, hoard.accounts * hoard.connectionsEach + 1);
        EXPECT_LE(kept, static_cast<int>(hoard.mostWaiting / kLeastEach) + 1) << hoard.accounts << " accounts";
        EXPECT_LT(peak - before, hoard.mostWaiting + kMaking)
            << hoard.accounts << " accounts, MiB: from " << before << " to " << peak << " at the peak";
        hoarders.clear();
        for (int wait = 0; wait < 100 && Descriptors(server.Pid()) > open; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            bystanderIsAnswered();
        }
    }
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// Past a bound, what is closed is what has stopped reading. A player whose save is at its bound logs in again and
// again as the game does, reading each answer at 2 MB/s, while connections come that log in twice and never read. All
// of them have little room and segments as over the internet, so that the server holds nearly all of the answer that
// each is stuck on, and while the player's answer is being written, it holds more than any of the others. Past the
// server's bound, those that never read are of ten accounts whose saves are some 0.8 MB each, and more than the
// server lets wait comes before the player. Past the account's bound, they are of the player's own account, and all
// come while it reads.
TEST(SlowReader, PastABoundWhatHasStoppedReadingIsClosedAndNeverAPlayerWhoReads) {
    constexpr int kAccounts = 10, kLogins = 2, kSegment = 1400;
    constexpr std::size_t kFiller = 136'000, kReaderFiller = 170'000;  // Characters that take six bytes each in JSON.
    struct Bound {
        const char* scope;
        bool isPlayersAccount;  // Whether those that never read log in to the player's account, or to ten others.
        int first, later;       // Those that never read: before the player comes, and while it reads.
        double mostWaiting;     // MiB, as the bound lets wait.
        constexpr double LeastEach() const { return (isPlayersAccount ? kReaderFiller : kFiller) * 6 / 1048576.0; }
    };
    constexpr Bound kBounds[] = {{"the server", false, 180, 60, 128}, {"its account", true, 0, 60, 32}};
    // More than the server lets wait comes before the player, and half as much again as an account lets wait while it
    // reads.
    static_assert(kBounds[0].first * kBounds[0].LeastEach() > 128 && kBounds[1].later * kBounds[1].LeastEach() > 48);
    static_assert(kReaderFiller > kFiller * 1.2);
    for (const Bound& bound : kBounds) {
        const fs::path data = Folder(bound.isPlayersAccount ? "account" : "server");
        ServerProcess server(data, {"--plain"});
        const Runtime::CipherKey key = *Runtime::CipherKey::Load(data);
        const auto host = [](int account) { return "host-" + std::to_string(account); };
        {
            Server::Connection setUp(server.ClientArguments().at(1), key);
            for (int account = -1; account < (bound.isPlayersAccount ? 0 : kAccounts); ++account) {
                setUp.LogIn(account < 0 ? "reader" : host(account));
                const std::string filler(account < 0 ? kReaderFiller : kFiller, '\x01');
                ASSERT_EQ(setUp.Ask("preferences", {{"filler", filler}})["err"], "") << account;
            }
        }
        const int open = Descriptors(server.Pid());
        const double before = Memory(server.Pid(), "VmRSS");
        std::vector<std::unique_ptr<RawClient>> hoarders;
        const auto hoard = [&](int connection) {
            const std::string uid = bound.isPlayersAccount ? "reader" : host(connection % kAccounts);
            const std::string source = "127.0.0." + std::to_string(2 + connection % kAccounts);
            hoarders.push_back(std::make_unique<RawClient>(server.Address(), key, uid, source.c_str(), 4096, kSegment));
            for (int login = 1; login < kLogins; ++login) {
                hoarders.back()->Send("reg_login", {{"crypt_info", {{"uid", uid}}}});
            }
            EXPECT_TRUE(hoarders.back()->HasHeard());
        };
        for (int connection = 0; connection < bound.first; ++connection) hoard(connection);
        const int keptFirst = Descriptors(server.Pid()) - open;

        std::atomic<bool> isHoarding = true;
        int closes = 0;
        std::vector<double> times;
        std::thread player([&] {
            // It takes the first answer as fast as it comes: one of its account that never reads is stuck on one as
            // large.
            const auto logIn = [&] {
                auto reader = std::make_unique<RawClient>(server.Address(), key, "reader", "127.0.0.1", 4096, kSegment);
                reader->Ping();
                reader->ReadUntilPong();
                return reader;
            };
            // As the game does, it asks for the parts of its info that it shows at once, which make the answer a
            // little larger.
            const Json login = {{"crypt_info", {{"uid", "reader"}}}, {"extra_fields", {"invite_wakeup", "invite"}}};
            std::unique_ptr<RawClient> reader = logIn();
            for (int round = 0; isHoarding || round < 3; ++round) {
                reader->Send("reg_login", login);
                reader->Ping();
                const auto start = std::chrono::steady_clock::now();
                const std::optional<std::size_t> bytes = reader->ReadUntilPong(2 << 20);
                if (!bytes) {
                    ++closes;
                    reader = logIn();
                    continue;
                }
                EXPECT_GT(*bytes, kReaderFiller * 6);
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        });
        for (int connection = 0; connection < bound.later; ++connection) hoard(bound.first + connection);
        isHoarding = false;
        player.join();
        const int kept = Descriptors(server.Pid()) - open;
        const double peak = Memory(server.Pid(), "VmHWM");

        std::ranges::sort(times);
        std::cout << "[ figures  ] past the bound of " << bound.scope << ", the player was closed " << closes
                  << " times and answered " << times.size() << " times, in "
                  << (times.empty() ? 0 : times[times.size() / 2]) << " ms at the median; of those that never read, "
                  << keptFirst << " of " << bound.first << " were kept, and then " << kept << " of "
                  << bound.first + bound.later << "; the server from " << before << " to " << peak
                  << " MiB at the peak\n";
        const int mostKept = static_cast<int>(bound.mostWaiting / bound.LeastEach()) + 1;
        EXPECT_EQ(closes, 0) << bound.scope;
        EXPECT_LE(keptFirst, mostKept) << bound.scope;
        EXPECT_LE(kept, mostKept) << bound.scope;
        EXPECT_LT(peak - before, bound.mostWaiting + kMaking)
            << bound.scope << ", MiB: from " << before << " to " << peak << " at the peak";
        EXPECT_EQ(server.Stop(SIGTERM), 0);
    }
}

}  // namespace
}  // namespace Testing
