// The local stand-in for the game server. It keeps accounts and balances so that the whole game runs, and pays nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/io/CipherKey.h"

namespace Server {

struct Options {
    std::filesystem::path dataDir;  // The database and the certificate; made when missing.
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free one.
    bool plain = false;      // ws and HTTP in place of wss.
    bool gifts = true;
    std::filesystem::path tablesDir;              // Tables in here replace the shipped ones of the same name.
    std::optional<Runtime::CipherKey> cipherKey;  // For `plain`. Default: CipherKey::LoadOrCreate(dataDir).
    std::function<std::int64_t()> clock;          // Unix seconds, asked on the server's thread. Default: the system's.
    std::optional<std::uint64_t> seed;            // Makes user ids and draws repeat: for scripted runs only.

    // A WebSocket that has not logged in this long after it opened is closed, and so is one that has logged in and
    // then sent nothing for this long. The client sends a heartbeat every 6 s.
    std::chrono::milliseconds loginTimeLimit = std::chrono::seconds(30);
    std::chrono::milliseconds idleTimeLimit = std::chrono::seconds(30);
    int connectionsPerAddress = 50;  // Beyond these, a connection from the same address is closed at once.
};

// Listens from construction to destruction, on a thread of its own.
//
// The server speaks only when spoken to, and reads a connection's next frame only after it has written all answers to
// the last one. The pong to a WebSocket ping therefore follows every answer to what was sent before that ping, which
// is how a run on a simulated clock waits for the server.
class TestServer {
public:
    // Throws std::exception when the address, the data folder or the tables cannot be used.
    explicit TestServer(Options options);
    // Drops every connection without a goodbye. Frames that have already arrived are still handled.
    ~TestServer();

    std::string Url() const;  // "wss://127.0.0.1:PORT/8006/", or "ws://..."
    std::uint16_t Port() const;
    std::filesystem::path CertificatePath() const;  // What a client has to trust.

    // An account's whole record as JSON text (see docs/server.md), or "" when there is none.
    std::string ReadAccount(const std::string& uid);
    // Applies a JSON merge patch to the record, opening the account first if need be. Tests seed accounts with it.
    void PatchAccount(const std::string& uid, const std::string& patchJson);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Server
