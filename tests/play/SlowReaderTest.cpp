// A player who stops reading what the server sends costs it a bounded amount of memory, and nobody else anything.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "runtime/io/CipherKey.h"
#include "runtime/io/Files.h"
#include "server/Connection.h"
#include "support/Play.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Server::Json;

// A WebSocket client that logs in and then reads nothing, with as little room for what comes as the system gives it. It
// connects from `source`, a loopback address.
class NonReader {
public:
    NonReader(const std::string& address, const Runtime::CipherKey& key, const std::string& uid,
              const char* source = "127.0.0.1")
        : key_(key) {
        const std::size_t colon = address.rfind(':');
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(std::stoi(address.substr(colon + 1)))};
        inet_pton(AF_INET, address.substr(0, colon).c_str(), &server.sin_addr);
        sockaddr_in from{.sin_family = AF_INET, .sin_port = 0};
        inet_pton(AF_INET, source, &from.sin_addr);
        socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int room = 4096;
        setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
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
    NonReader(const NonReader&) = delete;
    ~NonReader() { close(socket_); }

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

// In the server's folder of open files.
int Descriptors(pid_t process) {
    const fs::directory_iterator files("/proc/" + std::to_string(process) + "/fd");
    return static_cast<int>(std::distance(fs::begin(files), fs::end(files)));
}

// Ann has 200 friends whose names and pictures are as long as they may be. She is logged in on a connection that
// reads nothing while Bob, one of the friends, opens chests and new friends enter her code.
TEST(SlowReader, APlayerWhoNeverReadsCostsTheServerBoundedMemoryAndIsClosed) {
    const fs::path data = Folder("server"), tables = Folder("tables");
    ASSERT_TRUE(Runtime::Files::Replace(tables / "Prices.json", R"([{"gift": 100}])"));
    ServerProcess server(data, {"--plain", "--tables", tables});
    const Runtime::CipherKey key = *Runtime::CipherKey::Load(data);
    const std::string url = server.ClientArguments().at(1);
    Server::Connection setUp(url, key);
    const Json code = setUp.LogIn("ann")["invite_code"];
    const auto friendName = [](int i) { return i == 0 ? std::string("bob") : "friend-" + std::to_string(i); };
    for (int i = 0; i < 200; ++i) {
        setUp.LogIn(friendName(i));
        ASSERT_EQ(setUp.Ask("invited", {{"code", code}})["err"], "") << i;
    }
    const std::string nick(128, 'n'), icon("https://example.com/" + std::string(1004, 'i'));
    for (int i = 0; i < 200; ++i) {
        setUp.LogIn(friendName(i));
        EXPECT_EQ(setUp.Ask("set_personal", {{"nick", nick}, {"icon", icon}})["err"], "");
    }

    NonReader ann(server.Address(), key, "ann");
    Server::Connection bob(url, key);
    const int start = bob.LogIn("bob")["basic"]["credit"];
    const double before = Memory(server.Pid(), "VmRSS");
    for (int chest = 1; chest <= 90; ++chest) {
        const Json gain = {{"change", 100}, {"conf_pos", {"Prices", 0, "gift"}}};
        const Json answer = bob.Ask("update_credit", gain);
        ASSERT_EQ(answer.value("/data/credit"_json_pointer, 0), start + 100 * chest) << answer.dump().substr(0, 300);
    }
    const double afterGains = Memory(server.Pid(), "VmHWM");
    // Each sign-up sends Ann what it changed, some 11 kB: her friends' names and pictures are not in it.
    Server::Connection others(url, key);
    for (int i = 0; i < 1000 && (i % 20 != 0 || !ann.HasEnded()); ++i) {
        others.LogIn("new-" + std::to_string(i));
        ASSERT_EQ(others.Ask("invited", {{"code", code}})["err"], "");
    }
    const double peak = Memory(server.Pid(), "VmHWM");
    EXPECT_TRUE(ann.WasClosed(64 << 20));
    EXPECT_EQ(others.LogIn("ann")["invite_wakeup"]["summary"]["pending"], 900);
    EXPECT_LT(peak - before, 128) << "MiB: from " << before << " to " << afterGains << " after the gains, " << peak
                                  << " at the peak";
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// Clients that never read, each from an address of its account's own, log in three times to an account whose save is
// near its 1 MiB bound: the system's buffers take the first answer, and about one more waits. The connections of one
// account, or of many accounts, each of which stays within its account's bound. What they hold stays within the
// bounds, the connections that hold the most are closed, a bystander who asks for its balance after each of them is
// answered, and a player who reads still gets the whole save. They all come within the 30 s after which a connection
// that has said nothing is closed anyway.
TEST(SlowReader, WhatWaitsIsBoundedForAnAccountAndForTheServer) {
    constexpr int kLogins = 3;
    constexpr std::size_t kFiller = 170'000;  // Characters that take six bytes each in JSON: a save of some 1 MB.
    // MiB that wait for each connection, at the least and at the most: the answer being written counts whole.
    constexpr double kLeastEach = kFiller * 6 / 1048576.0, kMostEach = 2 * kLeastEach;
    struct Hoard {
        int accounts, connectionsEach;
        double mostWaiting;  // MiB: 32 an account, and 128 the server.
    };
    // What the server's resident memory may grow by at its peak, beside what waits, to make the answers. The address
    // sanitizer also holds up to 256 MiB of freed memory back.
#ifdef __SANITIZE_ADDRESS__
    constexpr double kMaking = 112 + 256;
#else
    constexpr double kMaking = 112;
#endif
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
        std::vector<std::unique_ptr<NonReader>> hoarders;
        int answered = 0;
        for (int connection = 0; connection < hoard.connectionsEach; ++connection) {
            for (int account = 0; account < hoard.accounts; ++account) {
                const std::string source = "127.0.0." + std::to_string(2 + account);
                hoarders.push_back(std::make_unique<NonReader>(server.Address(), key, host(account), source.c_str()));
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

}  // namespace
}  // namespace Testing
