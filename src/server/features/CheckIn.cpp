// The daily check-in. The server only keeps the count: the client asks for each day's diamonds itself.
#include <nlohmann/json.hpp>

#include "server/Feature.h"

namespace Server {
namespace {

constexpr std::int64_t kDaySeconds = 86400;

// A check-in sets `next_time`, and is counted in `day` once that time has come.
Json& Progress(Request& request) {
    Json& progress = request.Account().at("daily_check_in");
    if (progress["next_time"] != 0 && progress["next_time"] <= request.now) {
        progress = {{"day", progress["day"].get<int>() + 1}, {"next_time", 0}};
    }
    return progress;
}

void CheckIn(Request& request) {
    Json& progress = Progress(request);
    if (progress["next_time"] != 0) throw Refusal("Already checked in today");
    if (progress["day"] >= request.tables.Rows("CheckIn").size()) throw Refusal("Every day has been checked in");

    progress["next_time"] = (request.Today() + 1) * kDaySeconds;
    // In this order: the client works out the reward from the progress that it holds when the reply comes.
    request.Reply({{"credit", request.Account()["credit"]}, {"daily_check_in", progress}});
    request.PushInfo({"basic"});
}

}  // namespace

void AddCheckIn(Catalogue& catalogue) {
    catalogue.AddMoneyHandler("daily_check_in", CheckIn);
    auto& basicPart = catalogue.infoParts.at("basic");
    basicPart = [build = basicPart](Request& request) {
        Progress(request);
        return build(request);
    };
}

}  // namespace Server
