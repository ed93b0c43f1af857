// Ids of the events inside the market world.
#pragma once

#include <cstdint>

namespace Corvel {

/// Raised on GamePlayDispatcher.
enum class GamePlayMsg : std::uint32_t {
    // A value-initialised GamePlayMsg equals None, so 0 is not used for an event.
    None = 0,

    // A new id must differ from the others in this enum but may repeat a number of another one,
    // whose dispatcher has a table of its own.
    SceneComplete = 50001,
    SceneMarketChange = 50002,
    SceneCounterChange = 50003,
    SceneCheckoutChange = 50004,
    ScanStart = 50005,
    ScanComplete = 50006,
    CounterCreateModel = 50007,
    CheckoutCreateModel = 50008,
    CounterQueueUpRemoveChange = 50009,
    CheckoutQueueUpRemoveChange = 50010,
    CounterWorkPeopleWorkEnd = 50011,
    CheckoutWorkPeopleWorkEnd = 50012,
    MarketLvUpdate = 50013,
    WorkPeopleCountUp = 50014,
    NoticeShopPeopleShopFail = 50015,
    ShopPeopleEntityGuideComplete = 50016,
    PathfindUpdate_Start = 50017,
    PathfindUpdate_Finish = 50018,
    GuestCountSupply_CreateFinish = 50019,
    NewEdge = 60001,
};

}  // namespace Corvel
