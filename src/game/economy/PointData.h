// What the world tells the main screen about an object that can hold an offer, so that it can point at one off screen.
#pragma once

#include "game/economy/LogicHelp.h"

namespace ProjectApp {

// UpdateVisibleState carries it as a shared_ptr.
struct PointData {
    LogicHelp::E_WorldPos worldType = LogicHelp::E_WorldPos::MeatStore;
    Vec3 pos{0};
    bool isVisible = false;
    bool isAd = false;  // It holds a video offer.
};

}  // namespace ProjectApp
