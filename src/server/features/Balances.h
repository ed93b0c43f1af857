// The balances that the server holds. Every change goes through here, which refuses an overdraft.
#pragma once

#include <cstdint>
#include <string>

#include "server/Json.h"

namespace Server {

// Each takes an account's record and a signed change, and gives the new balance.
int ChangeDiamonds(Json& account, std::int64_t change);
double ChangeCash(Json& account, double change);
double ChangeCard(Json& account, const std::string& kind, double change);  // "PP" or "GP"

}  // namespace Server
