// A client of the server's rules, for tests that need no sockets.
#pragma once

#include <nlohmann/json.hpp>

#include "server/Frames.h"
#include "server/Json.h"
#include "server/Service.h"
#include "support/Testing.h"

namespace Server {

// One connection, without the socket.
class Client : public Peer {
public:
    explicit Client(Service& service, std::optional<Runtime::CipherKey> key = {})
        : service_(service), key_(std::move(key)) {}
    ~Client() override { service_.Forget(*this); }

    const std::string& Host() const override { return host_; }
    void Send(std::string frame) override { received.push_back(Json::parse(DecodeFrame(frame, key_).value())); }

    std::string Frame(const std::string& name, const Json& data) const {
        return EncodeFrame(Json{{"type", "C2S_" + name}, {"data", data}}.dump(), key_);
    }

    // The reply to a request that may be followed by pushes. All of them are in `received`.
    Json Tell(const std::string& name, const Json& data = nullptr) {
        received.clear();
        EXPECT_TRUE(service_.Receive(*this, Frame(name, data)));
        const auto reply =
            std::ranges::find_if(received, [&](Json& message) { return message["type"] == "S2C_" + name; });
        return reply == received.end() ? Json() : *reply;
    }

    // The one reply.
    Json Ask(const std::string& name, const Json& data = nullptr) {
        Tell(name, data);
        EXPECT_EQ(received.size(), 1u);
        return received.at(0);
    }

    Json LogIn(const Json& uid, Json data = Json::object()) {
        data["crypt_info"]["uid"] = uid;
        return Ask("reg_login", data)["data"];
    }

    std::vector<Json> received;

private:
    Service& service_;
    const std::optional<Runtime::CipherKey> key_;
    const std::string host_ = "example.test:80";
};

}  // namespace Server
