/*
 * Builds the market, its stations, people and vans, and keeps the world's lists in step with them.
 * Creation initialises an entity before listing it; removal takes it off the list before disposing
 * of it, so code that walks a list does not meet a half-built entity. Level changes run through
 * here too, stations first and workers after, because workers stand at positions read from their
 * station.
 */
#include "game/world/EntitySystem.h"

#include "framework/utils/MathUtil.h"
#include "framework/utils/OrderIdUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/world/Checkout.h"
#include "game/world/Counter.h"
#include "game/world/OrderCarSystem.h"
#include "game/world/ShopPeople.h"
#include "game/world/WorkPeople.h"

namespace GamePlay {
namespace {

// An entity joins its list only once it is whole.
template <class Entity, class... Args>
Entity& Create(GpWorld& world, EntityList<Entity>& list, Args&&... args) {
    // If Init throws, the list is left as it was and the entity is freed with this pointer.
    const auto entity = std::make_shared<Entity>(world);
    entity->Init(std::forward<Args>(args)...);
    return *list.emplace_back(entity);
}

// An entity that is not in the list is ignored, so a second call is harmless. The list's pointer
// is handed on before the erase, which keeps the reference valid for Dispose and for callers still
// running in the entity. Erasing before Dispose means that a Dispose which calls back here finds
// nothing and returns.
template <class Entity>
void Remove(EntityList<Entity>& list, Entity& entity) {
    const auto place = std::ranges::find(list, &entity, &std::shared_ptr<Entity>::get);
    if (place == list.end()) return;
    FreeAtEndOfFrame(*place);
    list.erase(place);
    entity.Dispose();
}

// Reads the front anew on each pass instead of iterating, since an entity's Dispose may itself
// change the list. Remove erases first, so each pass shortens the list and the loop ends.
template <class Entity>
void RemoveAll(EntityList<Entity>& list) {
    while (!list.empty()) Remove(list, *list.front());
}

}  // namespace

// Clears the old entities first, so it can be run again on a world that is already filled.
// counterDatas and counterConfigs are parallel: entry i of both describes the same counter, and i
// is also passed on as its index.
void EntitySystem::InitSceneEntity() {
    DisposeAll();
    NewMarketEntity();
    for (int i = 0; i < std::ssize(world.counterDatas); ++i) {
        NewCounterEntity(i, world.counterDatas[i], world.counterConfigs[i]);
    }
    for (int i = 0; i < std::ssize(world.checkoutDatas()); ++i) NewCheckoutEntity(i, world.checkoutDatas()[i]);
}

void EntitySystem::Dispose() {
    DisposeAll();
    WorldSystem::Dispose();
}

// People and vans go before the stations, because workers hold plain pointers to their counter or
// checkout. The market is null on the first run, when InitSceneEntity calls this before creating
// one.
void EntitySystem::DisposeAll() {
    RemoveAll(world.shopPeoples);
    RemoveAll(world.workPeoples);
    RemoveAll(world.orderCars);
    RemoveAll(world.counters);
    RemoveAll(world.checkouts);
    if (world.market) world.market->Dispose();
}

void EntitySystem::NewMarketEntity() {
    // Unlike the listed entities, the market is published before its Init, so code called from
    // there can already reach it through the world.
    world.market = std::make_shared<MarketEntity>(world);
    world.market->Init(world.marketData);
}

CounterEntity& EntitySystem::NewCounterEntity(int i, std::shared_ptr<StoreData> data, const storeVO* config) {
    return Create(world, world.counters, i, std::move(data), config);
}

CheckoutEntity& EntitySystem::NewCheckoutEntity(int i, std::shared_ptr<CheckOutData> checkOutData) {
    return Create(world, world.checkouts, i, std::move(checkOutData));
}

ShopPeopleEntity& EntitySystem::NewShopper(ShopPeopleType type, Vec3 prePos) {
    return Create(world, world.shopPeoples, GetRandomShopPeopleConfig(), type, prePos);
}

void EntitySystem::DisposeShopPeopleEntity(ShopPeopleEntity& sPeople) {
    Remove(world.shopPeoples, sPeople);
}

WorkPeopleEntity& EntitySystem::NewWorkPeopleEntity(Vec3 workPos, int idx, WorkType workType, CounterEntity* counter,
                                                    CheckoutEntity* checkout) {
    return Create(world, world.workPeoples, workPos, idx, workType, counter, checkout);
}

void EntitySystem::DisposeWorkPeopleEntity(WorkPeopleEntity& wPeople) {
    Remove(world.workPeoples, wPeople);
}

// Does by hand what Create does, because a van takes its speed and path as fields. Both are set
// before the view is loaded, and go is used after that; the van joins the list last.
OrderCarEntity& EntitySystem::NewOrderCarEntity(const std::string& assetPath, float speed) {
    const auto car = std::make_shared<OrderCarEntity>(world);
    car->speed = speed;
    car->assetPath = assetPath;
    car->LoadView();
    car->go->SetName(OrderIdUtil::GenerateTimeId("Van_"));  // So that a script can tell the vans apart.
    car->SetClick();
    return *world.orderCars.emplace_back(car);
}

void EntitySystem::DisposeOrderCarEntity(OrderCarEntity& car) {
    Remove(world.orderCars, car);
}

void EntitySystem::UpdateOrderCarEntityPos() {
    // Over a copy: a van that was leaving drops out of the list.
    for (const auto& car : EntityList<OrderCarEntity>(world.orderCars)) car->UpdatePos();
}

void EntitySystem::MarketLevelUp() {
    world.market->LevelUp(world.marketData);
}

// Workers come after counters and checkouts because their new places are read from those. The
// message goes last, so its listeners find everything already moved.
void EntitySystem::MarketLvUpdateToCounterEntityUpdate() {
    for (const auto& counter : world.counters) counter->LevelUp(counter->data);
    for (const auto& checkout : world.checkouts) checkout->UpdatePos();
    UpdateWorkPeopleEntityPos();
    Send(GamePlayMsg::MarketLvUpdate);
}

void EntitySystem::CounterLevelUp(CounterEntity& e, std::shared_ptr<StoreData> data) {
    e.LevelUp(std::move(data));
    UpdateWorkPeopleEntityPos(e.counterId);
}

// Cashiers move on every call, whatever counterId says. With counterId 3, the workers of counter 3
// and all cashiers are placed again, while those of counter 5 stay put.
void EntitySystem::UpdateWorkPeopleEntityPos(std::optional<int> counterId) {
    for (const auto& worker : world.workPeoples) {
        if (worker->workType == WorkType::Checkout) {
            worker->UpdatePos(worker->checkout->workPos);
        } else if (!counterId || worker->counterId == *counterId) {
            worker->UpdatePos(worker->counter->GetWorkerPos(worker->idx));
        }
    }
}

// kinds and weights grow together, so the drawn index fits both. An unlocked id without a table
// row is skipped in both: with ids 4, 9 and 5 and no row for 9, index 1 means 5. A negative draw
// means that nothing could be chosen.
const customerVO& EntitySystem::GetRandomShopPeopleConfig() {
    const auto& table = customerVOModel::Instance();
    std::vector<const customerVO*> kinds;
    std::vector<float> weights;
    for (const int id : PreferencesMgr::Instance().CustomerUnlockList()) {
        const customerVO* kind = table.GetVO(id);
        if (!kind) continue;
        kinds.push_back(kind);
        weights.push_back(kind->generate);
    }
    const int drawn = MathUtil::RandomWeight(weights);
    // With nobody to choose from, the table's first kind keeps the market going.
    return drawn >= 0 ? *kinds[drawn] : table.GetList().at(0);
}

}  // namespace GamePlay
