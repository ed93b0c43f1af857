/*
 * Carries out what handlers ask of a request: it reaches accounts through the store, builds
 * account information and queues messages. Nothing is sent here; messages gather in `outgoing`,
 * which Service sends once the transaction has committed. Those marked as replies are also what it
 * keeps for a repeated `request_id`.
 */
#include "server/Feature.h"

#include <nlohmann/json.hpp>

namespace Server {

void Catalogue::AddMoneyHandler(const std::string& message, std::function<void(Request&)> handler) {
    handlers[message] = std::move(handler);
    movingMoney.insert(message);
}

void Catalogue::After(const std::string& message, std::function<void(Request&)> step) {
    // `at` throws when no handler has this name yet, so the earlier feature must come first in
    // kFeatures.
    auto& handler = handlers.at(message);
    // The old handler is copied into the new one before it is replaced. A Refusal skips the step,
    // but Decline returns normally, so the step still runs after it.
    handler = [first = handler, step = std::move(step)](Request& request) {
        first(request);
        step(request);
    };
}

Json& Request::Account() {
    Json* record = serial ? store.FindAccount(*serial) : nullptr;
    if (!record) throw Refusal("Not logged in");
    return *record;
}

Json& Request::Apart(const std::string& member) {
    Account();  // Refuses a sender that has not logged in.
    return store.Apart(*serial, member);
}

Serial Request::OpenAccount(const std::string& uid) {
    if (const std::optional<Serial> known = store.FindSerial(uid)) return *known;

    Json record = catalogue.newAccount;
    record["reg_time"] = now;
    return store.AddAccount(uid, record);
}

Json Request::Info(const Json& names) {
    Json info = Json::object();
    for (const Json& part : names) {
        const auto builder = part.is_string() ? catalogue.infoParts.find(part) : catalogue.infoParts.end();
        if (builder == catalogue.infoParts.end() || info.contains(builder->first)) continue;
        info[builder->first] = builder->second(*this);
    }
    return info;
}

void Request::Reply() {
    Reply(Json::object());
}

void Request::Decline(const std::string& error) {
    outgoing.push_back({kSender, Envelope(name, error, WithRequestId(data, nullptr)), true});
}

void Request::Push(const std::string& message, const Json& payload, Serial to) {
    // Anything but the sender's answer goes without the id and unmarked, so a repeat does not send
    // it again.
    if (to != kSender || message != name) return outgoing.push_back({to, Envelope(message, "", payload)});
    outgoing.push_back({to, Envelope(message, "", WithRequestId(data, payload)), true});
}

void Request::PushInfo(const std::vector<std::string>& parts, Serial to) {
    // The builders find the account through `serial`, so a second request stands in with the
    // recipient's. Its own `outgoing` is dropped with it.
    Request theirs{name, data, now, host, options, catalogue, tables, store, random, to == kSender ? serial : to, {}};
    Push("info", theirs.Info(parts), to);
}

Json WithRequestId(const Json& request, Json payload) {
    const Json& id = Field::Any(request, "request_id");
    if (id.is_null()) return payload;
    if (payload.is_null()) payload = Json::object();
    if (payload.is_object()) payload["request_id"] = id;
    return payload;
}

std::string Envelope(const std::string& name, const std::string& error, const Json& payload) {
    const Json envelope = {{"type", "S2C_" + name}, {"err", error}, {"data", payload}};
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Server
