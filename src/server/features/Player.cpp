// What a player keeps on the server beside the balances: the save, the profile, usage reports, and asking for them.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/features/Invitations.h"

namespace Server {
namespace {

// Information parts that are given out just as the account's record holds them.
constexpr std::string_view kStoredParts = R"({
    "personal": {"nick": "", "icon": "", "sex": "", "mobile": "", "email": "", "redeem_email": "",
                 "firebase_token": "", "invited": 0, "redeem_cnt": 0},
    "invite": {"count": 0, "credit": 0, "friends": [], "history": [], "tasks": {"reset_time": 0, "count": 0, "tasks": []}},
    "rank_commision": [],
    "gifts": [],
    "redeem_cashes": [],
    "SPEC_COINs": {},
    "SPEC_COIN_records": {"PP": {"switch_open": false, "switch_cnt": 0, "switch_coins": 0, "friend_cnt": 0,
                                 "friends": [], "pre_friend_cnt": 0, "pre_friends": []}}
})";

Json InvitePart(Request& request) {
    Json invite = request.Account().at("invite");
    invite["code"] = InviteCode(*request.serial);
    return invite;
}

// The client's save has fewer than a hundred keys, and reports on fewer names.
constexpr std::size_t kMostSaveKeys = 1000;
constexpr std::size_t kMostReportedNames = 1000;

// Each key replaces the stored one whole. The version is the client's business: it is a key like any other.
// The bound is on new keys, so that a save that an older server let grow past it can still be stored.
void MergeSave(Request& request) {
    if (!request.data.is_object()) throw Refusal("Bad request: data");
    Json& save = request.Apart("preferences");
    const std::size_t keysBefore = save.size();
    Merge(save, request.data);
    if (save.size() > std::max(keysBefore, kMostSaveKeys)) throw Refusal("There is no room for more data");
    request.Reply();
}

// Names beyond the limit are left out of the account's usage reports.
bool HasRoomFor(const Json& reports, const std::string& name) {
    return reports.size() < kMostReportedNames || reports.contains(name);
}

bool IsControl(char character) {
    return static_cast<unsigned char>(character) < 0x20 || character == 0x7F;
}

// A refusal undoes the fields already taken, so a request with one bad field changes nothing.
void SetProfile(Request& request) {
    Json& profile = request.Account()["personal"];
    for (const auto& [field, most] : kPersonalFields) {
        const std::string name(field);
        const Json& given = Field::Any(request.data, name);
        if (given.is_null()) continue;
        if (!given.is_string()) throw Refusal("Bad request: " + name);
        const std::string& value = given.get_ref<const std::string&>();
        if (value.size() > most) {
            throw Refusal("Bad request: " + name + " is longer than " + std::to_string(most) + " bytes");
        }
        if (std::ranges::any_of(value, IsControl)) throw Refusal("Bad request: " + name + " holds a control character");
        profile[name] = value;
    }
    request.Reply();
}

void KeepStatus(Request& request) {
    Json& latest = request.Apart("status");
    for (const Json& status : Field::List(request.data, "status")) {
        const std::string name = Field::Text(status, "name");
        const std::string value = Field::Text(status, "value");
        if (HasRoomFor(latest, name)) latest[name] = value;
    }
    request.Reply();
}

void CountEvents(Request& request) {
    Json& counts = request.Apart("events");
    for (const Json& event : Field::List(request.data, "events")) {
        const std::string name = Field::Text(event, "e");
        const std::int64_t count = counts.value(name, std::int64_t{0}) + Field::Int(event, "times");
        if (HasRoomFor(counts, name)) counts[name] = count;
    }
    request.Reply();
}

}  // namespace

void AddPlayer(Catalogue& catalogue) {
    const Json storedParts = Json::parse(kStoredParts);
    for (const auto& part : storedParts.items()) {
        catalogue.newAccount[part.key()] = part.value();
        catalogue.infoParts[part.key()] = [name = part.key()](Request& request) { return request.Account().at(name); };
    }
    catalogue.infoParts["invite"] = InvitePart;

    auto& handlers = catalogue.handlers;
    handlers["info"] = [](Request& request) { request.Reply(request.Info(Field::List(request.data, "fields"))); };
    handlers["preferences"] = MergeSave;
    handlers["set_personal"] = SetProfile;
    handlers["user_status"] = KeepStatus;
    handlers["user_event"] = CountEvents;
    // These are for advert networks and push services, of which there are none here. No answer is expected.
    for (const char* report : {"ad_event", "adwords", "push", "clear_push"}) handlers[report] = [](Request&) {};
}

}  // namespace Server
