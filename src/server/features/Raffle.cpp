// The raffle: one pool for all accounts, drawn a short while after it is full. Only real ticket holders win.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "server/Feature.h"
#include "server/features/Balances.h"

namespace Server {
namespace {

using namespace Runtime;

constexpr int kPoolSize = 20;
constexpr int kRevealSeconds = 30;
constexpr std::size_t kHistoryLength = 50;

constexpr int kDiamonds = 2;
constexpr int kCash = 3;

struct Prize {
    int tickets;  // How many tickets of a pool win it.
    int type;
    int value;
};
// By rank. Together they cover the pool, so the last one consoles everybody else.
constexpr Prize kPrizes[] = {{1, kCash, 2}, {2, kDiamonds, 300}, {4, kDiamonds, 100}, {kPoolSize - 7, kDiamonds, 10}};

struct Pack {
    int price;
    int tickets;
};
constexpr Pack kPacks[] = {{20, 1}, {90, 5}, {160, 10}};
constexpr float kSaleRate = 0.05f;
constexpr float kSaleMax = 0.3f;
constexpr int kAdvertsPerDay = 5;
constexpr int kAdvertWaitMinutes = 5;

// `bought` counts purchases by pack towards the draw numbered `draw`. `unclaimed` holds ranks, oldest first.
constexpr std::string_view kNewEntrant = R"({
    "draw": 0, "bought": [0, 0, 0], "free_day": -1, "ad_day": -1, "ads": 0, "ad_time": 0, "rank": 0, "unclaimed": []
})";
// `tickets` holds each ticket's owner, oldest first. Those beyond the pool's size wait for the next draw.
constexpr std::string_view kNewPool = R"({"draw": 1, "tickets": [], "reveal_time": 0, "history": []})";

int RankOfPlace(int place) {
    int rank = 0;
    for (; place >= 0; ++rank) place -= kPrizes[rank].tickets;
    return rank;
}

// That the best of so many tickets in a full pool is of this rank.
double ChanceOfRank(int rank, int held) {
    double missedAll = 1, chance = 0;
    for (int place = 0; place < kPoolSize && missedAll > 0; ++place) {
        const double hit = missedAll * held / (kPoolSize - place);
        if (RankOfPlace(place) == rank) chance += hit;
        missedAll -= hit;
    }
    return chance;
}

std::vector<Serial> TicketsInDraw(const Json& pool) {
    std::vector<Serial> owners = pool.at("tickets");
    owners.resize(std::min<std::size_t>(owners.size(), kPoolSize));
    return owners;
}

void CloseIfFull(const Request& request, Json& pool) {
    if (pool["reveal_time"] == 0 && pool["tickets"].size() >= kPoolSize) {
        pool["reveal_time"] = request.now + kRevealSeconds;
    }
}

constexpr std::size_t kLongestName = 64;  // In bytes.

// A ticket holder's part in the raffle, or nothing when their record cannot take a prize.
Json* FindEntrant(Store& store, Serial serial) {
    Json* account = store.FindAccount(serial);
    if (!account || !account->is_object()) return nullptr;
    const auto entrant = account->find("raffle");
    if (entrant == account->end() || !entrant->is_object()) return nullptr;
    return Field::Any(*entrant, "unclaimed").is_array() ? &*entrant : nullptr;
}

std::string WinnerName(Store& store, Serial winner) {
    const Json* account = store.FindAccount(winner);
    const Json& profile = account && account->is_object() ? Field::Any(*account, "personal") : Json();
    const Json& nick = profile.is_object() ? Field::Any(profile, "nick") : profile;
    const std::string name = nick.is_string() ? Shorten(nick.get<std::string>(), kLongestName) : "";
    return name.empty() ? InviteCode(winner) : name;
}

// Shuffles the tickets into places. Each holder gets one prize: that of their best place.
// The pool and the prizes change only once the whole draw has been worked out.
void Draw(Request& request, Json& pool) {
    std::vector<Serial> places = TicketsInDraw(pool);
    std::ranges::shuffle(places, request.random);
    std::vector<std::pair<Json*, int>> prizes;
    for (int place = 0; place < kPoolSize; ++place) {
        if (std::ranges::find(places, places[place]) != places.begin() + place) continue;
        if (Json* entrant = FindEntrant(request.store, places[place])) prizes.emplace_back(entrant, RankOfPlace(place));
    }

    Json drawn = pool;
    Json& history = drawn["history"];
    history.push_back({
        {"NO", pool["draw"]},
        {"name", WinnerName(request.store, places[0])},
        {"icon", ""},  // An address that one player chose is not for the others' games to fetch.
        {"country", "US"},
        {"revealed_time", pool["reveal_time"]},
        {"ticket", std::ranges::count(places, places[0])},
        {"price", kPrizes[0].value},
    });
    if (history.size() > kHistoryLength) history.erase(0);
    Json& tickets = drawn["tickets"];
    tickets.erase(tickets.begin(), tickets.begin() + kPoolSize);
    drawn["draw"] = pool["draw"].get<int>() + 1;
    drawn["reveal_time"] = 0;
    CloseIfFull(request, drawn);

    for (const auto& [entrant, rank] : prizes) {
        (*entrant)["rank"] = rank;
        (*entrant)["unclaimed"].push_back(rank);
    }
    pool = std::move(drawn);
    request.Push("common_raffle_history", {{"history", pool["history"]}}, Request::kEveryone);
}

// The server has no timers: a draw that is due is held when somebody next asks about the raffle.
Json& Pool(Request& request) {
    Json& pool = request.store.Shared("raffle");
    if (pool.empty()) pool = Json::parse(kNewPool);
    if (pool["reveal_time"] == 0 || pool["reveal_time"] > request.now) return pool;
    // A draw that cannot be held must not take the rest of the raffle with it: it is tried again at the next request.
    try {
        Draw(request, pool);
    } catch (const std::exception& error) {
        Log::Error(Format("[TestServer]The raffle's draw {0} failed: {1}", pool["draw"].dump(), error.what()));
    }
    return pool;
}

// The sender's part in it, with the counts of earlier draws and days cleared.
Json& Entrant(Request& request, const Json& pool) {
    Json& entrant = request.Account().at("raffle");
    if (entrant["draw"] != pool["draw"]) entrant.update({{"draw", pool["draw"]}, {"bought", {0, 0, 0}}});
    if (entrant["ad_day"] != request.Today()) entrant.update({{"ad_day", request.Today()}, {"ads", 0}});
    return entrant;
}

void AddTickets(Request& request, Json& pool, int count) {
    for (int i = 0; i < count; ++i) pool["tickets"].push_back(*request.serial);
    CloseIfFull(request, pool);
}

void ReportState(Request& request) {
    const Json& pool = Pool(request);
    const Json& entrant = Entrant(request, pool);
    const std::vector<Serial> inDraw = TicketsInDraw(pool);
    const int held = static_cast<int>(std::ranges::count(inDraw, *request.serial));
    const bool hasPrize = !entrant["unclaimed"].empty();
    const int rank = hasPrize ? entrant["unclaimed"][0] : entrant["rank"];
    const Prize prize = hasPrize ? kPrizes[rank - 1] : Prize{};
    request.Reply({
        {"ticket", std::count(pool["tickets"].begin(), pool["tickets"].end(), *request.serial)},
        {"rank", rank},
        {"progress", static_cast<double>(inDraw.size()) / kPoolSize},
        {"is_free", entrant["free_day"] != request.Today() ? 1 : 0},
        {"reveal_time", pool["reveal_time"]},
        {"now", request.now},
        {"last_reward", hasPrize ? 1 : 0},
        {"credit", prize.type == kDiamonds ? prize.value : 0},
        {"USDs", prize.type == kCash ? prize.value : 0},
        {"reward_type", prize.type},
        // In the order of the client's podium, where the first prize stands in the middle.
        {"probability",
         {{"reward1", ChanceOfRank(2, held)}, {"reward2", ChanceOfRank(1, held)}, {"reward3", ChanceOfRank(3, held)}}},
        {"last_ad_buy_time", entrant["ad_time"]},
        {"ad_lefts", kAdvertsPerDay - entrant["ads"].get<int>()},
        {"cur_buy_cnt0", entrant["bought"][0]},
        {"cur_buy_cnt1", entrant["bought"][1]},
        {"cur_buy_cnt2", entrant["bought"][2]},
    });
}

void SellTickets(Request& request) {
    const int tier = Field::Int(request.data, "price_type");
    if (tier < 0 || tier >= std::ssize(kPacks)) throw Refusal("Bad request: price_type");
    Json& pool = Pool(request);
    if (pool["reveal_time"] != 0) throw Refusal("The pool is full");

    // The discount is in single precision, as in the price that the client shows.
    Json& bought = Entrant(request, pool)["bought"][tier];
    const double discount = std::min(kSaleRate * bought.get<float>(), kSaleMax);
    ChangeDiamonds(request.Account(), -std::llround(std::ceil((1 - discount) * kPacks[tier].price)));
    bought = bought.get<int>() + 1;
    AddTickets(request, pool, kPacks[tier].tickets);
    request.Reply();
    request.PushInfo({"basic"});
}

void GiveTicket(Request& request) {
    Json& pool = Pool(request);
    Json& entrant = Entrant(request, pool);
    if (Field::Any(request.data, "ad") == true) {
        const bool isTooSoon = entrant["ad_time"] > request.now - kAdvertWaitMinutes * 60;
        if (isTooSoon || entrant["ads"] >= kAdvertsPerDay) throw Refusal("No advert ticket is due");
        entrant.update({{"ads", entrant["ads"].get<int>() + 1}, {"ad_time", request.now}});
    } else {
        if (entrant["free_day"] == request.Today()) throw Refusal("Today's ticket has been taken");
        entrant["free_day"] = request.Today();
    }
    AddTickets(request, pool, 1);
    request.Reply();
}

void PayPrize(Request& request) {
    Json& unclaimed = Entrant(request, Pool(request))["unclaimed"];
    if (unclaimed.empty()) throw Refusal("No prize is waiting");
    const Prize& prize = kPrizes[unclaimed[0].get<int>() - 1];
    unclaimed.erase(0);
    if (prize.type == kCash) {
        ChangeCash(request.Account(), prize.value);
    } else {
        ChangeDiamonds(request.Account(), prize.value);
    }
    request.Reply();
    request.PushInfo({"basic"});
}

}  // namespace

void AddRaffle(Catalogue& catalogue) {
    Json& conf = catalogue.conf;
    conf.update({{"daily_free", 1},
                 {"sale_rate", kSaleRate},
                 {"sale_max", kSaleMax},
                 {"ad_cnt", kAdvertsPerDay},
                 {"ad_wait_time", kAdvertWaitMinutes}});
    for (const auto& [tickets, type, value] : kPrizes) {
        const double perTicket = static_cast<double>(tickets) / kPoolSize;
        conf["reward"].push_back({{"number", tickets}, {"type", type}, {"value", value}, {"probability", perTicket}});
    }
    for (const auto& [price, tickets] : kPacks) conf["shop"].push_back({{"price", price}, {"tickets", tickets}});
    catalogue.newAccount["raffle"] = Json::parse(kNewEntrant);

    auto& handlers = catalogue.handlers;
    handlers["common_raffle_extra_info"] = ReportState;
    handlers["common_raffle_history"] = [](Request& request) {
        request.Reply({{"history", Pool(request)["history"]}});
    };
    catalogue.AddMoneyHandler("common_raffle_pool_buy_ticket", SellTickets);
    catalogue.AddMoneyHandler("common_raffle_pool_free_ticket", GiveTicket);
    catalogue.AddMoneyHandler("get_common_raffle_reward", PayPrize);
}

}  // namespace Server
