/*
 * Applies signed changes to the credit, USD and SPEC_COIN balances in an account's JSON record. An
 * update handler reads the change, checks it against the table cell that the request cites,
 * applies it and replies with the new balance. The three Change functions share Changed, which
 * rounds, refuses an overdraft and caps the result; features that call them directly skip the cell
 * check. Cash gains are also counted against limits before the balance moves.
 */
#include "server/features/Balances.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "server/Feature.h"

namespace Server {
namespace {

// It also stays below 2147483647, so the cast to a 32-bit int in ChangeDiamonds cannot overflow.
constexpr double kMaxBalance = 2e9;  // A client holds diamonds in 32 bits.
constexpr double kCent = 0.01;
constexpr double kFloatError = 1e-4;  // Amounts pass through single precision on the client.

// BasicPart reads six of these members with at(), which throws when one is missing. The keys of
// SPEC_COIN are the kinds that ChangeCard accepts.
constexpr std::string_view kNewAccount = R"({
    "credit": 0, "USD": 0, "SPEC_COIN": {"PP": 0, "GP": 0}, "IDP": 0, "IAP_items": [],
    "daily_check_in": {"day": 0, "next_time": 0},
    "cash_earned": {"day": 0, "today": 0, "total": 0}
})";

// Rounding to six decimals keeps sums from drifting: 0.1 + 0.2 is stored as 0.3. A result just
// under zero counts as zero, so 0.3 less 0.30005 gives 0, while one below -0.0001 is refused.
double Changed(const Json& balance, double change, const char* overdraft) {
    const double result = std::round((balance.get<double>() + change) * 1e6) / 1e6;
    if (result < -kFloatError) throw Refusal(overdraft);
    if (result > kMaxBalance) throw Refusal("The balance is full");
    return result > 0 ? result : 0;
}

// The cited cell holds either the signed amount itself, or the range [low, high] that it was drawn from.
void CheckAgainstCell(const Request& request, double change) {
    const Json cell = request.tables.Cell(Field::Any(request.data, "conf_pos"));
    // The sign has to match too: a cell of 5 admits 5 but not -5.
    if (cell.is_number() && std::abs(change - cell.get<double>()) <= kFloatError) return;

    if (cell.is_array() && cell.size() == 2 && cell[0].is_number() && cell[1].is_number()) {
        // A draw is cut to whole cents, which can take it just under the range, but never under zero.
        const double low = cell[0];
        // A range from 0.05 starts at 0.0399, so 0.04 passes and 0.03 does not; one from 0.005
        // starts at 0. A negative low end gets only the float tolerance.
        const double lowest = low >= 0 ? std::max(0.0, low - kCent - kFloatError) : low - kFloatError;
        if (change >= lowest && change <= cell[1].get<double>() + kFloatError) return;
    }
    throw Refusal("The amount does not match the cited cell");
}

// A null position means no limit, but a cited cell that is not a number refuses the gain. Reaching
// the limit exactly is allowed: with 4.8 earned and a limit of 5, 0.2 passes and 0.3 does not.
void AddWithinLimit(const Request& request, Json& earned, double gain, const Json& limitPosition) {
    earned = earned.get<double>() + gain;
    if (limitPosition.is_null()) return;
    const Json limit = request.tables.Cell(limitPosition);
    if (!limit.is_number() || earned > limit.get<double>() + kFloatError) throw Refusal("The reward limit is reached");
}

void CountCashEarned(Request& request, double gain) {
    const Json& dayLimit = Field::Any(request.data, "day_limit_conf_pos");
    if (dayLimit.is_null()) throw Refusal("Bad request: day_limit_conf_pos");

    Json& earned = request.Account()["cash_earned"];
    // The reset has to come before the gain is added. With 3 earned on an earlier day, a first
    // gain of 0.5 today leaves `today` at 0.5, while `total` keeps growing.
    if (earned["day"] != request.Today()) earned.update({{"day", request.Today()}, {"today", 0}});
    AddWithinLimit(request, earned["today"], gain, dayLimit);
    AddWithinLimit(request, earned["total"], gain, Field::Any(request.data, "total_limit_conf_pos"));
}

void UpdateDiamonds(Request& request) {
    const int change = Field::Int(request.data, "change");
    CheckAgainstCell(request, change);
    request.Reply({{"credit", ChangeDiamonds(request.Account(), change)}});
}

void UpdateCash(Request& request) {
    const double change = Field::Number(request.data, "change");
    CheckAgainstCell(request, change);
    // Spending leaves the earned sums as they are, so it never frees room under a limit.
    if (change > 0) CountCashEarned(request, change);
    request.Reply({{"usd", ChangeCash(request.Account(), change)}});
}

void UpdateCard(Request& request) {
    std::string kind = Field::Text(request.data, "type");
    if (kind.empty()) kind = "PP";
    const double change = Field::Number(request.data, "change");
    CheckAgainstCell(request, change);

    const double balance = ChangeCard(request.Account(), kind, change);
    const Json& records = Field::Any(Field::Any(request.Account(), "SPEC_COIN_records"), kind);
    // Comparing with true makes an absent or non-boolean value read as closed.
    const bool isOpen = Field::Any(records, "switch_open") == true;
    request.Reply({{"type", kind}, {"change", change}, {"spec_coin", balance}, {"switch_open", isOpen}});
}

Json BasicPart(Request& request) {
    Json basic = {{"gifts_switch", request.options.gifts}};
    for (const char* member : {"credit", "USD", "SPEC_COIN", "IDP", "daily_check_in", "IAP_items"}) {
        basic[member] = request.Account().at(member);
    }
    return basic;
}

}  // namespace

int ChangeDiamonds(Json& account, std::int64_t change) {
    Json& balance = account.at("credit");
    // Changed throws before the assignment, so a refused change leaves the old balance in the
    // record.
    return balance = static_cast<int>(Changed(balance, static_cast<double>(change), "Not enough diamonds"));
}

double ChangeCash(Json& account, double change) {
    Json& balance = account.at("USD");
    return balance = Changed(balance, change, "Not enough cash");
}

double ChangeCard(Json& account, const std::string& kind, double change) {
    Json& cards = account.at("SPEC_COIN");
    // Without this check, cards[kind] would insert a null member for an unknown kind.
    if (!cards.contains(kind)) throw Refusal("Unknown kind of card");
    return cards[kind] = Changed(cards[kind], change, "Not enough card balance");
}

// Has to run before AddCheckIn, which wraps the "basic" part and looks it up with at().
void AddBalances(Catalogue& catalogue) {
    catalogue.newAccount.update(Json::parse(kNewAccount));
    catalogue.infoParts["basic"] = BasicPart;
    catalogue.AddMoneyHandler("update_credit", UpdateDiamonds);
    catalogue.AddMoneyHandler("update_usd", UpdateCash);
    catalogue.AddMoneyHandler("update_spec_coin", UpdateCard);
}

}  // namespace Server
