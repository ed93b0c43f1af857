// The cashiers' desks: their lines, what a tap on one does, and the payout.
#pragma once

#include "game/world/GpWorld.h"
#include "game/world/Station.h"

namespace GamePlay {

class CheckoutEntity final : public Station {
public:
    explicit CheckoutEntity(GpWorld& world) : Station(world, kQueuePlaces) {}

    void Init(int index, std::shared_ptr<CheckOutData> record);
    // Moves the desk and its spots to the market's marker for it.
    void UpdatePos();

    Vec3 GetServingPos(int /*workIdx*/) const override { return checkoutPos; }

    std::shared_ptr<CheckOutData> data;
    Vec3 workPos{0};      // Where the cashier stands,
    Vec3 checkoutPos{0};  // and the shopper who pays.

private:
    static constexpr int kQueuePlaces = 7;

    void HandleMakeData();
    void CreateQueueUpPos();

    void OnClick() override;
    void SetUpdateQueueUpValue() override { data->SetGuestCount(queueUpCurCount); }
    void AnnounceQueueRemoval() override { Send(GamePlayMsg::CheckoutQueueUpRemoveChange, idx); }
};

class CheckoutSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void OnUnLock(const std::shared_ptr<CheckOutData>& data);

    const EntityList<CheckoutEntity>& GetAllCheckout() const { return world.checkouts; }
    CheckoutEntity& GetCheckout(int idx) const { return *world.checkouts.at(idx); }
    // The first of those with the shortest line.
    int GetPeopleCountLeastIdx() const;
    // Pays out one shopper, and gives the amount.
    double CheckoutManifest(const CookManifest& cookManifest) const;
    void SetBuff(bool hasBuff);
};

}  // namespace GamePlay
