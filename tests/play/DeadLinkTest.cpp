// A link that goes dead with both of its connections open, all in real time: a socket notices it within its deadline
// and the real game goes offline, then logs in again once the link lives.
#include <thread>

#include "runtime/base/Handle.h"
#include "runtime/io/Network.h"
#include "runtime/io/WebSocket.h"
#include "support/Play.h"
#include "support/Relay.h"

namespace Testing {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

class DeadLink : public testing::Test {
protected:
    const Runtime::CipherKey key = Relay::ShareKey();
    const ServerProcess server{Folder("server"), {"--plain"}};
    Relay relay{server.Address(), key};
};

// One socket through the relay, with nothing to say: only its pings cross the link.
class QuietSocket : public Runtime::Tracked {
public:
    explicit QuietSocket(const std::string& url) : socket_(Runtime::WebSocket::Create(url)) {
        socket_->opened = {this, [this] { isOpen = true; }};
        socket_->failed = {this, [this](Runtime::WebSocket&, const std::string& error) { end = error; }};
        socket_->closed = {this, [this](Runtime::WebSocket&, int code, const std::string&) {
                               end = Runtime::WebSocket::CloseStatusName(code);
                           }};
        socket_->Connect();
        PollFor(5s, 16ms, [this] { return isOpen; });
    }
    ~QuietSocket() override { socket_->Close(); }

    // Polls the network as the frame loop does, each frame taking `frame`, until `isDone` holds or `limit` has passed.
    // Gives the seconds it took.
    template <class Predicate>
    double PollFor(SteadyClock::duration limit, SteadyClock::duration frame, Predicate isDone) {
        const auto start = SteadyClock::now();
        while (!isDone() && SteadyClock::now() - start < limit) {
            std::this_thread::sleep_for(frame);
            Runtime::Network::Poll();
        }
        return SecondsSince(start);
    }
    double PollUntilEnd(SteadyClock::duration limit, SteadyClock::duration frame = 16ms) {
        return PollFor(limit, frame, [this] { return end.has_value(); });
    }

    bool isOpen = false;
    std::optional<std::string> end;  // How it ended.

private:
    std::shared_ptr<Runtime::WebSocket> socket_;
};

TEST_F(DeadLink, ASocketReportsTheLinkLostWithinTwentySeconds) {
    QuietSocket socket(relay.ClientArguments().at(1));
    ASSERT_TRUE(socket.isOpen);
    relay.SetDead(true);
    const double waited = socket.PollUntilEnd(30s);
    ASSERT_TRUE(socket.end) << "still open after 30 s of a dead link";
    EXPECT_LT(waited, 20);
    EXPECT_GT(waited, 5) << "a link that is merely quiet is not dead";
}

// The server answers the pings, and each frame takes 2 s: a slow frame must not count as silence.
TEST_F(DeadLink, ASocketWhosePingsAreAnsweredStaysOpenThroughSlowFrames) {
    QuietSocket socket(relay.ClientArguments().at(1));
    ASSERT_TRUE(socket.isOpen);
    socket.PollUntilEnd(20s, 2s);
    EXPECT_FALSE(socket.end) << *socket.end;
}

// Plays on until the game's `online` is `isOnline`, or `limit` has passed. Gives the seconds it took.
double PlayUntilOnline(GameProcess& game, bool isOnline, SteadyClock::duration limit) {
    const auto start = SteadyClock::now();
    while (game.Dump()["online"] != isOnline && SteadyClock::now() - start < limit) game.Run("wait 0.5");
    return SecondsSince(start);
}

TEST_F(DeadLink, TheGameGoesOfflineWithinTwentySecondsAndLogsInAgainOnceTheLinkLives) {
    GameProcess game(Arguments{"--data", Folder("game")} + relay.ClientArguments());
    game.ReachMainScreen();
    ASSERT_TRUE(relay.WaitFor("S2C_reg_login", false, 1, 30s));
    ASSERT_LT(PlayUntilOnline(game, true, 10s), 10);

    relay.SetDead(true);
    const double noticed = PlayUntilOnline(game, false, 40s);
    EXPECT_EQ(game.Dump()["online"], false) << "still online after 40 s of a dead link";
    EXPECT_LT(noticed, 20);

    relay.SetDead(false);
    PlayUntilOnline(game, true, 60s);
    EXPECT_EQ(game.Dump()["online"], true);
    EXPECT_GE(relay.Seen("S2C_reg_login", false), 2) << "one login before the dead time and one after";
    game.Write("quit\n");
    EXPECT_EQ(game.Stop(), 0) << game.Complaints();
}

}  // namespace
}  // namespace Testing
