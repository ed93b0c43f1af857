// The root of the 3D market. Its systems, containers and entities reach each other through it.
#pragma once

#include "framework/core/GObjectPool.h"
#include "framework/core/modules/Entities.h"
#include "framework/engine/AssetLoader.h"
#include "game/world/GpUtil.h"

namespace GamePlay {

class CameraSystem;
class CheckoutEntity;
class CheckoutSystem;
class CounterEntity;
class CounterSystem;
class EffectSystem;
class EntitySystem;
class GoodsTruckSystem;
class IndoorBuffSystem;
class MarketEntity;
class MarketSystem;
class OrderCarEntity;
class OrderCarSystem;
class OutdoorBuffSystem;
class PasserbySystem;
class PathfindSystem;
class ShopPeopleEntity;
class ShopPeopleSystem;
class UpfitterSystem;
class WorkPeopleEntity;
class WorkPeopleSystem;

// These three have no behaviour of their own.
class SwitchMarketSystem final : public WorldSystem {
    using WorldSystem::WorldSystem;
};
class ShopSystem final : public WorldSystem {
    using WorldSystem::WorldSystem;
};
class SceneComponent final : public BaseSceneComponent {};

template <class Entity>
using EntityList = std::vector<std::shared_ptr<Entity>>;

class GpWorld final : public Component, private Subscriber {
public:
    GpWorld();
    ~GpWorld() override;

    void Init();
    void ReadInfo();
    void Update() override;
    // Nothing of the world runs after this.
    void Dispose();

    // The beginner guide is at its first shopper, or at its van.
    bool IsShopPeopleGuide() const;
    bool IsOrderCarGuide() const;

    // A new instance through the loader, or one from the pool. Both throw for a template that does not load.
    SceneObject& Instantiate(const std::string& path);
    SceneObject& TakeFromPool(const std::string& path);

    const bool EnabledGuide;

    DynamicAssetLoader loader;
    GObjectsPool pool;

    Handle<SceneObject> root, marketRoot, counterRoot, checkoutRoot, shopPeopleRoot, workPeopleRoot, pathRoot, poolRoot,
        effectRoot, enviromentRoot, otherRoot, tempRoot;

    const std::unique_ptr<EntitySystem> entitySys;
    const std::unique_ptr<MarketSystem> marketSys;
    const std::unique_ptr<CounterSystem> counterSys;
    const std::unique_ptr<SwitchMarketSystem> switchMarketSys;
    const std::unique_ptr<ShopPeopleSystem> shopPeopleSys;
    const std::unique_ptr<WorkPeopleSystem> workPeopleSys;
    const std::unique_ptr<ShopSystem> shopSys;
    const std::unique_ptr<CheckoutSystem> checkoutSys;
    const std::unique_ptr<CameraSystem> cameraSys;
    const std::unique_ptr<PathfindSystem> pathfindSys;
    const std::unique_ptr<EffectSystem> effectSys;
    const std::unique_ptr<PasserbySystem> passerbySys;
    const std::unique_ptr<OrderCarSystem> orderCarSys;
    const std::unique_ptr<IndoorBuffSystem> indoorBuffSys;
    const std::unique_ptr<OutdoorBuffSystem> outdoorBuffSys;
    const std::unique_ptr<GoodsTruckSystem> goodsTruckSys;
    const std::unique_ptr<UpfitterSystem> upfitterSys;

    // The records are the save's own.
    std::shared_ptr<ShopData> marketData;
    RecordList<StoreData> counterDatas;
    std::vector<const storeVO*> counterConfigs;
    // The save's own list too, so that a checkout is in it as soon as it is hired.
    RecordList<CheckOutData>& checkoutDatas() const { return marketData->checkOutList; }
    const MarketModelVO* marketModelConfig = nullptr;
    const RecordList<CookData>& unlockCookDatas = cookDataList;

    // Only EntitySystem changes these.
    std::shared_ptr<MarketEntity> market;
    EntityList<CounterEntity> counters;
    EntityList<CheckoutEntity> checkouts;
    EntityList<ShopPeopleEntity> shopPeoples;
    EntityList<WorkPeopleEntity> workPeoples;
    EntityList<OrderCarEntity> orderCars;

    RecordList<CookData> cookDataList;  // Every dish there is.

private:
    std::vector<WorldSystem*> Systems() const;
    void InitCookData();
    void InitRoot();
    void InitGame();
};

}  // namespace GamePlay
