// Vans that park beside the market at random intervals, and pay a bonus when they are tapped.
#pragma once

#include "game/world/Huds.h"
#include "game/world/Market.h"
#include "runtime/tween/Tween.h"

namespace GamePlay {

class OrderCarEntity final : public WorldPart {
public:
    using WorldPart::WorldPart;

    void LoadView();
    void SetClick();
    void Dispose() override;

    // A dish that is in the order already changes nothing.
    void AddOrderData(int cookId, int cookLv, int cookCount);
    void StartInPathTween(const PointList& paths, bool isImmediatelyTo);
    void StartExitPathTween(const PointList& paths);
    // Ends its drive at once: it is parked, or gone.
    void UpdatePos();

    std::string assetPath;
    float speed = 0;
    Handle<SceneObject> go;
    std::vector<OrderLine> order;
    int spotIdx = -1;
    bool isStop = false;  // Parked, and taking taps.
    bool isExit = false;
    bool isGuide = false;

private:
    struct Leg {
        Vec3 to;
        float slowness;  // How many times longer it takes than at full speed.
        bool turns;
    };

    void Drive(std::vector<Leg> legs, Action onEnd);
    void StopDriving();
    void RemoveMark();
    void OnInPathTweenEnd();
    void OnClick();

    bool isDispose = false;
    Tween lookatTweener, moveTweener;
    Handle<SceneObject> effect;  // The offer's mark.
};

class OrderCarSystem final : public WorldSystem {
public:
    enum class SpotSate { Free, Occupy };
    static constexpr char assetPath[] = "Prefab/Model_Other/Van";

    using WorldSystem::WorldSystem;

    void Init() override;
    void InitCar();

    // Does nothing while the feature is closed or every spot is taken.
    void CreateShareOrder(bool isImmediatelyTo);
    // Pays the van's bonus and sends it away.
    void CheckoutOrder(OrderCarEntity& van);

    bool HasFreeSpot() const { return GetFreeSpotIdx() >= 0; }
    // The lowest, or -1.
    int GetFreeSpotIdx() const;
    void SetFreeSpotState(int idx, SpotSate state) { parkingSpots.at(idx) = state; }
    // Of that entry of the world's vans; zero when there is none.
    Vec3 GetPos(int idx) const;

private:
    void StartOrderTimer();
    void OnOrderTimer();
    void FillOrder(OrderCarEntity& van) const;

    std::vector<SpotSate> parkingSpots;
};

}  // namespace GamePlay
