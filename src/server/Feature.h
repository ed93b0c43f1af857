// What a feature of the server is written against: the request in hand, and the catalogue that it adds itself to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "server/Json.h"
#include "server/Store.h"
#include "server/Tables.h"
#include "server/TestServer.h"

namespace Server {

struct Request;

// Messages go by their bare names here: "info" is received as "C2S_info" and answered as "S2C_info".
struct Catalogue {
    // Each runs in one transaction, after a login. It turns a request down by throwing Refusal.
    std::map<std::string, std::function<void(Request&)>> handlers;
    // The handlers that move money, added by AddMoneyHandler: their requests are applied once per `request_id`.
    std::set<std::string> movingMoney;
    // The parts that "info" and the login can be asked for.
    std::map<std::string, std::function<Json(Request&)>> infoParts;
    Json& conf;        // The operation configuration that the login hands out.
    Json& newAccount;  // The record that an account starts with. Older accounts gain missing members at login.

    // Adds a handler whose answer is kept under the request's `request_id`, so that a repeat of the request is
    // answered alike and pays nothing again. Its answer must stay small: its result and balances, not lists.
    void AddMoneyHandler(const std::string& message, std::function<void(Request&)> handler);
    // Adds a step to a handler of an earlier feature. It runs in the same transaction, unless that handler refused.
    void After(const std::string& message, std::function<void(Request&)> step);
};

struct Request {
    static constexpr Serial kSender = 0;
    static constexpr Serial kEveryone = -1;

    struct Outgoing {
        Serial to;
        std::string json;
        bool isReply = false;  // The sender's answer, which a repeat of the request is given again.
    };

    const std::string& name;
    const Json& data;
    const std::int64_t now;   // Unix seconds.
    const std::string& host;  // The server's address as this client knows it.
    const Options& options;
    const Catalogue& catalogue;
    const Tables& tables;
    Store& store;
    std::mt19937_64& random;
    std::optional<Serial> serial;    // The sender's account, which the login sets.
    std::vector<Outgoing> outgoing;  // Sent in this order once the changes are stored.

    Json& Account();
    // One of the sender's members that are kept apart from the record: see Store::Apart.
    Json& Apart(const std::string& member);
    // The account that has this uid, opened now if there is none.
    Serial OpenAccount(const std::string& uid);
    std::int64_t Today() const { return now / 86400; }
    // The named information parts of the sender's account; unknown names are left out.
    Json Info(const Json& names);

    void Reply();
    void Reply(const Json& payload) { Push(name, payload); }
    // Answers with an error, but keeps what the request changed, unlike a Refusal.
    void Decline(const std::string& error);
    // Reaches whichever connections of `to` are open; nothing is kept for later. A message of the request's own name
    // to the sender is its answer.
    void Push(const std::string& message, const Json& payload, Serial to = kSender);
    // Sends one player these information parts of their own account, as they stand now.
    void PushInfo(const std::vector<std::string>& parts, Serial to = kSender);
};

inline constexpr Serial kInviteCodeBase = 100000;

inline std::string InviteCode(Serial serial) {
    return std::to_string(kInviteCodeBase + serial);
}

// {"type", "err", "data"}, as it goes on the wire.
std::string Envelope(const std::string& name, const std::string& error, const Json& payload);

// The data of an answer to a request whose data is `request`: the payload, with the request's `request_id` when it
// carried one. A null payload then becomes an object.
Json WithRequestId(const Json& request, Json payload);

// The features, each in a file of its own under features/. Service.cpp lists them.
void AddLogin(Catalogue& catalogue);
void AddPlayer(Catalogue& catalogue);
void AddBalances(Catalogue& catalogue);
void AddPurchases(Catalogue& catalogue);
void AddPhoneVerification(Catalogue& catalogue);
void AddRaffle(Catalogue& catalogue);
void AddCheckIn(Catalogue& catalogue);
void AddBroadcasts(Catalogue& catalogue);
void AddRedemptions(Catalogue& catalogue);
void AddInvitations(Catalogue& catalogue);
void AddFriendOffers(Catalogue& catalogue);

}  // namespace Server
