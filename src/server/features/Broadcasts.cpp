// Texts for the ticker: a player's, passed on to everybody, and the server's own greeting.
#include <nlohmann/json.hpp>

#include "server/Feature.h"

namespace Server {
namespace {

constexpr std::size_t kMaxTextBytes = 200;
constexpr int kPlayerPriority = 0;
constexpr int kGreetingPriority = 10;
constexpr char kGreeting[] = "Welcome! This is a test server: its rewards are play money.";

void Broadcast(Request& request, int priority, const std::string& text, Serial to) {
    request.Push("broadcast", {{"pri", priority}, {"msg", {{"def", text}}}, {"pg", ""}}, to);
}

void Relay(Request& request) {
    const std::string text = Field::Text(Field::Any(request.data, "msg"), "def");
    if (text.empty() || text.size() > kMaxTextBytes) throw Refusal("Bad request: msg");
    Broadcast(request, kPlayerPriority, text, Request::kEveryone);
}

// At the login the loading screen would hide it. The sign that the game has started is a profile change that holds
// nothing but the push token.
void GreetAtGameStart(Request& request) {
    const auto has = [&](const char* field) { return !Field::Any(request.data, field).is_null(); };
    if (request.options.gifts && has("firebase_token") && !has("nick")) {
        Broadcast(request, kGreetingPriority, kGreeting, Request::kSender);
    }
}

}  // namespace

void AddBroadcasts(Catalogue& catalogue) {
    catalogue.handlers["broadcast"] = Relay;
    catalogue.After("set_personal", GreetAtGameStart);
}

}  // namespace Server
