// The offers in the street: the billboard, the goods truck, and the bus full of guests.
#pragma once

#include "game/economy/LogicHelp.h"
#include "game/world/GpUtil.h"

namespace GamePlay {

class OutdoorBuffSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Init() override;
    void InitBuff() { CreateObjects(); }

    bool hasBusTips = false;  // The bus stands at its stop with its offer.

private:
    void CreateObjects();
    void Replace(Handle<SceneObject>& object, const SceneObject& original, LogicHelp::E_WorldPos kind);
    void SetMark(Handle<SceneObject>& mark, bool isShow, Vec3 pos);
    void SetPropagandaBuffTips();
    void SetSuperMakeBuffTips();
    void SetGuestCountBuffTips();
    void OnPropagandaBuffChange(const Payload& canVideo);
    void OnSuperBuffChange(const Payload& canVideo);
    void OnPropogandaBuffSucceed();

    void OnBuffTipDataChange(const Payload& param);
    void DriveBus(int fromPoint, Ease ease, Action onEnd);
    void ShopPeopleBusMove();
    void OnShopPeopleBusMoveTo();
    void OnClickShopPeopleBus();
    void ShopPeopleBusExit();

    bool hasPropagandaBuff = false;
    bool hasSuperMakeBuff = false;
    bool hasGuestCountBuff = false;
    Handle<SceneObject> billboardGo, goodsTruckGo, shopPeopleBusGo;
    Handle<SceneObject> billboardEffect, goodsTruckEffect, shopPeopleBusEffect;
    Tween busTweener;
    bool isBusArriving_ = false;
};

}  // namespace GamePlay
