#include "server/Service.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>

#include "runtime/base/Log.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "server/Feature.h"
#include "server/Frames.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr void (*kFeatures[])(Catalogue&) = {
    AddLogin,       AddPlayer, AddBalances, AddPurchases,  AddPhoneVerification, AddRedemptions,
    AddInvitations, AddRaffle, AddCheckIn,  AddBroadcasts, AddFriendOffers};

constexpr std::string_view kRequestPrefix = "C2S_";
constexpr std::string_view kLoginMessage = "reg_login";

constexpr std::size_t kLongestRequestId = 64;
// A client that is told so sends that request again under a new id; nothing is applied or kept for it.
constexpr std::string_view kOtherRequest = "Bad request: request_id belongs to another request";
constexpr std::string_view kRequestIdSigns = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";

// The id under which a request is applied once, if it carries one. Null is none: clients send unset fields so.
std::optional<std::string> RequestIdOf(const Json& data) {
    const Json& id = Field::Any(data, "request_id");
    if (id.is_null()) return std::nullopt;
    const std::string* text = id.get_ptr<const std::string*>();
    if (!text || text->empty() || text->size() > kLongestRequestId ||
        text->find_first_not_of(kRequestIdSigns) != std::string::npos) {
        throw Refusal("Bad request: request_id");
    }
    return *text;
}

Options WithDefaults(Options options) {
    std::filesystem::create_directories(options.dataDir);
    if (!options.clock) options.clock = [] { return std::time(nullptr); };
    if (!options.plain) options.cipherKey.reset();
    if (options.plain && !options.cipherKey) options.cipherKey = CipherKey::LoadOrCreate(options.dataDir);
    if (options.plain) Aes::Encrypt({}, *options.cipherKey);  // An unusable key fails the start, not the first frame.
    return options;
}

}  // namespace

struct Service::Impl {
    explicit Impl(Options given)
        : options(WithDefaults(std::move(given))),
          tables(Paths::Assets() / "tables", options.tablesDir),
          store(options.dataDir / "server.db", options.clock()),
          random(options.seed ? *options.seed : std::random_device()()) {
        for (const auto addFeature : kFeatures) addFeature(catalogue);
    }

    Request Begin(const std::string& name, const Json& data, const std::string& host) {
        return {name, data, options.clock(), host, options, catalogue, tables, store, random, {}, {}};
    }

    void Send(Peer& peer, const std::string& json) { peer.Send(EncodeFrame(json, options.cipherKey)); }

    // A request that carries an id is applied once: its answer is kept in the same transaction as its changes, and a
    // repeat is given that answer again, without running the handler or pushing anything to anybody.
    void Handle(Peer& sender, const std::string& name, const Json& data) {
        const auto session = sessions.find(&sender);
        if (session == sessions.end() && name != kLoginMessage) {
            return Send(sender, Envelope("unlogined", "Not logged in", WithRequestId(data, nullptr)));
        }
        const auto handler = catalogue.handlers.find(name);
        if (handler == catalogue.handlers.end()) {
            return Send(sender, Envelope("except", "Unknown request", WithRequestId(data, nullptr)));
        }

        Request request = Begin(name, data, sender.Host());
        if (session != sessions.end()) request.serial = session->second;
        std::optional<std::string> requestId;  // The login opens the account that ids belong to, so it takes none.
        std::optional<Json> keptAnswer;
        try {
            if (name != kLoginMessage) requestId = RequestIdOf(data);
            store.Transact([&] {
                if (const auto kept = requestId ? store.FindAnswer(*request.serial, *requestId) : std::nullopt) {
                    keptAnswer = Parse(*kept);
                    if (!keptAnswer || !keptAnswer->is_array()) throw std::runtime_error("A kept answer is damaged");
                    if (!Answers(*keptAnswer, name)) throw Refusal(std::string(kOtherRequest));
                    return;
                }
                handler->second(request);
                if (requestId) store.KeepAnswer(*request.serial, *requestId, AnswerOf(request), request.now);
            });
        } catch (const Refusal& refusal) {
            Log::Warning("[TestServer]Refused " + name + ": " + refusal.what());
            const std::string answer = Envelope(name, refusal.what(), WithRequestId(data, nullptr));
            // The id stays with the request it was kept for.
            if (requestId && refusal.what() != kOtherRequest) KeepRefusal(request, *requestId, answer);
            return Send(sender, answer);
        } catch (const std::exception& error) {
            // Not kept: the request may well succeed when it comes again.
            Log::Error("[TestServer]Failed " + name + ": " + error.what());
            return Send(sender, Envelope(name, "Server error", WithRequestId(data, nullptr)));
        }

        if (keptAnswer) {
            for (const Json& frame : *keptAnswer) {
                if (frame.is_string()) Send(sender, AsRepeat(frame.get<std::string>()));
            }
            return;
        }
        if (request.serial) sessions[&sender] = *request.serial;
        for (const Request::Outgoing& message : request.outgoing) {
            if (message.to == Request::kSender) Send(sender, message.json);
            for (const auto& [peer, serial] : sessions) {
                if (message.to == serial || message.to == Request::kEveryone) Send(*peer, message.json);
            }
        }
    }

    // Whether a kept answer is one to a request of that name: every frame of it names its request's reply. A request
    // that was answered with nothing has nothing to tell it by.
    static bool Answers(const Json& kept, const std::string& name) {
        const std::string reply = "S2C_" + name;
        return std::ranges::all_of(kept, [&](const Json& frame) {
            const std::optional<Json> envelope = frame.is_string() ? Parse(frame.get<std::string>()) : std::nullopt;
            return envelope && envelope->is_object() && Field::Any(*envelope, "type") == reply;
        });
    }

    // A kept answer goes again marked `repeated`: the balances in it are as they stood when it was first given, and a
    // client must not show them over newer ones.
    static std::string AsRepeat(const std::string& frame) {
        std::optional<Json> envelope = Parse(frame);
        if (!envelope || !envelope->is_object() || !Field::Any(*envelope, "data").is_object()) return frame;
        (*envelope)["data"]["repeated"] = true;
        return envelope->dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // The frames that answered the sender, as a JSON list of their texts.
    static std::string AnswerOf(const Request& request) {
        Json frames = Json::array();
        for (const Request::Outgoing& message : request.outgoing) {
            if (message.isReply) frames.push_back(message.json);
        }
        return frames.dump();
    }

    // In a transaction of its own, since the refused request's changes were undone.
    void KeepRefusal(const Request& request, const std::string& requestId, const std::string& answer) {
        try {
            store.Transact(
                [&] { store.KeepAnswer(*request.serial, requestId, Json::array({answer}).dump(), request.now); });
        } catch (const std::exception& error) {
            Log::Error("[TestServer]The refusal of request " + requestId + " was not kept: " + error.what());
        }
    }

    const Options options;
    const Tables tables;
    Json conf = Json::object();
    Json newAccount = Json::object();
    Catalogue catalogue{{}, {}, {}, conf, newAccount};

    std::mutex mutex;  // Over everything below.
    Store store;
    std::mt19937_64 random;
    std::map<Peer*, Serial> sessions;  // The peers that have logged in.
};

Service::Service(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Service::~Service() = default;

bool Service::Receive(Peer& peer, std::string_view frame) {
    const std::optional<std::string> text = DecodeFrame(frame, impl_->options.cipherKey);
    Json message = ParseUntrusted(text.value_or("")).value_or(Json());
    const Json& type = Field::Any(message, "type");
    if (!type.is_string() || !type.get<std::string>().starts_with(kRequestPrefix)) {
        Log::Warning(impl_->options.plain ? "[TestServer]Unreadable frame; do both sides have the same key and vector?"
                                          : "[TestServer]Unreadable frame");
        return false;
    }

    // Only a request that moves money is applied once: any other is handled as if it carried no id, and answered
    // without one, since nothing is kept under it.
    const std::string name = type.get<std::string>().substr(kRequestPrefix.size());
    Json& data = message["data"];
    if (data.is_object() && !impl_->catalogue.movingMoney.contains(name)) data.erase("request_id");

    const std::scoped_lock lock(impl_->mutex);
    impl_->Handle(peer, name, data);
    return true;
}

std::optional<std::int64_t> Service::AccountOf(Peer& peer) {
    const std::scoped_lock lock(impl_->mutex);
    const auto session = impl_->sessions.find(&peer);
    return session == impl_->sessions.end() ? std::nullopt : std::optional<std::int64_t>(session->second);
}

void Service::Forget(Peer& peer) {
    const std::scoped_lock lock(impl_->mutex);
    impl_->sessions.erase(&peer);
}

std::vector<std::string> Service::Requests() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : impl_->catalogue.handlers) names.push_back(name);
    return names;
}

std::optional<std::string> Service::Download(std::string_view path) const {
    if (!impl_->options.plain || path != impl_->tables.DownloadPath()) return std::nullopt;
    return Base64::Encode(Aes::Encrypt(impl_->tables.Text(), *impl_->options.cipherKey));
}

std::string Service::ReadAccount(const std::string& uid) {
    const std::scoped_lock lock(impl_->mutex);
    std::string record;
    impl_->store.Transact([&] {
        const auto serial = impl_->store.FindSerial(uid);
        if (!serial) return;
        Json whole = *impl_->store.FindAccount(*serial);
        for (const char* member : kApartMembers) whole[member] = impl_->store.Apart(*serial, member);
        record = whole.dump();
    });
    return record;
}

void Service::PatchAccount(const std::string& uid, const std::string& patchJson) {
    const std::scoped_lock lock(impl_->mutex);
    Json patch = Json::parse(patchJson);
    const std::string none;
    Request request = impl_->Begin(none, patch, none);
    impl_->store.Transact([&] {
        request.serial = request.OpenAccount(uid);
        for (const char* member : kApartMembers) {
            if (!patch.contains(member)) continue;
            request.Apart(member).merge_patch(patch[member]);
            patch.erase(member);
        }
        request.Account().merge_patch(patch);
    });
}

}  // namespace Server
