// A relay on loopback between the real game and `pexa-server --plain` that decodes every message and lets a test
// decide what becomes of each: forward, drop, hold, duplicate, or cut the connection before or after it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "runtime/io/CipherKey.h"
#include "support/Play.h"

namespace Testing {

enum class Verdict {
    Forward,
    Drop,       // Never arrives.
    Hold,       // Kept until ReleaseHeld(); what comes after it on its connection passes on.
    CutBefore,  // The connection drops, and the message with it.
    CutAfter,   // The message arrives, then the connection drops.
    Duplicate,  // Arrives twice in a row.
};

// One whole WebSocket message as it passed the relay.
struct RelayMessage {
    bool fromClient = false;
    std::string type;        // Its "type"; empty when it does not decode.
    nlohmann::json message;  // The decoded message; null when it does not decode.
    int connection = 0;      // 1 for the first connection the relay took, and so on.
    std::string payload;     // The frame codec's bytes, as they came.
};

class Relay {
public:
    using Rule = std::function<Verdict(const RelayMessage&)>;
    // The payloads that go to the game in place of a server message that the rule lets through.
    using Rewrite = std::function<std::vector<std::string>(const RelayMessage&)>;

    // Puts one key and vector in this process's environment, for the programs it starts next, and gives them.
    static Runtime::CipherKey ShareKey();

    // serverAddress is ServerProcess::Address(); the key is the one both programs take from PEXA_AES_KEY / _IV.
    Relay(const std::string& serverAddress, Runtime::CipherKey key);
    Relay(const Relay&) = delete;
    ~Relay();

    // --server ws://127.0.0.1:PORT/8006/
    Arguments ClientArguments() const;

    // Both are called on the relay's threads, one connection's messages in order. A rule that sleeps delays its message
    // and everything after it on that connection. The default forwards everything as it came.
    void SetRule(Rule rule);
    void SetRewrite(Rewrite rewrite);

    // Drops every open connection now.
    void Cut();
    // Sends the held messages on, each on its own connection if that is still open; the others are lost.
    void ReleaseHeld();
    // Sends the held messages from the game on its newest open connection, as copies that the network delivers late.
    void ReleaseHeldOnNewest();
    // A dead link: both sockets stay open, and nothing passes either way, WebSocket pings neither.
    void SetDead(bool isDead);

    // Messages of that type seen so far, whatever became of them.
    int Seen(const std::string& type, bool fromClient) const;
    // Waits until that many have been seen; false when the limit passed first.
    bool WaitFor(const std::string& type, bool fromClient, int count, std::chrono::seconds limit) const;
    // Connections taken so far.
    int Connections() const;

private:
    struct Link;
    struct Held;
    struct Side;

    void Accept();
    void Pass(const std::shared_ptr<Link>& link);
    // Takes what has come on one side; false when the connection is to end.
    bool Take(const std::shared_ptr<Link>& link, Side& side);
    bool Decide(const std::shared_ptr<Link>& link, bool fromClient, const std::string& raw, const std::string& payload);

    const Runtime::CipherKey key_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::uint16_t serverPort_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> isDead_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable seenChanged_;
    Rule rule_;
    Rewrite rewrite_;
    std::vector<std::shared_ptr<Link>> links_;
    std::vector<Held> held_;
    std::map<std::pair<std::string, bool>, int> seen_;
    int connections_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace Testing
