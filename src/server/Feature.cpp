#include "server/Feature.h"

#include <nlohmann/json.hpp>

namespace Server {

void Catalogue::After(const std::string& message, std::function<void(Request&)> step) {
    auto& handler = handlers.at(message);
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

void Request::Push(const std::string& message, const Json& payload, Serial to) {
    outgoing.push_back({to, Envelope(message, "", payload)});
}

void Request::PushInfo(const std::vector<std::string>& parts, Serial to) {
    Request theirs{name, data, now, host, options, catalogue, tables, store, random, to == kSender ? serial : to, {}};
    Push("info", theirs.Info(parts), to);
}

std::string Envelope(const std::string& name, const std::string& error, const Json& payload) {
    const Json envelope = {{"type", "S2C_" + name}, {"err", error}, {"data", payload}};
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Server
