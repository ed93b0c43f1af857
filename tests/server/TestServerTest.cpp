/*
 * Runs the whole server over local sockets, each test once with TLS and once plain with encrypted
 * frames. It covers what the in-process tests cannot: paths, downloads over HTTP, limits on
 * connections, and stops in the middle of traffic. A Connection gathers incoming messages in
 * `received`, and tests call Settle() or PollUntil() before they look at them. A restart replaces
 * the server under the same options, so saved accounts carry over.
 */
#include "server/TestServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "runtime/io/Http.h"
#include "runtime/io/Network.h"
#include "runtime/io/WebSocket.h"
#include "server/Connection.h"
#include "server/Frames.h"
#include "server/Json.h"
#include "support/Testing.h"

namespace Server {
namespace {

using namespace Runtime;
using namespace std::chrono_literals;

const CipherKey kKey{"abcdefghijklmnop", "ABCDEFGHIJKLMNOP"};

// The callback writes to a local variable, so the answer has to arrive during Settle(). Otherwise
// an empty response is returned.
HttpResponse Get(const std::string& url) {
    HttpResponse result;
    Http::Send({url}, [&](const HttpResponse& response) { result = response; });
    Settle();
    return result;
}

// The parameter is whether the server is plain.
class TestServerTest : public testing::TestWithParam<bool> {
protected:
    // Must come before the first connection, since the client has to accept the server's own
    // certificate for wss.
    void SetUp() override { Network::SetCaFile(server_->CertificatePath()); }

    // Swaps the path in the server's address for the given one. The key is passed only for a plain
    // server, where the frames themselves are encrypted.
    Connection Connect(const std::string& path = "/8006/") {
        const std::string url = server_->Url();
        return {url.substr(0, url.rfind("/8006/")) + path, GetParam() ? std::optional(kKey) : std::nullopt};
    }

    // Declared before the server, which is started from it as the fixture is built.
    Options options_{.dataDir = Paths::Data() / "server", .plain = GetParam(), .cipherKey = kKey};
    std::optional<TestServer> server_{options_};
};

INSTANTIATE_TEST_SUITE_P(Sockets, TestServerTest, testing::Bool(),
                         [](const auto& test) { return test.param ? "ws" : "wss"; });

TEST_P(TestServerTest, EveryAnswerArrivesBeforeThePong) {
    Connection connection = Connect("/8056/any/path");
    connection.LogIn();
    // Sent without waiting for replies, so one that was lost or late would show in the count after
    // Settle().
    for (int i = 0; i < 200; ++i) connection.Send("heartbeat");
    Settle();
    EXPECT_EQ(connection.received.size(), 200u);
    EXPECT_FALSE(Connect("/other/").isOpen);
}

TEST_P(TestServerTest, TheDocumentComesInlineOrByHttp) {
    Json reply = Connect().LogIn();
    ASSERT_EQ(reply.contains("game_settings_url"), GetParam());
    ASSERT_EQ(reply.contains("game_settings_info"), !GetParam());
    if (!GetParam()) return;

    const std::string url = reply["game_settings_url"];
    const std::string document = Aes::Decrypt(Base64::Decode(Get(url).body), kKey);
    EXPECT_TRUE(Json::parse(document).contains("Common"));
    // The file is named after the MD5 of the decrypted document, so a changed document gets a new
    // address.
    EXPECT_THAT(url, testing::EndsWith("/" + Digest::Md5Hex(document) + ".json"));
    // Climbing out of the served folder must not reach the database.
    EXPECT_EQ(Get(url + "/../../server.db").code, 404);
}

TEST_P(TestServerTest, ABadClientLosesOnlyItsOwnConnection) {
    Connection good = Connect();
    good.LogIn();

    // A bare TCP connection that says nothing, not even a handshake. It stays open throughout, so
    // a server that waited for it would fail the rest.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(server_->Port()), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // One frame has senseless content, the other is twice the permitted size.
    for (const std::string& frame : {std::string("garbage"), std::string(2 * kMaxMessageSize, '\0')}) {
        Connection bad = Connect();
        bad.socket->Send(frame);
        Settle();
        EXPECT_FALSE(bad.isOpen);
    }

    good.Send("heartbeat");
    Settle();
    EXPECT_EQ(good.received.size(), 1u);
    close(silent);
}

// Until `isDone`, or for at most ten seconds.
template <class Condition>
void PollUntil(const Condition& isDone) {
    // Sleeps 50 ms between polls, 200 times at most. Running out of time is not reported, so
    // callers check the condition themselves afterwards.
    for (int step = 0; step < 200 && !isDone(); ++step) {
        std::this_thread::sleep_for(50ms);
        Network::Poll();
    }
}

TEST_P(TestServerTest, IdleConnectionsAreClosedAndOneAddressHoldsOnlyAFew) {
    options_.loginTimeLimit = options_.idleTimeLimit = 2s;
    options_.connectionsPerAddress = 3;
    server_.reset();
    server_.emplace(options_);

    // These three use up the limit for one address, so the next connection is turned away.
    Connection beating = Connect(), idle = Connect(), silent = Connect();
    beating.LogIn();
    idle.LogIn();
    EXPECT_FALSE(Connect().isOpen) << "a fourth one from the same address";

    // 15 beats at least 200 ms apart last 3 seconds, longer than the 2-second limit, so this
    // connection survives only because it keeps sending.
    for (int beat = 0; beat < 15; ++beat) {
        beating.Send("heartbeat");
        PollUntil([&] { return !beating.received.empty(); });
        beating.received.clear();
        std::this_thread::sleep_for(200ms);
    }
    PollUntil([&] { return !idle.isOpen && !silent.isOpen; });
    EXPECT_TRUE(beating.isOpen);
    EXPECT_FALSE(idle.isOpen) << "logged in, then sent nothing";
    EXPECT_FALSE(silent.isOpen) << "never logged in";

    // The closed connections give their places back, perhaps not at once, hence the repeated
    // attempts.
    PollUntil([&] { return Connect().isOpen; });
    EXPECT_EQ(Connect().LogIn()["uid"], "player");
}

TEST_P(TestServerTest, ASaveSentJustBeforeTheStopIsThereAfterARestartOnTheSamePort) {
    options_.port = server_->Port();
    // The port is still held by the running server, so a second one must fail to start.
    EXPECT_THROW(TestServer{options_}, std::exception);

    for (int coin = 1; coin <= 10; ++coin) {
        Connection connection = Connect();
        // Each round finds the coin that the round before saved. In the first there is none yet,
        // so the default 0 equals 1 - 1.
        EXPECT_EQ(connection.LogIn()["preferences"].value("coin", 0), coin - 1);
        connection.Send("user_status", Json::object());
        connection.Send("preferences", {{"coin", coin}});
        // Pushes the messages out without waiting for answers, so the stop comes right behind
        // them. emplace() destroys the old server first, which frees the port for the new one.
        Network::Flush();
        server_.emplace(options_);
    }
}

// The request reaches the server as it stops, and its answer is lost; the client sends it again at each login.
TEST_P(TestServerTest, AMoneyRequestCutOffByAStopIsAppliedOnceWhenItComesAgain) {
    options_.tablesDir = Paths::Data() / "tables";
    Files::Replace(options_.tablesDir / "Prices.json", R"([{"gift": 100}])");
    server_.emplace(options_);
    // The request_id lets the server recognise the request when it comes again.
    const Json request = {{"change", 100}, {"conf_pos", {"Prices", 0, "gift"}}, {"request_id", "cut-off"}};
    {
        Connection connection = Connect();
        connection.LogIn();
        connection.Send("update_credit", request);
        Network::Flush();
        server_.emplace(options_);
    }
    for (int login = 0; login < 2; ++login) {
        Connection connection = Connect();
        // Already 100 before the request is repeated, and still 100 at the second login. Applying
        // it again would show 200.
        EXPECT_EQ(connection.LogIn()["basic"]["credit"], 100);
        connection.Send("update_credit", request);
        Settle();
        ASSERT_EQ(connection.received.size(), 1u);
        // A repeat is answered with the balance and marked as repeated, not refused, so the client
        // learns that the request went through.
        EXPECT_EQ(connection.received[0]["data"],
                  Json({{"credit", 100}, {"request_id", "cut-off"}, {"repeated", true}}));
    }
}

}  // namespace
}  // namespace Server
