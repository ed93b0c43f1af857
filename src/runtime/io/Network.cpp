/*
 * Splits addresses and drives the registered transfers from one shared list. Building that shared
 * state hooks Poll into the input phase and Flush into quitting. Poll pumps each transfer, takes
 * the events it queued, drops the finished ones and only then runs the events. Settle and Flush
 * both rest on PumpUntil, which pumps in a loop until a condition holds or the time is up.
 */
#include "runtime/io/Network.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/scene/FrameLoop.h"

namespace Runtime {
namespace {

constexpr auto kLockstepLimit = std::chrono::seconds(10);
constexpr auto kWaitSlice = std::chrono::microseconds(100);

struct NetworkState {
    NetworkState() {
        FrameLoop::On(Phase::Input).Add(&Network::Poll);
        FrameLoop::OnQuit().Add([] { Network::Flush(); });
    }

    std::vector<std::shared_ptr<Transfer>> transfers;
    std::string caFile;
    bool lockstep = false;
};

NetworkState& State() {
    return Static<NetworkState>();
}

// Pumps every transfer until `isDone` holds for all of them.
template <class Predicate>
bool PumpUntil(Network::Duration limit, Predicate isDone) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        bool allDone = true;
        for (const auto& transfer : State().transfers) {
            transfer->Pump();
            // No short-circuit here: each transfer must be asked even after one has said no,
            // because CatchUp may start a probe and the probes should run side by side.
            allDone &= isDone(*transfer);
        }
        if (allDone) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kWaitSlice);
    }
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == npos) return std::nullopt;
    if (std::ranges::any_of(text, [](unsigned char c) { return c <= ' '; })) return std::nullopt;

    Url url;
    for (const unsigned char c : text.substr(0, schemeEnd)) url.scheme += static_cast<char>(std::tolower(c));
    text.remove_prefix(schemeEnd + 3);

    std::string_view host = text.substr(0, text.find_first_of("/?"));
    url.target = text.substr(host.size());
    // A query right after the host, as in host?x=1, becomes /?x=1.
    if (!url.target.starts_with('/')) url.target.insert(0, 1, '/');

    // The last colon starts the port: [::1]:8080 gives port 8080. Plain [::1] ends in a bracket,
    // so its colons belong to the address.
    if (const size_t colon = host.rfind(':'); colon != npos && !host.ends_with(']')) {
        url.port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty()) return std::nullopt;
    url.host = host;
    return url;
}

void Network::SetCaFile(std::string path) {
    State().caFile = std::move(path);
}

const std::string& Network::CaFile() {
    return State().caFile;
}

void Network::SetLockstep(bool on) {
    State().lockstep = on;
}

void Network::Add(std::shared_ptr<Transfer> transfer) {
    State().transfers.push_back(std::move(transfer));
}

void Network::Poll() {
    if (State().lockstep && !Settle(kLockstepLimit)) Log::Warning("[Network]The server is not keeping up");

    // All events are gathered first: whatever their handlers start belongs to the next frame.
    const auto transfers = State().transfers;
    std::vector<Action> events;
    for (const auto& transfer : transfers) {
        transfer->Pump();
        std::ranges::move(transfer->TakeEvents(), std::back_inserter(events));
    }
    // This must come before the handlers run. A socket that a handler closes may end at once with
    // a new event queued, and has to stay listed until the next Poll raises it. The local copy
    // keeps the erased transfers alive meanwhile, since a socket's events hold only a bare pointer
    // to it.
    std::erase_if(State().transfers, [](const auto& transfer) { return transfer->IsFinished(); });
    for (const Action& event : events) CatchAndLog(event);
}

bool Network::Settle(Duration limit) {
    return PumpUntil(limit, [](Transfer& transfer) { return transfer.CatchUp(); });
}

bool Network::IsBusy() {
    return std::ranges::any_of(State().transfers, [](const auto& transfer) { return transfer->IsWaitingForPeer(); });
}

// A closing socket counts as unsent, so this waits for its closing handshake too.
void Network::Flush(Duration limit) {
    PumpUntil(limit, [](const Transfer& transfer) { return !transfer.HasUnsentData(); });
}

}  // namespace Runtime
