// Invitation codes between this server's accounts, the inviter's commission, and waking friends who stay away.
#include "server/features/Invitations.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "server/features/Balances.h"

namespace Server {
namespace {

constexpr std::string_view kFriendIdPrefix = "friend-";
constexpr std::int64_t kCommissionPercent = 10;
constexpr std::int64_t kDaysUntilAsleep = 3;
// Others' sign-ups write into an inviter's record, which its own save has to fit in: some 150 bytes a listed friend.
constexpr std::size_t kMostFriendsListed = 200;

// 0, which no account has, unless the whole text is a number above `base`.
Serial SerialIn(std::string_view digits, Serial base) {
    Serial number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    return error == std::errc() && end == digits.end() && number > base ? number - base : 0;
}

// What the record holds, whatever its size; empty when it holds no text there.
std::string_view StoredText(const Json& profile, const char* field) {
    const Json& value = Field::Any(profile, field);
    return value.is_string() ? std::string_view(value.get_ref<const std::string&>()) : std::string_view();
}

std::size_t PersonalBound(std::string_view field) {
    return std::ranges::find(kPersonalFields, field, &std::pair<std::string_view, std::size_t>::first)->second;
}

void Raise(Json& counter, std::int64_t by) {
    counter = (counter.is_number() ? counter.get<std::int64_t>() : 0) + by;
}

std::int64_t Pending(const Json& commission) {
    std::int64_t sum = 0;
    for (const Json& amount : Field::Any(commission, "pending_commission")) sum += amount.get<std::int64_t>();
    return sum;
}

bool IsAsleep(Request& request, const Json& commission) {
    const Json* account = FindFriend(request.store, Field::Text(commission, "uid"));
    const std::int64_t seen = account ? account->at("last_login_day").get<std::int64_t>() : 0;
    return request.Today() - std::max(seen, commission.value("woken_day", seen)) >= kDaysUntilAsleep;
}

Json WakeUpPart(Request& request) {
    const Json& invite = request.Account().at("invite");
    std::int64_t total = 0, pending = 0, asleep = 0;
    for (const Json& commission : request.Account().at("rank_commision")) {
        total += commission.value("commission", std::int64_t{0});
        pending += Pending(commission);
        asleep += IsAsleep(request, commission);
    }
    const int count = invite.at("count");
    const Json summary = {{"count", count},
                          {"credit", invite.at("credit")},
                          {"total", total},
                          {"pending", pending},
                          {"active", count - asleep}};
    return {{"can_wakeup", asleep > 0}, {"summary", summary}};
}

// Friends appear under the name and picture that they have now.
Json CommissionsPart(Request& request) {
    Json commissions = request.Account().at("rank_commision");
    for (Json& commission : commissions) {
        const Json* account = FindFriend(request.store, Field::Text(commission, "uid"));
        if (!account) continue;
        const Json& profile = Field::Any(*account, "personal");
        if (const std::string nick = ListedNick(profile); !nick.empty()) commission["nick"] = nick;
        if (const std::string icon = ListedIcon(profile); !icon.empty()) commission["icon"] = icon;
    }
    return commissions;
}

// A friend beyond the listed ones still counts and still pays the inviter, but earns no commission.
void AddFriend(Request& request, Json& inviter) {
    const std::string id = FriendId(*request.serial);
    Json& invite = inviter.at("invite");
    Raise(invite["count"], 1);
    if (invite["friends"].size() < kMostFriendsListed) {
        invite["friends"].push_back(id);
        invite["history"].push_back({{"time", request.now}, {"uid", id}});
        inviter.at("rank_commision")
            .push_back({{"uid", id},
                        {"nick", "Player " + InviteCode(*request.serial)},
                        {"icon", ""},
                        {"commission", 0},
                        {"pending_commission", Json::object()}});
    }

    const Json& rewards = request.catalogue.conf.at("invite");
    if (request.options.gifts) {
        ChangeCash(inviter, rewards.at("USD"));
    } else {
        ChangeDiamonds(inviter, rewards.at("credit"));
        Raise(invite["credit"], rewards.at("credit"));
    }
}

void EnterCode(Request& request) {
    Json& account = request.Account();
    if (account.at("personal").at("invited") == 1) throw Refusal("You have already entered a code");
    const Serial serial = SerialIn(Field::Text(request.data, "code"), kInviteCodeBase);
    if (serial == request.serial) throw Refusal("You cannot enter your own code");
    Json* inviter = request.store.FindAccount(serial);
    if (!inviter) throw Refusal("There is no such code");

    const int diamonds = request.catalogue.conf.at("invite").at("invited_credit");
    account["personal"]["invited"] = 1;
    account["inviter"] = serial;
    ChangeDiamonds(account, diamonds);
    AddFriend(request, *inviter);

    request.Reply({{"invited", 1}, {"credit", diamonds}});
    request.PushInfo({"basic"});
    // Anyone may enter a code, so the inviter is told only what changed, whose size does not grow with the names and
    // pictures of its friends: the list of them is sent when the wake-up window asks for it.
    request.PushInfo({"basic", "invite", "invite_wakeup"}, serial);
}

// The commission comes on top: the friend keeps all that they earned. The inviter is told the new pending sum only:
// their list of friends, with every friend's name and picture, is sent when the wake-up window asks for it, rather
// than on each of every friend's gains.
void AccrueCommission(Request& request) {
    const Serial serial = request.Account().at("inviter");
    const std::int64_t share = Field::Int(request.data, "change") * kCommissionPercent / 100;
    Json* inviter = share > 0 ? request.store.FindAccount(serial) : nullptr;
    if (!inviter) return;

    for (Json& commission : inviter->at("rank_commision")) {
        if (commission["uid"] == FriendId(*request.serial)) Raise(commission["pending_commission"]["credit"], share);
    }
    request.PushInfo({"invite_wakeup"}, serial);
}

// There is no push service to tell them through, so they only count as awake for a while.
void WakeFriends(Request& request) {
    for (Json& commission : request.Account().at("rank_commision")) {
        if (IsAsleep(request, commission)) commission["woken_day"] = request.Today();
    }
    request.Reply();
    request.PushInfo({"invite_wakeup"});
}

void CollectCommission(Request& request) {
    for (Json& commission : request.Account().at("rank_commision")) {
        const std::int64_t pending = Pending(commission);
        ChangeDiamonds(request.Account(), pending);
        Raise(commission["commission"], pending);
        commission["pending_commission"] = Json::object();
    }
    // The reply goes first: the client announces the pending figure that it still holds.
    request.Reply();
    request.PushInfo({"basic", "invite_wakeup", "rank_commision"});
}

}  // namespace

std::string FriendId(Serial serial) {
    return std::string(kFriendIdPrefix) + std::to_string(serial);
}

Json* FindFriend(Store& store, const std::string& friendId) {
    if (!friendId.starts_with(kFriendIdPrefix)) return nullptr;
    return store.FindAccount(SerialIn(friendId.substr(kFriendIdPrefix.size()), 0));
}

std::string ListedNick(const Json& profile) {
    return Shorten(StoredText(profile, "nick"), PersonalBound("nick"));
}

std::string ListedIcon(const Json& profile) {
    const std::string_view icon = StoredText(profile, "icon");
    return icon.size() <= PersonalBound("icon") ? std::string(icon) : std::string();
}

void AddInvitations(Catalogue& catalogue) {
    catalogue.newAccount["inviter"] = 0;
    catalogue.infoParts["invite_wakeup"] = WakeUpPart;
    catalogue.infoParts["rank_commision"] = CommissionsPart;
    catalogue.AddMoneyHandler("invited", EnterCode);
    catalogue.handlers["invite_wakeup"] = WakeFriends;
    catalogue.AddMoneyHandler("invite_wakeup_collect", CollectCommission);
    catalogue.After("update_credit", AccrueCommission);
}

}  // namespace Server
