// A shopper's visit: in from the street, to a counter, to a checkout, and out again.
#pragma once

#include "game/world/Person.h"

namespace GamePlay {

// One of each SPeopleState. None has work for every frame: arrivals, timers and messages drive them.
std::vector<std::unique_ptr<PersonState>> MakeShopPeopleStates(ShopPeopleEntity& shopper);

}  // namespace GamePlay
