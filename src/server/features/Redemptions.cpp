// Cashing out the two card balances, their history, and the Google Play earnings that the client keeps in its save.
#include "server/features/Redemptions.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "server/features/Balances.h"

namespace Server {
namespace {

constexpr int kProcessing = 0;
constexpr double kLeastAmount = 0.01;
constexpr double kMostEarnings = 1e6;
constexpr std::size_t kLongestAddress = 254;

Json& CardLedger(Request& request) {
    Json& ledgers = request.Account().at("card_redemptions");
    const auto ledger = ledgers.find(Field::Text(request.data, "type"));
    if (ledger == ledgers.end()) throw Refusal("Unknown kind of card");
    return *ledger;
}

void RedeemCard(Request& request) {
    const double amount = Field::Number(request.data, "amount");
    if (amount < kLeastAmount) throw Refusal("There is nothing to redeem");

    RecordRedemption(request, CardLedger(request), {{"coins", amount}, {"amount", amount}, {"currency", "$"}});
    ChangeCard(request.Account(), Field::Text(request.data, "type"), -amount);
    request.Reply();
    request.PushInfo({"basic", "personal"});
}

void ListCardRedemptions(Request& request) {
    request.Reply({{"type", Field::Text(request.data, "type")}, {"records", CardLedger(request)}});
}

// Goes by the highest figure ever seen, so a save that is rolled back and earns the same again is not paid twice.
void CreditGooglePlayEarnings(Request& request) {
    const Json& saved = Field::Any(request.data, "gpCash");
    if (!saved.is_number() || saved > kMostEarnings) return;

    Json& account = request.Account();
    const double earned = std::round(saved.get<double>() * 100) / 100;  // The client adds in single precision.
    const double rise = earned - account.at("gp_credited").get<double>();
    if (rise <= 0) return;
    account["gp_credited"] = earned;
    ChangeCard(account, "GP", rise);
    request.PushInfo({"basic"});
}

}  // namespace

void RecordRedemption(Request& request, Json& ledger, Json record) {
    if (!request.options.gifts) throw Refusal("Rewards are not available");
    const std::string address = Field::Text(request.data, "redeem_email");
    if (address.size() > kLongestAddress || address.find('@') == std::string::npos) {
        throw Refusal("This e-mail address cannot be used");
    }

    record.update({{"time", request.now}, {"status", kProcessing}, {"country", "US"}, {"redeem_email", address}});
    ledger.insert(ledger.begin(), std::move(record));
    Json& profile = request.Account().at("personal");
    profile.update({{"redeem_email", address}, {"redeem_cnt", profile.value("redeem_cnt", 0) + 1}});
}

void AddRedemptions(Catalogue& catalogue) {
    catalogue.newAccount["card_redemptions"] = {{"PP", Json::array()}, {"GP", Json::array()}};
    catalogue.newAccount["gp_credited"] = 0;
    catalogue.handlers["redeem_spec_coin"] = RedeemCard;
    catalogue.handlers["redeem_history"] = ListCardRedemptions;
    catalogue.After("preferences", CreditGooglePlayEarnings);
}

}  // namespace Server
