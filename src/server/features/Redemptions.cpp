// Cashing out the card balances, diamonds and cash; and the Google Play earnings that the client keeps in its save.
#include "server/features/Redemptions.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "server/features/Balances.h"

namespace Server {
namespace {

constexpr int kProcessing = 0;
// The minimum also keeps out zero and negative amounts. RedeemCard passes on the negated amount,
// so a negative one would add to the card.
constexpr double kLeastAmount = 0.01;
constexpr double kMostEarnings = 1e6;
constexpr std::size_t kLongestAddress = 254;
constexpr std::size_t kLongestRedeemId = 64;

constexpr char kGiftCountry[] = "US";
constexpr char kGiftType[] = "Gift Card";

struct Gift {
    // What a client sends to RedeemGift to choose a card. The stored record has a different id,
    // its number in the ledger.
    int id;
    const char* provider;
    int dollars;
};

// A provider's cards stand together.
constexpr Gift kGifts[] = {
    {1, "Amazon", 5},  {2, "Amazon", 25},       {3, "Google play", 5},          {4, "Google play", 10},
    {5, "iTunes", 10}, {6, "Steam Wallet", 20}, {7, "Playstation Network", 20}, {8, "Xbox Live", 25},
};

void RequireGiftSwitch(const Request& request) {
    if (!request.options.gifts) throw Refusal("Rewards are not available");
}

// Read from the configuration at each request, so the limits and prices applied here are the same
// ones that the login hands to clients.
double CashSetting(const Request& request, const char* name) {
    return request.catalogue.conf.at("redeem_cash").at(name);
}

Json GiftOffer(const Request& request, const Gift& gift) {
    // A 5 dollar card at 10000 diamonds per dollar costs 50000. Any fraction of a diamond is
    // dropped.
    const auto price = static_cast<int>(gift.dollars * CashSetting(request, "diamond_rate"));
    return {{"id", gift.id}, {"type", kGiftType}, {"currency", "$"}, {"amount", gift.dollars}, {"credit", price}};
}

void ListGifts(Request& request) {
    Json groups = Json::array();
    if (Field::Text(request.data, "country") == kGiftCountry) {
        for (const Gift& gift : kGifts) {
            // Only the last group is compared, which is why the order of kGifts matters: cards 1
            // and 2 share a group, and card 3 opens the next. A provider that came up again later
            // would get a second group. For another country the list stays empty.
            if (groups.empty() || groups.back()["provider"] != gift.provider) {
                groups.push_back({{"provider", gift.provider}, {"gifts", Json::array()}});
            }
            groups.back()["gifts"].push_back(GiftOffer(request, gift));
        }
    }
    request.Reply({{"gift_list", groups}});
}

void ListGiftCountries(Request& request) {
    request.Reply({{"countries", Json::array({kGiftCountry})}});
}

void RedeemGift(Request& request) {
    const Gift* gift = std::ranges::find(kGifts, Field::Int(request.data, "id"), &Gift::id);
    if (gift == std::end(kGifts)) throw Refusal("This gift card is not on offer");

    Json record = GiftOffer(request, *gift);
    // Taken now because the record is moved away below.
    const int price = record["credit"];
    Json& ledger = request.Account().at("gifts");
    // Replaces the offer's id with the record's number, as text: "1" for an empty ledger, "2" for
    // the next. It has to be worked out before RecordRedemption makes the ledger longer.
    record.update({{"id", std::to_string(ledger.size() + 1)}, {"provider", gift->provider}});
    RecordRedemption(request, ledger, std::move(record));
    ChangeDiamonds(request.Account(), -price);
    request.Reply();
    request.PushInfo({"basic", "personal", "gifts"});
}

// The amount is in the player's currency, which here is always the dollar.
void RedeemCash(Request& request) {
    const double amount = Field::Number(request.data, "amount");
    if (amount < CashSetting(request, "min_amount") || amount > CashSetting(request, "max_amount")) {
        throw Refusal("This amount cannot be redeemed");
    }

    RecordRedemption(request, request.Account().at("redeem_cashes"),
                     {{"diamond", 0}, {"USD", amount}, {"amount", amount}, {"currency", "$"}});
    ChangeCash(request.Account(), -amount);
    request.Reply();
    request.PushInfo({"basic", "personal", "redeem_cashes"});
}

void ExchangeDiamonds(Request& request) {
    // Asked for directly, since an exchange leaves no record and so does not pass through
    // RecordRedemption, where the other payouts meet this check.
    RequireGiftSwitch(request);
    const int diamonds = Field::Int(request.data, "credit");
    const double rate = CashSetting(request, "diamond_rate");
    // The least exchange is one dollar's worth. At a rate of 10000, 9999 diamonds are refused and
    // 25000 become 2.5 dollars.
    if (diamonds < rate) throw Refusal("Too few diamonds to exchange");

    ChangeDiamonds(request.Account(), -diamonds);
    request.Reply({{"USD", ChangeCash(request.Account(), diamonds / rate)}});
    request.PushInfo({"basic"});
}

// Finds the ledger named by the request's "type". The kinds accepted are the keys that
// AddRedemptions puts into a new account, and any other is refused, for listing as well as for
// redeeming. The result refers into the account, so what is inserted there is kept.
Json& CardLedger(Request& request) {
    Json& ledgers = request.Account().at("card_redemptions");
    const auto ledger = ledgers.find(Field::Text(request.data, "type"));
    if (ledger == ledgers.end()) throw Refusal("Unknown kind of card");
    return *ledger;
}

// The record keeps the client's id for the request, which tells it later whether a request whose answer it lost was
// paid.
void RedeemCard(Request& request) {
    const double amount = Field::Number(request.data, "amount");
    if (amount < kLeastAmount) throw Refusal("There is nothing to redeem");
    const std::string id = Field::Text(request.data, "redeem_id");
    if (id.size() > kLongestRedeemId) throw Refusal("Bad request: redeem_id");

    Json record = {{"coins", amount}, {"amount", amount}, {"currency", "$"}};
    // A request without an id gets a record without this member, not one with an empty text.
    if (!id.empty()) record["redeem_id"] = id;
    RecordRedemption(request, CardLedger(request), std::move(record));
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
    // A figure that is missing, not a number or above the bound is passed over without a refusal.
    if (!saved.is_number() || saved > kMostEarnings) return;

    Json& account = request.Account();
    const double earned = std::round(saved.get<double>() * 100) / 100;  // The client adds in single precision.
    // With 1.50 credited, a save showing 2.25 pays 0.75. If a later save shows 2.00, the rise is
    // -0.25 and nothing changes; back at 2.25 it is 0, and only what goes beyond that is paid.
    const double rise = earned - account.at("gp_credited").get<double>();
    if (rise <= 0) return;
    account["gp_credited"] = earned;
    ChangeCard(account, "GP", rise);
    request.PushInfo({"basic"});
}

}  // namespace

// The common part of redeeming gifts, cash and cards. Both checks come before the first change, so
// a refusal here leaves ledger and profile as they were. The balance is not touched: each caller
// takes the amount off itself, after this call.
void RecordRedemption(Request& request, Json& ledger, Json record) {
    RequireGiftSwitch(request);
    const std::string address = Field::Text(request.data, "redeem_email");
    if (address.size() > kLongestAddress || address.find('@') == std::string::npos) {
        throw Refusal("This e-mail address cannot be used");
    }

    record.update({{"time", request.now}, {"status", kProcessing}, {"country", "US"}, {"redeem_email", address}});
    // Newest first.
    ledger.insert(ledger.begin(), std::move(record));
    Json& profile = request.Account().at("personal");
    // The address given last becomes the profile's, and one count covers all kinds of redemption.
    // This is why callers push "personal" along with the balances.
    profile.update({{"redeem_email", address}, {"redeem_cnt", profile.value("redeem_cnt", 0) + 1}});
}

void AddRedemptions(Catalogue& catalogue) {
    // A further kind of card needs its own empty list here before CardLedger will accept it.
    catalogue.newAccount["card_redemptions"] = {{"PP", Json::array()}, {"GP", Json::array()}};
    catalogue.newAccount["gp_credited"] = 0;
    catalogue.AddMoneyHandler("redeem_spec_coin", RedeemCard);
    catalogue.handlers["redeem_history"] = ListCardRedemptions;
    catalogue.handlers["gift_list"] = ListGifts;
    catalogue.handlers["gift_country"] = ListGiftCountries;
    catalogue.AddMoneyHandler("redeem", RedeemGift);
    catalogue.AddMoneyHandler("redeem_cash", RedeemCash);
    catalogue.AddMoneyHandler("credit2USD", ExchangeDiamonds);
    // Runs on the same request as the save, so it reads gpCash from the data just sent and not
    // from the stored preferences.
    catalogue.After("preferences", CreditGooglePlayEarnings);
}

}  // namespace Server
