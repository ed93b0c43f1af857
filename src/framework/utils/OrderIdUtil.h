// Makes identifiers.
#pragma once

#include <string>

#include "framework/Corvel.h"

namespace Corvel::OrderIdUtil {

// The prefix, a counter that wraps after 1000, "_" and the local time: "1_20240305070809".
std::string GenerateTimeId(const std::string& pre = {});
// The prefix and a random signed 32-bit number. It repeats with the game's seed, so it is no secret.
std::string GenerateGuid(const std::string& pre = {});

}  // namespace Corvel::OrderIdUtil
