/*
 * Stands between game and server, takes the WebSocket stream apart into whole messages and does
 * with each what the test's rule says. One thread accepts connections, and each connection has a
 * thread of its own that polls both sockets. Bytes go from Pass to Take, which joins fragments,
 * and on to Decide, which decodes, counts, asks the rule and sends. The relay's mutex guards the
 * rules, counts, held messages and list of links, while each link has its own lock for writing. A
 * held message shares ownership of its link, which may be closed by the time the message is
 * released.
 */
#include "support/Relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

#include "runtime/base/Format.h"
#include "server/Frames.h"

namespace Testing {
namespace {

constexpr int kBinary = 2;
// Opcodes from 8 up are control frames such as close, ping and pong, which may come between the
// fragments of a message.
constexpr int kFirstControl = 8;

// One WebSocket frame, unmasked. Nothing until it has all come.
struct Frame {
    int opcode = 0;
    bool isFinal = false;
    std::string payload;
    size_t size = 0;  // Of the frame on the wire.

    // Leaves `bytes` alone; the caller removes `size` of them. A masked frame with 5 bytes of
    // payload has size 2 + 4 + 5 = 11.
    static std::optional<Frame> Take(const std::string& bytes) {
        if (bytes.size() < 2) return std::nullopt;
        const auto byte = [&](size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
        std::uint64_t length = byte(1) & 0x7F;
        size_t at = 2;
        // Lengths up to 125 stand in the second byte itself; 126 and 127 only announce 2 or 8 more
        // bytes, high byte first. A length of 300 comes as 126, 1, 44, and 1 << 8 | 44 gives 300.
        const size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
        if (bytes.size() < at + lengthBytes) return std::nullopt;
        if (lengthBytes > 0) length = 0;
        for (size_t i = 0; i < lengthBytes; ++i) length = length << 8 | byte(at++);
        const bool isMasked = byte(1) & 0x80;
        const size_t maskAt = at;
        if (isMasked) at += 4;
        if (bytes.size() < at + length) return std::nullopt;
        Frame frame{byte(0) & 0x0F, (byte(0) & 0x80) != 0, bytes.substr(at, length), at + length};
        // Only this copy is unmasked, for decoding. The raw frame is what gets forwarded, still
        // masked as a server requires from a client.
        if (isMasked) {
            for (size_t i = 0; i < frame.payload.size(); ++i) frame.payload[i] ^= bytes[maskAt + i % 4];
        }
        return frame;
    }

    // A whole binary message from the server's side: unmasked.
    static std::string Binary(const std::string& payload) {
        std::string frame(1, static_cast<char>(0x80 | kBinary));
        if (payload.size() < 126) {
            frame += static_cast<char>(payload.size());
        } else {
            const bool isLong = payload.size() > 0xFFFF;
            frame += static_cast<char>(isLong ? 127 : 126);
            // High byte first: 300 goes out as 1 and 44, with shifts 8 and 0. Above 65535 there
            // are eight bytes, starting at shift 56.
            for (int shift = isLong ? 56 : 8; shift >= 0; shift -= 8)
                frame += static_cast<char>(payload.size() >> shift);
        }
        return frame + payload;
    }
};

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
// a false result where SIGPIPE would end the test.
bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(sent);
    }
    return true;
}

}  // namespace

struct Relay::Link {
    int id = 0;
    int client = -1;
    int server = -1;
    std::mutex writing;  // The link's own thread and ReleaseHeld both write.
    std::atomic<bool> isOpen = true;

    bool Send(bool toServer, std::string_view bytes) {
        const std::lock_guard lock(writing);
        return isOpen && SendAll(toServer ? server : client, bytes);
    }
    // Only shuts the sockets down, which wakes a poll on them; the link's thread closes the
    // descriptors later. It does not take `writing`, so it can break off a send that is blocked
    // while holding that lock.
    void Close() {
        isOpen = false;
        shutdown(client, SHUT_RDWR);
        shutdown(server, SHUT_RDWR);
    }
};

struct Relay::Held {
    std::shared_ptr<Link> link;
    bool toServer = false;
    std::string bytes;
};

// What one side has sent and the relay has not yet passed on.
struct Relay::Side {
    bool fromClient = false;
    std::string bytes;
    // A message in fragments: its frames as they came, and its payload so far.
    std::string fragments;
    std::string payload;
    // Set only while the link is dead; at other times an ended side makes Pass return at once.
    bool hasEnded = false;
};

Runtime::CipherKey Relay::ShareKey() {
    const Runtime::CipherKey key{"relaykey16bytes!", "relayvector16byt"};
    setenv("PEXA_AES_KEY", key.key.c_str(), 1);
    setenv("PEXA_AES_IV", key.vector.c_str(), 1);
    return key;
}

Relay::Relay(const std::string& serverAddress, Runtime::CipherKey key) : key_(std::move(key)) {
    serverPort_ = static_cast<std::uint16_t>(std::stoi(serverAddress.substr(serverAddress.rfind(':') + 1)));
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (listener_ < 0 || bind(listener_, any, size) != 0 || listen(listener_, 16) != 0) {
        throw std::runtime_error("The relay cannot listen");
    }
    // Binding to port 0 let the system pick a free port, which is read back here, before the
    // accepting thread starts.
    getsockname(listener_, any, &size);
    port_ = ntohs(address.sin_port);
    threads_.emplace_back([this] { Accept(); });
}

Relay::~Relay() {
    // Set before Cut, so that a connection taken just after it ends too: Pass looks at stop_
    // between polls of at most 100 ms. The test's rule may run until the joins are done, so what
    // it captures must live that long.
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    Cut();
    // Threads are only added by the accepting one, which is the first to end.
    threads_.front().join();
    for (size_t i = 1; i < threads_.size(); ++i) threads_[i].join();
    close(listener_);
}

Arguments Relay::ClientArguments() const {
    return {"--server", Runtime::Format("ws://127.0.0.1:{0}/8006/", port_)};
}

void Relay::SetRule(Rule rule) {
    const std::lock_guard lock(mutex_);
    rule_ = std::move(rule);
}

void Relay::SetRewrite(Rewrite rewrite) {
    const std::lock_guard lock(mutex_);
    rewrite_ = std::move(rewrite);
}

void Relay::Cut() {
    const std::lock_guard lock(mutex_);
    for (const std::shared_ptr<Link>& link : links_) link->Close();
}

void Relay::ReleaseHeld() {
    std::vector<Held> held;
    {
        const std::lock_guard lock(mutex_);
        // Taken out under the lock but sent without it, so a slow send does not hold up the other
        // connections.
        held.swap(held_);
    }
    for (const Held& message : held) message.link->Send(message.toServer, message.bytes);
}

void Relay::ReleaseHeldOnNewest() {
    std::vector<Held> held;
    std::shared_ptr<Link> newest;
    {
        const std::lock_guard lock(mutex_);
        held.swap(held_);
        if (!links_.empty()) newest = links_.back();
    }
    for (const Held& message : held) {
        // Held messages from the server are discarded here, and everything is when no connection
        // is open. A client frame carries its own mask, so it stays valid on another connection.
        if (newest && message.toServer) newest->Send(true, message.bytes);
    }
}

void Relay::SetDead(bool isDead) {
    isDead_ = isDead;
}

int Relay::Seen(const std::string& type, bool fromClient) const {
    const std::lock_guard lock(mutex_);
    const auto found = seen_.find({type, fromClient});
    return found == seen_.end() ? 0 : found->second;
}

bool Relay::WaitFor(const std::string& type, bool fromClient, int count, std::chrono::seconds limit) const {
    std::unique_lock lock(mutex_);
    // Counts are totals since the relay began, and they are checked before waiting: a message
    // already seen satisfies a count of 1 at once, and waiting for the next one takes 2.
    return seenChanged_.wait_for(lock, limit, [&] {
        const auto found = seen_.find({type, fromClient});
        return found != seen_.end() && found->second >= count;
    });
}

int Relay::Connections() const {
    const std::lock_guard lock(mutex_);
    return connections_;
}

void Relay::Accept() {
    while (!stop_) {
        pollfd watch{listener_, POLLIN, 0};
        if (poll(&watch, 1, 100) <= 0) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        auto link = std::make_shared<Link>();
        link->client = client;
        link->server = socket(AF_INET, SOCK_STREAM, 0);
        const std::lock_guard lock(mutex_);
        link->id = ++connections_;
        links_.push_back(link);
        threads_.emplace_back([this, link] {
            const sockaddr_in server{AF_INET, htons(serverPort_), {htonl(INADDR_LOOPBACK)}, {}};
            // Cut may have closed the link before this thread got to run. Connecting here keeps a
            // slow server from delaying the next accept.
            if (link->isOpen && connect(link->server, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0) {
                Pass(link);
            }
            {
                // Cut takes the same lock, so once the link is off the list it cannot shut down a
                // descriptor number that has since been reused.
                const std::lock_guard lock(mutex_);
                std::erase(links_, link);
                link->Close();
            }
            // Waits out a Send from ReleaseHeld that is under way; later ones find isOpen false
            // and never touch the closed descriptors.
            const std::lock_guard writing(link->writing);
            close(link->server);
            close(link->client);
        });
    }
}

// Until the server has answered, bytes pass as they are; a connection that stays HTTP passes on so.
void Relay::Pass(const std::shared_ptr<Link>& link) {
    Side sides[2] = {{true}, {false}};
    enum class Mode { Heads, Plain, WebSocket } mode = Mode::Heads;
    while (!stop_ && link->isOpen) {
        // On a dead link the other side never learns that one side has gone, until the link comes back to life.
        if ((sides[0].hasEnded || sides[1].hasEnded) && !isDead_) return;
        // poll skips a negative descriptor. Without that, an ended side would report its hangup on
        // every pass and the loop would spin.
        pollfd watch[] = {{sides[0].hasEnded ? -1 : link->client, POLLIN, 0},
                          {sides[1].hasEnded ? -1 : link->server, POLLIN, 0}};
        if (poll(watch, 2, 100) <= 0) continue;
        for (Side& side : sides) {
            const pollfd& socket = watch[side.fromClient ? 0 : 1];
            if (!(socket.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char chunk[65536];
            const ssize_t size = recv(socket.fd, chunk, sizeof chunk, 0);
            if (size <= 0 && !isDead_) return;
            if (size <= 0) {
                side.hasEnded = true;
                continue;
            }
            side.bytes.append(chunk, size);
            if (mode == Mode::Heads && !side.fromClient) {
                const size_t end = side.bytes.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                mode = side.bytes.starts_with("HTTP/1.1 101") ? Mode::WebSocket : Mode::Plain;
                if (!link->Send(false, side.bytes.substr(0, end + 4))) return;
                // The first frames may come in the same read as the response head. They stay in
                // the buffer and are handled just below.
                side.bytes.erase(0, end + 4);
            }
            if (mode == Mode::WebSocket) {
                if (!Take(link, side)) return;
                continue;
            }
            // On a dead link the bytes are thrown away, so they do not arrive when it comes back
            // to life.
            if (!isDead_ && !link->Send(side.fromClient, side.bytes)) return;
            side.bytes.clear();
        }
    }
}

bool Relay::Take(const std::shared_ptr<Link>& link, Side& side) {
    while (const std::optional<Frame> frame = Frame::Take(side.bytes)) {
        const std::string raw = side.bytes.substr(0, frame->size);
        side.bytes.erase(0, frame->size);
        // Control frames pass at once, ahead of any fragments gathered so far, and reach neither
        // the rule nor the counts.
        if (frame->opcode >= kFirstControl) {
            if (!isDead_ && !link->Send(side.fromClient, raw)) return false;
            continue;
        }
        side.fragments += raw;
        side.payload += frame->payload;
        if (!frame->isFinal) continue;
        const bool isDecided = Decide(link, side.fromClient, side.fragments, side.payload);
        side.fragments.clear();
        side.payload.clear();
        if (!isDecided) return false;
    }
    return true;
}

// False ends the connection. A message that does not decode still goes through the rule, and is
// counted under an empty type.
bool Relay::Decide(const std::shared_ptr<Link>& link, bool fromClient, const std::string& raw,
                   const std::string& payload) {
    RelayMessage message{fromClient, "", nullptr, link->id, payload};
    if (const std::optional<std::string> text = Server::DecodeFrame(payload, key_)) {
        message.message = nlohmann::json::parse(*text, nullptr, false);
        if (message.message.is_discarded()) message.message = nullptr;
        if (message.message.is_object() && message.message.contains("type") && message.message["type"].is_string()) {
            message.type = message.message["type"];
        }
    }
    Rule rule;
    Rewrite rewrite;
    {
        const std::lock_guard lock(mutex_);
        ++seen_[{message.type, fromClient}];
        // Copied so that the rule runs without the lock: it may sleep, or call Seen or SetRule,
        // which would otherwise deadlock.
        rule = rule_;
        rewrite = rewrite_;
    }
    seenChanged_.notify_all();
    if (isDead_) return true;

    const Verdict verdict = rule ? rule(message) : Verdict::Forward;
    std::string out = raw;
    if (!fromClient && rewrite) {
        // The rewrite is called whatever the verdict, but its frames go out only if the verdict
        // sends. Two payloads become two messages; an empty list sends nothing and still counts as
        // success.
        out.clear();
        for (const std::string& each : rewrite(message)) out += Frame::Binary(each);
    }
    switch (verdict) {
        case Verdict::Forward: return link->Send(fromClient, out);
        case Verdict::Drop: return true;
        case Verdict::Hold: {
            const std::lock_guard lock(mutex_);
            held_.push_back({link, fromClient, out});
            return true;
        }
        case Verdict::CutBefore: link->Close(); return false;
        case Verdict::CutAfter:
            link->Send(fromClient, out);
            link->Close();
            return false;
        case Verdict::Duplicate: return link->Send(fromClient, out) && link->Send(fromClient, out);
    }
    return true;
}

}  // namespace Testing
