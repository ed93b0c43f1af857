// Drives every socket and HTTP request from the main thread, and lets a simulated clock wait for them.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Delegate.h"

namespace Runtime {

struct Url {
    std::string scheme;  // Lower case.
    std::string host;    // An IPv6 address comes without its brackets.
    std::string port;    // Empty when the address names none.
    std::string target;  // Path and query; at least "/".

    static std::optional<Url> Parse(std::string_view text);
};

// One socket or request, as the network sees it. It lives until it has finished and its events have been raised.
class Transfer {
public:
    virtual ~Transfer() = default;

    // Moves whatever bytes can move without blocking, and checks the time-out. Raises nothing.
    virtual void Pump() = 0;
    // True once the peer has dealt with everything sent so far. May start a probe to find out.
    virtual bool CatchUp() = 0;
    virtual bool IsWaitingForPeer() const = 0;
    virtual bool HasUnsentData() const = 0;
    virtual bool IsFinished() const = 0;

    std::vector<Action> TakeEvents() { return std::exchange(events_, {}); }

protected:
    // Queues an event for the next Network::Poll.
    void Post(Action event) { events_.push_back(std::move(event)); }

private:
    std::vector<Action> events_;
};

class Network {
public:
    using Duration = std::chrono::milliseconds;

    // A PEM file of certificates to trust, for a server that the system's authorities do not vouch for.
    static void SetCaFile(std::string path);
    static const std::string& CaFile();

    // Moves the bytes and raises the events that are due. Runs at the start of every frame.
    static void Poll();

    // For a simulated clock and a server in this process: every Poll settles first, so an answer always arrives one
    // frame after its question, however fast the frames are stepped.
    static void SetLockstep(bool on);

    // Blocks until the peers have answered everything sent so far; false when `limit` ran out first. A WebSocket
    // peer counts as done when it answers a ping, so it must write its replies before it reads on.
    static bool Settle(Duration limit);

    // Something is connecting, downloading, or has just sent a message and had no answer yet.
    static bool IsBusy();

    // Blocks until queued messages have left. Runs at quit, after the last save.
    static void Flush(Duration limit = std::chrono::seconds(2));

    static void Add(std::shared_ptr<Transfer> transfer);
};

}  // namespace Runtime
