// Damage for the trials that feed the server hostile input.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/base/Random.h"
#include "server/Json.h"

namespace Server {

// Cuts the bytes short, or drops, repeats or changes a few of them.
inline std::string Mutated(std::string bytes, Runtime::RandomSource& random) {
    const int at = random.Range(0, static_cast<int>(bytes.size()));
    switch (random.Range(0, 4)) {
        case 0: return bytes.substr(0, at);
        case 1: return bytes.erase(at, random.Range(1, 9));
        case 2: return bytes.insert(at, bytes.substr(random.Range(0, at), random.Range(1, 17)));
        default: return bytes.replace(at, 1, 1, static_cast<char>(random.Next()));
    }
}

// Swaps one value for another, often of the wrong kind. This gets past the parser, which most damaged bytes do not.
inline void MutateValue(Json& value, Runtime::RandomSource& random) {
    static const Json kOddValues =
        Json::parse(R"([null, true, 0, -1, 1, 0.5, 1e308, -1e308, 2147483648, -9223372036854775808,
        18446744073709551615, "", "PP", "Prices", "\u0000'\";--", [], [[]], [null, 1, {}], {}, {"uid": {}}])");
    if (value.is_structured() && !value.empty() && random.Range(0, 5) > 0) {
        return MutateValue(*std::next(value.begin(), random.Range(0, static_cast<int>(value.size()))), random);
    }
    value = kOddValues[random.Range(0, static_cast<int>(kOddValues.size()))];
}

}  // namespace Server
