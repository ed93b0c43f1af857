// What LogicHelp asks of the world.
#include <array>

#include "framework/core/messages/Dispatchers.h"
#include "game/economy/LogicHelp.h"
#include "game/world/GpMgr.h"

namespace ProjectApp {
namespace {

// In the order of E_WorldPos.
constexpr std::array<std::string_view, 9> kWorldPosNames = {
    "MeatStore", "BillBoard", "CheckOut", "OrderTruck", "ATM", "ShopEntrance", "FishStore", "PeopleBus", "FastFactory",
};

// Each jump to a store passes through here, so the statistic is counted once per jump.
void LookAtStore(Vec3 worldPos) {
    Send(UICtrlMsg::MoveCamera, worldPos);
    LogicHelp::StatisticEvent("store_open");
}

}  // namespace

void LogicHelp::GoToBagByCook(int cookId, Vec3 worldPos) {
    Send(UICtrlMsg::GoToBagByCookId, cookId);
    LookAtStore(worldPos);
}

// The caller has no position to give, so the camera goes to the store's counter.
void LogicHelp::GoToBagByStoreId(int storeId) {
    Send(UICtrlMsg::GoToBagByStoreId, storeId);
    LookAtStore(GamePlay::GpMgr::Instance().GetCounterPos(storeId));
}

Vec3 LogicHelp::GetGuideWorldPosByType(E_WorldPos type) {
    return GamePlay::GpMgr::Instance().GetSceneObjectPos(type);
}

// A name's index is cast straight to E_WorldPos: CheckOut stands at 2 in both lists. A new point
// must therefore take the same place in each. An unknown name gives the zero point.
Vec3 LogicHelp::GetGuideWorldPosByName(std::string_view name) {
    const auto found = std::ranges::find(kWorldPosNames, name);
    if (found == kWorldPosNames.end()) return Vec3(0);
    return GetGuideWorldPosByType(static_cast<E_WorldPos>(found - kWorldPosNames.begin()));
}

}  // namespace ProjectApp
