// The two cash-outs that invited friends unlock: the PayPal trial and the PayPal special coin.
#include <nlohmann/json.hpp>
#include <set>

#include "server/features/Invitations.h"

namespace Server {
namespace {

// The units differ: ads_cooldown_time is compared in seconds, while ads_cooling_time_threshold,
// ads_reduce_time and require_online_time are hours that go through TrialHours.
constexpr std::string_view kTrialConf = R"({
    "ads_cooldown_time": 300, "ads_daily_limit": 5, "ads_cooling_time_threshold": 2, "ads_reduce_time": 2,
    "first_redeem_usd": 1, "require_friends_count": 3, "require_online_time": 12})";
// valid_online_time is in seconds. With last_beat_time at 0, the first booking sees a gap far too
// long to count, so it adds nothing and only sets the starting point.
constexpr std::string_view kNewTrial = R"({
    "is_got": false, "last_ad_time": 0, "today_watchad_cnt": 0, "valid_online_time": 0, "last_beat_time": 0})";

// Online time is booked in steps, so that few heartbeats write to the store. A longer silence was an absence.
constexpr std::int64_t kOnlineStep = 30;
// Has to stay above kOnlineStep plus the time between heartbeats. At one every 6 s, bookings come
// some 30 to 36 s apart; if that exceeded this limit, no online time would ever add up.
constexpr std::int64_t kLongestSilence = 60;
// A friend seen on fewer login days is listed under pre_friends instead.
constexpr int kLoginDaysToCount = 2;

const Json& TrialSetting(Request& request, const char* name) {
    return request.catalogue.conf.at("paypal_trial").at(name);
}

// Gives seconds: 12 hours become 43200. The setting is read as a double, so fractions of an hour
// work too.
std::int64_t TrialHours(Request& request, const char* name) {
    return static_cast<std::int64_t>(TrialSetting(request, name).get<double>() * 3600);
}

// Holds ids, not records, and only of listed friends: AddFriend stops adding to it at its cap.
const Json& FriendIds(Request& request) {
    return request.Account().at("invite").at("friends");
}

Json DescribeFriend(const std::string& id, const Json& account) {
    const Json& profile = Field::Any(account, "personal");
    const std::string nick = ListedNick(profile);
    return {{"uid", id}, {"nick", nick.empty() ? "Player" : nick}, {"icon", ListedIcon(profile)}};
}

// The count of videos lapses with the day of the last one.
Json TrialPart(Request& request) {
    // Works on a copy, so asking for the part does not change the record. The stored count is
    // replaced only by the next video, in ReduceTime.
    Json trial = request.Account().at("paypal_trial");
    if (trial.at("last_ad_time").get<std::int64_t>() / 86400 != request.Today()) trial["today_watchad_cnt"] = 0;
    return trial;
}

// Zero or less once the required time is reached. It sees booked time only, so a caller that needs
// the exact figure has to call BookOnlineTime first.
std::int64_t OnlineTimeToGo(Request& request) {
    const std::int64_t online = request.Account().at("paypal_trial").at("valid_online_time");
    return TrialHours(request, "require_online_time") - online;
}

// What has passed since the last booking, if the player was there.
std::int64_t UnbookedSeconds(Request& request) {
    // A gap of 36 s counts in full, one of 61 s not at all. A clock that was set back gives a
    // negative gap, which also counts as nothing.
    const std::int64_t gap =
        request.now - request.Account().at("paypal_trial").at("last_beat_time").get<std::int64_t>();
    return gap >= 0 && gap <= kLongestSilence ? gap : 0;
}

// The gap is added before last_beat_time moves, or it would be lost. The time moves even when the
// gap counted for nothing, so that the next one is measured from here.
void BookOnlineTime(Request& request, std::int64_t bonus = 0) {
    Json& trial = request.Account().at("paypal_trial");
    trial["valid_online_time"] = trial.at("valid_online_time").get<std::int64_t>() + UnbookedSeconds(request) + bonus;
    trial["last_beat_time"] = request.now;
}

void CountHeartbeat(Request& request) {
    const std::int64_t booked = request.Account().at("paypal_trial").at("last_beat_time");
    // The absolute value matters when the clock was set back: the booking then adds nothing but
    // resets last_beat_time, where otherwise counting would stop until the clock caught up.
    if (std::abs(request.now - booked) >= kOnlineStep) BookOnlineTime(request);
}

// The trial's window learns of friends only from an S2C_info, and never asks for them.
void SendFriendsWithTrial(Request& request) {
    const Json& fields = Field::List(request.data, "fields");
    if (FriendIds(request).empty() || std::find(fields.begin(), fields.end(), "paypal_trial") == fields.end()) return;
    request.PushInfo({"invite"});
}

void ReduceTime(Request& request) {
    const Json trial = TrialPart(request);
    const int watched = trial.at("today_watchad_cnt");
    const std::int64_t sinceLast = request.now - trial.at("last_ad_time").get<std::int64_t>();
    // Videos help only while more than the threshold is left. At 10 hours online, 43200 - 36000 -
    // 7200 gives 0 and the request is refused; at 9 hours an hour remains and it goes through.
    const std::int64_t reducible = OnlineTimeToGo(request) - TrialHours(request, "ads_cooling_time_threshold");
    if (reducible <= 0) throw Refusal("The wait cannot be shortened any more");
    if (watched >= TrialSetting(request, "ads_daily_limit")) throw Refusal("No videos left today");
    if (sinceLast < TrialSetting(request, "ads_cooldown_time")) throw Refusal("The next video is not due yet");

    BookOnlineTime(request, TrialHours(request, "ads_reduce_time"));
    // `watched` comes from TrialPart's copy, where an earlier day's count has lapsed, so the first
    // video of a day stores 1.
    request.Account().at("paypal_trial").update({{"last_ad_time", request.now}, {"today_watchad_cnt", watched + 1}});
    request.Reply({{"status", 0}});
    request.PushInfo({"paypal_trial"});
}

// Only the sender's own friends, each once, in the order asked. No record is read but theirs: a list of friends can
// be long, and each record in it large.
void DescribeFriends(Request& request) {
    // The sender's friends that have not been described yet. An id outside this set is skipped
    // without a look at the store.
    std::set<std::string> unasked;
    for (const Json& id : FriendIds(request)) {
        if (id.is_string()) unasked.insert(id.get<std::string>());
    }
    Json result = Json::array();
    for (const Json& id : Field::List(request.data, "uids")) {
        // The type is tested first because get_ref throws on anything but a string.
        const auto known = id.is_string() ? unasked.find(id.get_ref<const std::string&>()) : unasked.end();
        const Json* account = known != unasked.end() ? FindFriend(request.store, *known) : nullptr;
        if (!account) continue;
        result.push_back(DescribeFriend(*known, *account));
        result.back()["valid_online_time"] = account->value(Json::json_pointer("/paypal_trial/valid_online_time"), 0);
        // Erased last, since `known` is read up to here. A second mention of the same id then
        // finds nothing.
        unasked.erase(known);
    }
    request.Reply({{"status", "ok"}, {"result", result}});
}

// After the cash has been taken; a refusal gives it back.
void UseTrial(Request& request) {
    // An ordinary cash-out does not carry this flag and passes untouched.
    if (Field::Any(request.data, "paypal_trial") != true) return;
    if (request.Account().at("paypal_trial").at("is_got") == true) throw Refusal("The trial has been used");
    // Books the seconds since the last heartbeat booking before the check: 43180 booked and 20 s
    // since then make the required 43200.
    BookOnlineTime(request);
    if (OnlineTimeToGo(request) > 0 || FriendIds(request).size() < TrialSetting(request, "require_friends_count")) {
        throw Refusal("The trial's conditions are not met");
    }
    // Set only after both conditions hold, and what makes a second use fail above.
    request.Account()["paypal_trial"]["is_got"] = true;
    request.PushInfo({"paypal_trial"});
}

// A reference into the account's record, so writing through it changes the account.
Json& CoinRecords(Request& request) {
    return request.Account().at("SPEC_COIN_records").at("PP");
}

double CoinSetting(Request& request, const char* name) {
    return request.catalogue.conf.at("spec_coins").at("PP").at(name);
}

// Sorts the friends by login days each time the part is built, so a friend moves from one list to
// the other without any write to the inviter's record. An id with no account is in neither list
// nor count.
Json CoinRecordsPart(Request& request) {
    Json friends = Json::array(), preFriends = Json::array();
    for (const Json& id : FriendIds(request)) {
        const Json* account = FindFriend(request.store, id);
        if (!account) continue;
        (account->at("login_days") >= kLoginDaysToCount ? friends : preFriends).push_back(DescribeFriend(id, *account));
    }
    // The lists and counts go into a copy, which keeps them out of the stored record.
    Json records = CoinRecords(request);
    records.update({{"friend_cnt", friends.size()},
                    {"friends", friends},
                    {"pre_friend_cnt", preFriends.size()},
                    {"pre_friends", preFriends}});
    return {{"PP", records}};
}

void OpenCoinSwitch(Request& request) {
    const double balance = request.Account().at("SPEC_COIN").at("PP");
    // Opens once, when the PP balance reaches switch_max. Nothing here closes it again if the
    // balance falls later.
    if (CoinRecords(request).at("switch_open") == true || balance < CoinSetting(request, "switch_max")) return;
    CoinRecords(request)["switch_open"] = true;
    request.PushInfo({"SPEC_COIN_records"});
}

// The request is the cards' own, so only its amount marks it as a special coin.
void CountCoinSwitch(Request& request) {
    Json& records = CoinRecords(request);
    const double each = CoinSetting(request, "each_coins");
    const bool isCoin = Field::Text(request.data, "type") == "PP" && Field::Number(request.data, "amount") == each;
    // Redemptions made while the switch is still closed are not counted.
    if (!isCoin || records.at("switch_open") != true) return;
    records["switch_cnt"] = records.at("switch_cnt").get<int>() + 1;
    // Rises by each_coins whenever switch_cnt rises by one, so the two have to be updated
    // together.
    records["switch_coins"] = records.at("switch_coins").get<double>() + each;
    request.PushInfo({"SPEC_COIN_records"});
}

}  // namespace

// Both offers draw on the same list of friends. The trial gathers online time from heartbeats and
// videos and is used up by a cash redemption; the coin's switch follows changes of the card
// balance and then counts card redemptions.
void AddFriendOffers(Catalogue& catalogue) {
    catalogue.conf["paypal_trial"] = Json::parse(kTrialConf);
    catalogue.newAccount["paypal_trial"] = Json::parse(kNewTrial);
    // Goes through TrialPart rather than the raw record, so the client sees a lapsed video count
    // as 0.
    catalogue.infoParts["paypal_trial"] = TrialPart;
    catalogue.handlers["paypaltrial_reduce_time"] = ReduceTime;
    catalogue.handlers["friends_info"] = DescribeFriends;
    catalogue.After("heartbeat", CountHeartbeat);
    catalogue.After("info", SendFriendsWithTrial);
    catalogue.After("redeem_cash", UseTrial);

    catalogue.infoParts["SPEC_COIN_records"] = CoinRecordsPart;
    catalogue.After("update_spec_coin", OpenCoinSwitch);
    catalogue.After("redeem_spec_coin", CountCoinSwitch);
}

}  // namespace Server
