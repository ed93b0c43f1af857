// The entity factory: the only code that adds entities to the world's lists or takes them out.
#pragma once

#include "game/world/GpWorld.h"

namespace GamePlay {

enum class ShopPeopleType {
    Normal = 1,  // Walks in from the street.
    PreCreate,   // Stands in the market from the start.
    Guide,       // Waits for the beginner guide at every step.
    Guest,       // Comes by bus.
};

enum class WorkType { Counter = 1, Checkout };

// A disposed entity lasts out the frame.
class EntitySystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void InitSceneEntity();
    void Dispose() override;

    CounterEntity& NewCounterEntity(int i, std::shared_ptr<StoreData> data, const storeVO* config);
    CheckoutEntity& NewCheckoutEntity(int i, std::shared_ptr<CheckOutData> checkOutData);

    ShopPeopleEntity& NewShopPeopleEntity() { return NewShopper(ShopPeopleType::Normal); }
    ShopPeopleEntity& NewPreCreateShopPeopleEntity(Vec3 prePos) {
        return NewShopper(ShopPeopleType::PreCreate, prePos);
    }
    ShopPeopleEntity& NewGuideShopPeopleEntity(Vec3 prePos) { return NewShopper(ShopPeopleType::Guide, prePos); }
    ShopPeopleEntity& NewGuestShopPeopleEntity() { return NewShopper(ShopPeopleType::Guest); }
    void DisposeShopPeopleEntity(ShopPeopleEntity& sPeople);

    WorkPeopleEntity& NewWorkPeopleEntity(Vec3 workPos, int idx, WorkType workType, CounterEntity* counter,
                                          CheckoutEntity* checkout);
    void DisposeWorkPeopleEntity(WorkPeopleEntity& wPeople);

    OrderCarEntity& NewOrderCarEntity(const std::string& assetPath, float speed);
    // Does nothing for a van that has left the list, so the van's own Dispose may call it.
    void DisposeOrderCarEntity(OrderCarEntity& car);
    // Ends every van's drive at once.
    void UpdateOrderCarEntityPos();

    void MarketLevelUp();
    // Brings the counters, checkouts and workers to the market's model, then tells the shoppers.
    void MarketLvUpdateToCounterEntityUpdate();
    void CounterLevelUp(CounterEntity& e, std::shared_ptr<StoreData> data);
    // Every cashier, and the workers of that counter or of all.
    void UpdateWorkPeopleEntityPos(std::optional<int> counterId = {});

    // One of the unlocked kinds, by their weights.
    static const customerVO& GetRandomShopPeopleConfig();

private:
    void NewMarketEntity();
    ShopPeopleEntity& NewShopper(ShopPeopleType type, Vec3 prePos = Vec3(0));
    void DisposeAll();
};

}  // namespace GamePlay
