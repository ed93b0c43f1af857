// A client of a running server, over a real WebSocket.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Handle.h"
#include "runtime/io/CipherKey.h"
#include "runtime/io/Network.h"
#include "runtime/io/WebSocket.h"
#include "server/Frames.h"
#include "server/Json.h"
#include "support/Testing.h"

namespace Server {

// One wait is always enough, since the server answers a ping only after what came before it.
inline void Settle() {
    using namespace std::chrono_literals;
    ASSERT_TRUE(Runtime::Network::Settle(30s));
    Runtime::Network::Poll();
}

// Frames are plain on ws when there is a key.
struct Connection : Runtime::Tracked {
    Connection(const std::string& url, std::optional<Runtime::CipherKey> cipherKey)
        : socket(Runtime::WebSocket::Create(url)), key(std::move(cipherKey)) {
        socket->opened = {this, [this] { isOpen = true; }};
        socket->failed = {this, [this] { isOpen = false; }};
        socket->closed = {this, [this] { isOpen = false; }};
        socket->binaryReceived = {this, [this](Runtime::WebSocket&, const std::string& frame) {
                                      received.push_back(Json::parse(DecodeFrame(frame, key).value()));
                                  }};
        socket->Connect();
        Settle();
    }

    void Send(const std::string& name, const Json& data = nullptr) {
        socket->Send(EncodeFrame(Json{{"type", "C2S_" + name}, {"data", data}}.dump(), key));
    }
    // The first message that came back.
    Json Ask(const std::string& name, const Json& data = nullptr) {
        Send(name, data);
        Settle();
        return std::exchange(received, {}).at(0);
    }
    Json LogIn(const std::string& uid = "player") {
        return Ask("reg_login", {{"crypt_info", {{"uid", uid}}}}).at("data");
    }

    std::shared_ptr<Runtime::WebSocket> socket;
    std::optional<Runtime::CipherKey> key;
    std::vector<Json> received;
    bool isOpen = false;
};

}  // namespace Server
