// The server without its sockets: frames come in, handlers run, frames go out. Safe on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/TestServer.h"

namespace Server {

// One client's connection.
class Peer {
public:
    virtual ~Peer() = default;
    virtual const std::string& Host() const = 0;  // The "host:port" that the client asked for.
    virtual void Send(std::string frame) = 0;
};

class Service {
public:
    explicit Service(Options options);
    ~Service();

    // False when the frame holds no message, and its connection is to be closed.
    [[nodiscard]] bool Receive(Peer& peer, std::string_view frame);
    // The serial number of the account that the peer has logged in to, if it has.
    std::optional<std::int64_t> AccountOf(Peer& peer);
    // Must be called before a peer is freed.
    void Forget(Peer& peer);
    // The names of the requests that it handles, without their prefix.
    std::vector<std::string> Requests() const;
    // The body for an HTTP GET of `path`.
    std::optional<std::string> Download(std::string_view path) const;

    std::string ReadAccount(const std::string& uid);
    void PatchAccount(const std::string& uid, const std::string& patchJson);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Server
