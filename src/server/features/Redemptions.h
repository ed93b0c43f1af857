// What every kind of cash-out has in common.
#pragma once

#include "server/Feature.h"

namespace Server {

// Checks the gift switch and the request's `redeem_email`, and puts `record` at the head of `ledger` with the time, the
// country, the address and the status "processing". It keeps that status, for this server pays nothing.
void RecordRedemption(Request& request, Json& ledger, Json record);

}  // namespace Server
