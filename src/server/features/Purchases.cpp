// Hands out what a player has bought. Nothing is sold here: a test puts the items into the account's IAP_items.
#include <nlohmann/json.hpp>

#include "server/Feature.h"

namespace Server {
namespace {

// The client grants whatever the answer names, and asks again for all that it still sees listed, so only the first
// request for an item may succeed.
void Consume(Request& request) {
    const std::string product = Field::Text(request.data, "productId");
    const int count = Field::Int(request.data, "count");
    Json& items = request.Account()["IAP_items"];
    const auto item = std::find_if(items.begin(), items.end(), [&](const Json& owned) {
        return Field::Text(owned, "id") == product && Field::Int(owned, "count") >= count;
    });
    if (count < 1 || item == items.end()) throw Refusal("Nothing to consume");

    const int left = Field::Int(*item, "count") - count;
    (*item)["count"] = left;
    if (left == 0) items.erase(item);
    request.Reply({{"productId", product}, {"count", count}, {"status", 200}});
}

}  // namespace

void AddPurchases(Catalogue& catalogue) {
    catalogue.AddMoneyHandler("consume_IAP_item", Consume);
}

}  // namespace Server
