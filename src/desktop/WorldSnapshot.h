// The market's part of a dump: its queues, its people, and what can be tapped.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/Json.h"

namespace Desktop {

struct WorldSnapshot {
    struct Station {
        int id = 0;  // A counter's store, or a checkout's index.
        int queue = 0;
        int workers = 0;
        int busy = 0;  // The workers whom a shopper has reserved.
        std::string path;
        JSON_FIELDS(id, queue, workers, busy, path)
    };
    struct Shopper {
        std::string state;
        float x = 0, z = 0;
        JSON_FIELDS(state, x, z)
    };

    // Empty while there is no world.
    static WorldSnapshot Take();

    std::vector<Station> counters, checkouts;
    std::vector<Shopper> shoppers;
    std::vector<std::string> tappable;  // Paths, as `tap world` takes them.
    JSON_FIELDS(counters, checkouts, shoppers, tappable)
};

}  // namespace Desktop
