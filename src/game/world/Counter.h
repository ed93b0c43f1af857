// The stores' counters: their spots, their level HUD, and what a tap on one does.
#pragma once

#include "game/world/GpWorld.h"
#include "game/world/Station.h"
#include "runtime/input/PointerEvents.h"

namespace Runtime {
class TextRenderer;
}

namespace GamePlay {

enum class CounterType { Meat, Fish, Vegetables };

// The level and experience bar over a counter.
class CounterUIBehaviour final : public Component {
public:
    static CounterUIBehaviour& Create(const SceneObject& tf, int lv, bool isFullLv, int currExp, int totalExp);

    void OnCreate() override;
    void SetPos(const SceneObject& tf);
    // Also empties the bar.
    void SetLv(int lv, bool isFullLv);
    void SetExp(int currExp, int totalExp, bool isFullLv);

    Handle<SceneObject> image_jindu, btn_upLv;
    Handle<TextRenderer> txt;
};

// For templates: passes on a release on its object's collider.
class ClickBehaviour final : public PointerHandler {
public:
    bool Wants(PointerEventKind kind) const override {
        return kind == PointerEventKind::Down || kind == PointerEventKind::Up;
    }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent&) override {
        if (kind == PointerEventKind::Up) clickEvent();
    }

    Action clickEvent;
};

// A shopper's order at one counter.
struct CounterShop {
    void SetAlreadyBuyManifest(ShopPeopleEntity& e, const CookManifest& buyManifest) const;

    int counterId = 0;
    CookManifest needShopManifest;
    bool isAlreadyGoto = false;
    bool isAlreadyGotoFullQueueUp = false;
    bool isCanBuy = false;
};

class CounterEntity final : public Station {
public:
    explicit CounterEntity(GpWorld& world) : Station(world, kQueueColumns * kQueueRows) {}

    void Init(int index, std::shared_ptr<StoreData> store, const storeVO* config);
    // After a new store or market level: takes the model for its waiters, at the market's marker for it.
    void LevelUp(std::shared_ptr<StoreData> store);
    void UpdateWorkPeopleCount();
    // Credits one serving, unless the store can take no more experience.
    void AddExp(int amount);
    void Dispose() override;

    // A worker beyond the model's places, or the store's waiters, shares the last of them.
    Vec3 GetWorkerPos(int workIdx) const;
    Vec3 GetServingPos(int workIdx) const override;

    int counterId = 0;
    CounterType type = CounterType::Meat;
    std::shared_ptr<StoreData> data;
    const storeVO* counterConfig = nullptr;
    int currWorkPeopleCount = 0;
    PointList workPosList;      // Where the workers stand,
    PointList shopCookPosList;  // and the shoppers they serve.
    Handle<CounterUIBehaviour> counterUIBehaviour;

private:
    static constexpr int kQueueColumns = 3, kQueueRows = 7;

    std::string GetModelId() const;
    void LoadView();
    void SetPos();
    void HandleMakeData();
    void CreateShopCookPos();
    void CreateQueueUpPos();

    void OnClick() override;
    void SetUpdateQueueUpValue() override { data->SetGuestCount(queueUpCurCount); }
    void AnnounceQueueRemoval() override { Send(GamePlayMsg::CounterQueueUpRemoveChange, counterId); }
};

class CounterSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // Builds its counter, and any other that is still missing.
    void OnUnLock(const std::shared_ptr<StoreData>& data);
    // These two do nothing for a store whose counter is yet to be built.
    void OnLevelUp(const std::shared_ptr<StoreData>& data);
    void OnWorkPeopleCountUp(int id);

    const EntityList<CounterEntity>& GetAllCounter() const { return world.counters; }
    // Null when there is none.
    CounterEntity* GetCounterById(int id) const;
    CounterEntity* GetCounterByType(CounterType type) const;
    int GetRandomCounterId() const;
    // Somewhere before a random counter.
    Vec3 GetCounterRandomPos() const;
    void SetBuff(bool hasBuff);
};

}  // namespace GamePlay
