// What bench/endurance hands the trials through the environment: PEXA_ENDURANCE=long for their long forms, PEXA_SEED
// for other random choices, and the sizes of the long runs.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace Testing {

inline int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : fallback;
}

template <class T>
T ShortOrLong(T shortForm, T longForm) {
    const char* form = std::getenv("PEXA_ENDURANCE");
    return form && std::string_view(form) == "long" ? longForm : shortForm;
}

}  // namespace Testing
