/*
 * Copies the visible state of the game world into plain values: stations with their queues and
 * workers, shoppers with their positions, and the objects that react to a click. Take walks the
 * world once and keeps no reference to it, so a snapshot does not follow later changes.
 */
#include "desktop/WorldSnapshot.h"

#include "framework/core/pointer/Listeners.h"
#include "game/world/Checkout.h"
#include "game/world/GpMgr.h"
#include "game/world/ShopPeople.h"
#include "game/world/WorkPeople.h"

namespace Desktop {
namespace {

using namespace GamePlay;

const char* NameOf(SPeopleState state) {
    static constexpr const char* kNames[] = {"None",       "ToMarket",        "ToShop",      "ShopQueueUp", "Shoping",
                                             "ToCheckout", "CheckoutQueueUp", "Checkouting", "ExitMarket"};
    // The state's number is the index, so the names must keep the enum's order; a negative state
    // reads as None.
    return kNames[std::max(static_cast<int>(state), 0)];
}

float ToHundredths(float value) {
    // For example, 1.237 becomes 1.24.
    return std::round(value * 100) / 100;
}

WorldSnapshot::Station Describe(const Station& station, int id) {
    WorldSnapshot::Station seen{
        .id = id, .queue = station.queueUpCurCount, .path = station.boxCollider->Object().Path()};
    for (const auto& worker : station.world.workPeoples) {
        // Workers are listed for the whole world, so those of other stations are skipped by
        // address.
        if (&worker->Workplace() != &station) continue;
        ++seen.workers;
        seen.busy += worker->IsWorking();
    }
    return seen;
}

}  // namespace

WorldSnapshot WorldSnapshot::Take() {
    WorldSnapshot snapshot;
    const Handle<GpWorld> world = GpMgr::Instance().world;
    // Without a world the lists stay empty.
    if (!world) return snapshot;

    for (const auto& counter : world->counters) snapshot.counters.push_back(Describe(*counter, counter->counterId));
    for (const auto& checkout : world->checkouts) snapshot.checkouts.push_back(Describe(*checkout, checkout->idx));
    for (const auto& shopper : world->shopPeoples) {
        const Vec3 position = shopper->go->Position();
        snapshot.shoppers.push_back({NameOf(shopper->State()), ToHundredths(position.x), ToHundredths(position.z)});
    }
    for (const ClickListener* listener : world->Object().GetComponentsInChildren<ClickListener>()) {
        // A listener without a click handler would not react to a tap.
        if (listener->onClickUp) snapshot.tappable.push_back(listener->Object().Path());
    }
    return snapshot;
}

}  // namespace Desktop
