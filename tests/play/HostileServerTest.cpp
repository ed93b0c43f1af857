// The server under a hostile peer: random and typed frames against each request that it handles, over real sockets,
// from a client that comes back whenever it is thrown out. Short unless PEXA_ENDURANCE is "long"; PEXA_SEED picks
// other frames.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <sstream>

#include "play/Trials.h"
#include "runtime/base/Format.h"
#include "runtime/base/Handle.h"
#include "runtime/io/CipherKey.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Network.h"
#include "runtime/io/WebSocket.h"
#include "server/Frames.h"
#include "server/Mutations.h"
#include "server/Service.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace std::chrono_literals;
using Server::Json;

// What each request takes, more or less. The others get an empty object.
constexpr std::string_view kSamples = R"({
    "reg_login": {"crypt_info": {"uid": "hostile-0"}, "conf_hash": "x", "game_settings_info": {"hash": "x"},
                  "extra_fields": ["invite", "invite_wakeup", "paypal_trial"]},
    "heartbeat": null,
    "preferences": {"coin": 12.5, "storeList": [{"id": 201, "level": 3}], "gpCash": 0.5, "data_ver": 9},
    "info": {"fields": ["basic", "personal", "invite", "invite_wakeup", "rank_commision", "gifts", "redeem_cashes",
                        "paypal_trial", "SPEC_COINs", "SPEC_COIN_records"]},
    "set_personal": {"nick": "Ann", "email": null, "firebase_token": "token"},
    "user_status": {"status": [{"name": "user_lv", "value": "6"}]},
    "user_event": {"session_time": 1, "events": [{"e": "bus_click", "times": 3}]},
    "broadcast": {"msg": {"def": "Check In/Ann", "pri": 1}},
    "common_raffle_pool_buy_ticket": {"price_type": 0},
    "common_raffle_pool_free_ticket": {"ad": true},
    "consume_IAP_item": {"productId": "iap_a", "count": 1},
    "update_credit": {"change": 10, "from": "Common_44_staticValue", "conf_pos": ["Common", 44, "staticValue"]},
    "update_spec_coin": {"type": "PP", "change": 0.5, "conf_pos": ["Common", 44, "staticValue"]},
    "update_usd": {"change": 1, "conf_pos": ["Common", 44, "staticValue"],
                   "day_limit_conf_pos": ["Common", 44, "staticValue"], "total_limit_conf_pos": null},
    "redeem_spec_coin": {"type": "PP", "amount": 1, "redeem_email": "a@example.com", "mobile": "", "country": "US"},
    "redeem_history": {"type": "PP"},
    "gift_list": {"country": "US"},
    "redeem": {"id": 1, "redeem_email": "a@example.com", "mobile": ""},
    "redeem_cash": {"amount": 1, "USD": true, "paypal_trial": true, "redeem_email": "a@example.com", "mobile": "",
                    "country": "US"},
    "credit2USD": {"credit": 10000},
    "invited": {"code": "100001"},
    "friends_info": {"uids": ["f100001"]},
    "get_verify_code": {"phone_number": "+15550100123"},
    "verify_code": {"phone_number": "+15550100123", "code": "000000"}
})";

constexpr int kAccounts = 4;

std::string Uid(int account) {
    return "hostile-" + std::to_string(account);
}

// One connection of the hostile client.
struct Peer : Runtime::Tracked {
    explicit Peer(const std::string& url) : socket(Runtime::WebSocket::Create(url)) {
        socket->opened = {this, [this] { isOpen = true; }};
        socket->failed = {this, [this] { isOpen = false; }};
        socket->closed = {this, [this] { isOpen = false; }};
        socket->binaryReceived = {this, [this](Runtime::WebSocket&, const std::string&) { ++answers; }};
        socket->Connect();
        Settle();
    }
    ~Peer() override { socket->Close(); }

    static void Settle() {
        Runtime::Network::Settle(30s);
        Runtime::Network::Poll();
    }

    std::shared_ptr<Runtime::WebSocket> socket;
    bool isOpen = false;
    int answers = 0;
};

class HostileClient {
public:
    HostileClient(std::optional<Runtime::CipherKey> key, Runtime::RandomSource& random)
        : key_(std::move(key)), random_(random) {}

    std::string Frame(const std::string& name, const Json& data) const {
        return Server::EncodeFrame(Json{{"type", "C2S_" + name}, {"data", data}}.dump(), key_);
    }

    // A readable message for this request, whose data may be of the wrong kind or very large.
    std::string Typed(const std::string& name, Json data) {
        switch (random_.Range(0, 4)) {
            case 0: return Frame(name, data);
            case 1: Server::MutateValue(data, random_); return Frame(name, data);
            case 2: PutSomewhere(data, Huge(false)); return Frame(name, data);
            default: return Message(name, Deep(false));
        }
    }

    // A frame that the server cannot take, and so closes its connection.
    std::string Broken(const std::string& name, Json data) {
        switch (random_.Range(0, 6)) {
            case 0: PutSomewhere(data, Huge(true)); return Frame(name, data);
            case 1: return Message(name, Deep(true));
            case 2: return Server::Mutated(Frame(name, data), random_);
            case 3: return BadCiphertext();
            case 4: return Bytes(random_.Range(0, 300));
            default: return Frame(name, data).substr(0, random_.Range(0, 40));  // Cut short.
        }
    }

private:
    std::string Bytes(int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += static_cast<char>(random_.Next());
        return bytes;
    }

    std::string Message(const std::string& name, const std::string& dataJson) const {
        return Server::EncodeFrame(R"({"type": "C2S_)" + name + R"(", "data": )" + dataJson + "}", key_);
    }

    // Within the limits of one message, or beyond them.
    Json Huge(bool isTooBig) {
        const int scale = isTooBig ? 2 : 1;
        switch (random_.Range(0, 4)) {
            case 0: return std::string(random_.Range(1, 800'000) * scale, 'x');
            case 1: return Json::array_t(random_.Range(1, 100'000) * scale, 0);
            case 2: {
                std::string keys = "{";
                for (int key = random_.Range(1, 15'000) * scale; key > 0; --key) {
                    keys += Runtime::Format("\"k{0}\": 1,", key);
                }
                keys.back() = '}';
                return *Server::Parse(keys);
            }
            default: return std::string(random_.Range(1, 300), '9');  // Read as a string, never as a number.
        }
    }

    // Just within the depth that the server takes, or beyond it.
    std::string Deep(bool isTooDeep) {
        static constexpr int kDepths[] = {33, 200, 100'000};
        const int depth = isTooDeep ? kDepths[random_.Range(0, std::size(kDepths))] : random_.Range(1, 31);
        const bool isArray = random_.Range(0, 2) == 0;
        std::string text;
        for (int level = 0; level < depth; ++level) text += isArray ? "[" : R"({"a":)";
        text += "0";
        return text + std::string(depth, isArray ? ']' : '}');
    }

    void PutSomewhere(Json& data, Json value) {
        if (!data.is_object() || data.empty() || random_.Range(0, 4) == 0) {
            data = std::move(value);
            return;
        }
        std::next(data.begin(), random_.Range(0, static_cast<int>(data.size())))->swap(value);
    }

    // In the form that the scheme expects, but not decodable.
    std::string BadCiphertext() {
        if (key_) return std::string(1, '\4') + "pexa" + Bytes(16 * random_.Range(0, 8) + random_.Range(0, 2));
        const std::string size = random_.Range(0, 2) ? std::string("\xff\xff\x0f\x00", 4) : std::string("\x10\0\0\0", 4);
        return '\1' + size + Bytes(random_.Range(0, 64));
    }

    std::optional<Runtime::CipherKey> key_;
    Runtime::RandomSource& random_;
};

// Bytes straight onto the socket, without a WebSocket: an opening cut short, or noise.
void SendRaw(std::uint16_t port, const std::string& bytes) {
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        [[maybe_unused]] const auto sent = send(raw, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    close(raw);
}

class EnduranceServer : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Endurance, EnduranceServer, testing::Bool(),
                         [](const auto& test) { return test.param ? "ws" : "wss"; });

TEST_P(EnduranceServer, HostileFramesLeaveItServingAndItsDataLoadable) {
    const bool plain = GetParam();
    const int frames = ShortOrLong(1000, 20'000);
    Runtime::RandomSource random(Setting("PEXA_SEED", 1));
    const std::filesystem::path data = Folder("server");
    const std::optional<Runtime::CipherKey> key =
        plain ? std::optional(Runtime::CipherKey::LoadOrCreate(data)) : std::nullopt;
    HostileClient client(key, random);

    std::map<std::string, Json> requests;
    for (const std::string& name : Server::Service({.dataDir = Folder("catalogue")}).Requests()) {
        requests[name] = Json::parse(kSamples).value(name, Json::object());
    }
    std::string nick = "a";  // Longer than a winner's name may be, in two-byte characters.
    for (int character = 0; character < 40; ++character) nick += "\u00e9";
    requests.at("set_personal")["nick"] = nick;

    std::optional<ServerProcess> server;
    server.emplace(data, plain ? Arguments{"--plain"} : Arguments{});
    const std::string url = server->ClientArguments().at(1);
    Runtime::Network::SetCaFile(data / "server.crt");
    const std::uint16_t port = std::stoi(server->Address().substr(server->Address().rfind(':') + 1));
    const auto logIn = [&](Peer& peer, const std::string& uid) {
        Json login = requests.at("reg_login");
        login["crypt_info"]["uid"] = uid;
        peer.socket->Send(client.Frame("reg_login", login));
        Peer::Settle();
    };
    {
        Peer bystander(url);
        logIn(bystander, "bystander");
        bystander.socket->Send(client.Frame("preferences", {{"coin", 42}}));
        Peer::Settle();
    }

    std::set<std::string> reached;
    std::optional<Peer> peer;
    int connections = 0;
    for (int sent = 0; sent < frames;) {
        if (!peer || !peer->isOpen) {
            peer.reset();
            peer.emplace(url);
            ASSERT_TRUE(peer->isOpen) << "after " << sent << " frames and " << connections << " connections";
            ++connections;
            logIn(*peer, Uid(random.Range(0, kAccounts)));
        }
        // Only the last of a batch may be one that closes the connection.
        for (int batch = 0; batch < 16; ++batch, ++sent) {
            const auto request = std::next(requests.begin(), random.Range(0, static_cast<int>(requests.size())));
            const bool isLast = batch == 15;
            if (isLast && random.Range(0, 2) == 0) {
                peer->socket->Send(client.Broken(request->first, request->second));
            } else {
                peer->socket->Send(client.Typed(request->first, request->second));
            }
            reached.insert(request->first);
        }
        Peer::Settle();
        if (sent % 160 < 16) SendRaw(port, random.Range(0, 2) ? "GET /8006/ HTTP/1.1\r\nHost: x\r\nUpgr" : "\x16\x03");
    }
    peer.reset();
    EXPECT_EQ(reached.size(), requests.size());

    Peer player(url);
    ASSERT_TRUE(player.isOpen);
    logIn(player, "bystander");
    player.socket->Send(client.Frame("heartbeat", nullptr));
    Peer::Settle();
    EXPECT_GE(player.answers, 2) << "the login and the heartbeat";

    EXPECT_EQ(server->Stop(SIGTERM), 0);
    std::istringstream complaints(server->Complaints());
    for (std::string line; std::getline(complaints, line);) {
        EXPECT_FALSE(line.find("error") != std::string::npos || line.find("ERROR") != std::string::npos) << line;
    }
    server.reset();

    Server::Service stored({.dataDir = data, .plain = plain, .cipherKey = key});
    EXPECT_EQ(Json::parse(stored.ReadAccount("bystander"))["preferences"], Json({{"coin", 42}}));
    for (int account = 0; account < kAccounts; ++account) {
        const std::string record = stored.ReadAccount(Uid(account));
        EXPECT_TRUE(record.empty() || Json::accept(record)) << Uid(account);
    }
}

}  // namespace
}  // namespace Testing
