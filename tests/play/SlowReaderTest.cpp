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

// A WebSocket client that logs in, asking for some information parts with it, and then reads nothing, with as little
// room for what comes as the system gives it. It connects from `source`, a loopback address.
class NonReader {
public:
    NonReader(const std::string& address, const Runtime::CipherKey& key, const std::string& uid,
              const Json& parts = Json::array(), const char* source = "127.0.0.1") {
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

        const Json login = {{"type", "C2S_reg_login"},
                            {"data", {{"crypt_info", {{"uid", uid}}}, {"extra_fields", parts}}}};
        const std::string payload = Server::EncodeFrame(login.dump(), key);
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
    NonReader(const NonReader&) = delete;
    ~NonReader() { close(socket_); }

    // Whether the answer to the login has begun to come, or the connection has been closed, within 10 s.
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

// Gives `inviter` 200 friends, named by `friendName`, whose names and pictures take 4,096 characters each: a list of
// them with their names and pictures, as the wake-up window asks for it, takes some 10 MB.
template <class Name>
void GiveFriends(Server::Connection& setUp, const std::string& inviter, Name friendName) {
    const Json code = setUp.LogIn(inviter)["invite_code"];
    const std::string nick(4096, '\x01'), icon(4096, '\x02');  // Each character takes six bytes in JSON.
    // The names after the codes, since each code entered lists the inviter's friends.
    for (int i = 0; i < 200; ++i) {
        setUp.LogIn(friendName(i));
        ASSERT_EQ(setUp.Ask("invited", {{"code", code}})["err"], "") << i;
    }
    for (int i = 0; i < 200; ++i) {
        setUp.LogIn(friendName(i));
        ASSERT_EQ(setUp.Ask("set_personal", {{"nick", nick}, {"icon", icon}})["err"], "") << i;
    }
}

// Ann has 200 friends with long names and pictures. She is logged in on a connection that reads nothing while Bob,
// one of the friends, opens chests and new friends enter her code.
TEST(SlowReader, APlayerWhoNeverReadsCostsTheServerBoundedMemoryAndIsClosed) {
    const fs::path data = Folder("server"), tables = Folder("tables");
    ASSERT_TRUE(Runtime::Files::Replace(tables / "Prices.json", R"([{"gift": 100}])"));
    ServerProcess server(data, {"--plain", "--tables", tables});
    const Runtime::CipherKey key = *Runtime::CipherKey::Load(data);
    const std::string url = server.ClientArguments().at(1);
    Server::Connection setUp(url, key);
    const auto friendName = [](int i) { return i == 0 ? std::string("bob") : "friend-" + std::to_string(i); };
    GiveFriends(setUp, "ann", friendName);
    const Json code = setUp.LogIn("ann")["invite_code"];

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
    // Each sign-up still sends Ann her whole list, some 9.9 MB.
    Server::Connection others(url, key);
    for (int i = 0; i < 5; ++i) {
        others.LogIn("new-" + std::to_string(i));
        EXPECT_EQ(others.Ask("invited", {{"code", code}})["err"], "");
    }
    const double peak = Memory(server.Pid(), "VmHWM");
    EXPECT_TRUE(ann.WasClosed(64 << 20));
    EXPECT_EQ(others.LogIn("ann")["invite_wakeup"]["summary"]["pending"], 900);
    EXPECT_LT(peak - before, 128) << "MiB: from " << before << " to " << afterGains << " after the gains, " << peak
                                  << " at the peak";
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// Clients that never read, from an address of their own, each ask once for a friend list of some 10 MB: the
// connections of one account, or of many accounts, each of which stays within its account's bound. What they hold
// stays within the bounds, the connections that hold the most are closed, a bystander who asks for its balance after
// each of them is answered, and a player who reads still gets the whole list. They all come within the 30 s after
// which a connection that has said nothing is closed anyway.
TEST(SlowReader, WhatWaitsIsBoundedForAnAccountAndForTheServer) {
    struct Hoard {
        int accounts, connectionsEach;
        int mostKept;        // Connections: 32 MiB an account, and 128 MiB the server, of 9.9 MB each.
        double mostWaiting;  // MiB.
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
        for (int account = 0; account < 6; ++account) {
            GiveFriends(setUp, host(account), [&](int i) { return host(account) + "-friend-" + std::to_string(i); });
        }
    }
    Server::Connection bystander(url, key);
    bystander.LogIn("bystander");
    const auto bystanderIsAnswered = [&] {
        return bystander.Ask("info", {{"fields", {"basic"}}}).value("/data/basic/credit"_json_pointer, -1) >= 0;
    };

    for (const Hoard hoard : {Hoard{1, 50, 3, 32}, Hoard{6, 3, 13, 128}}) {
        const int open = Descriptors(server.Pid());
        std::ofstream("/proc/" + std::to_string(server.Pid()) + "/clear_refs") << "5";  // The peak starts again from here.
        const double before = Memory(server.Pid(), "VmRSS");
        std::vector<std::unique_ptr<NonReader>> hoarders;
        int answered = 0;
        for (int connection = 0; connection < hoard.connectionsEach; ++connection) {
            for (int account = 0; account < hoard.accounts; ++account) {
                hoarders.push_back(
                    std::make_unique<NonReader>(server.Address(), key, host(account), Json{"rank_commision"},
                                                "127.0.0.2"));
                EXPECT_TRUE(hoarders.back()->HasHeard());
                answered += bystanderIsAnswered();
            }
        }
        const int kept = Descriptors(server.Pid()) - open;

        const Json list = [&] {
            Server::Connection reader(url, key);
            reader.LogIn(host(0));
            return reader.Ask("info", {{"fields", {"rank_commision"}}})["data"]["rank_commision"];
        }();
        ASSERT_EQ(list.size(), 200u);
        EXPECT_EQ(list[199]["nick"].get<std::string>().size(), 4096u);
        answered += bystanderIsAnswered();
        const double peak = Memory(server.Pid(), "VmHWM");

        EXPECT_EQ(answered, hoard.accounts * hoard.connectionsEach + 1);
        EXPECT_LE(kept, hoard.mostKept) << hoard.accounts << " accounts";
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
