// The world's manager: creates it when the game starts, carries the economy's changes into it, and says where things
// are.
#pragma once

#include "framework/core/managers/Managers.h"
#include "game/economy/LogicHelp.h"
#include "game/world/WorldPart.h"

namespace GamePlay {

class GpMgr : public BaseComponentMgr<GpMgr>, private Subscriber {
public:
    void Init() override;
    void DisposeBefore() override;

    // These give zero while there is no world, or no such object in it.
    Vec3 GetCounterPos(int counterId) const;
    Vec3 GetSceneObjectPos(LogicHelp::E_WorldPos key) const;
    // The shoppers who are choosing, queueing for or buying at a counter.
    int GetShopingPeopleCount() const;

    Handle<GpWorld> world;  // From the start of the game.

private:
    void ListenWhileLive(UICtrlMsg id, void (GpMgr::*handler)(const Payload&), Tier tier = Tier::Normal);

    void OnInitGame();
    void OnMarketLevelUp(const Payload& market);
    void OnUnLockCounter(const Payload& store);
    void OnCounterLevelUp(const Payload& store);
    void OnWorkPeopleCountUp(const Payload& store);
    void OnUnlockCheckOut(const Payload& checkout);
    void OnShopPeopleCreateSpeedChange(const Payload& speed);
    void OnCheckOutRedChange(const Payload& isRed);
};

}  // namespace GamePlay
