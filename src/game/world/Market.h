// The market's model, and the markers under its "Editor" node from which everything else is placed.
#pragma once

#include <map>

#include "game/world/GpUtil.h"

namespace GamePlay {

using PointList = std::vector<Vec3>;

// World positions, as they were when the model was read.
struct MarketComponent {
    PointList mainPosList;               // Entrances.
    std::map<int, Vec3> counterPosDict;  // By store id.
    PointList checkoutPosList;
    PointList marketBtnPosList;
    Handle<SceneObject> groundTf;
    Vec3 groundPos{0}, groundScale{0};
    Handle<SceneObject> borderPointsGo;
    PointList atmPosList;
    PointList orderCarList;
    std::vector<PointList> peoplePathPoints, carPathPoints, shopWayPoints;
    Handle<SceneObject> billboardGo;
    Vec3 billboardPos{0}, billboardSubPos{0};
    Handle<SceneObject> goodsTruckGo;
    Vec3 goodsTruckPos{0};
    PointList goodsTruckWayPoint;
    Handle<SceneObject> shopPeopleBusGo;
    Vec3 shopPeopleBusPos{0};
    PointList shopPeopleBusWayPoint;
    Vec3 upfitterShowPos{0};

    // Logs each marker that is missing, and reads on. The lists of such a marker are empty and its other fields stay.
    // Also hides the markers and puts the model's colliders on their layers.
    void Read(SceneObject& model, std::string_view modelId);
};

class MarketEntity final : public WorldPart {
public:
    using WorldPart::WorldPart;

    void Init(std::shared_ptr<ShopData> market) { LevelUp(std::move(market)); }
    // Replaces the model only when the new level has another one.
    void LevelUp(std::shared_ptr<ShopData> market);
    void Dispose() override;

    MarketComponent com;
    Handle<SceneObject> go;
    std::shared_ptr<ShopData> marketData;
    const shopUpVO* marketUpConfig = nullptr;
    std::string modelId;

private:
    void LoadView();
    void HandleMakeData();
};

// A point that the model lacks throws std::out_of_range.
class MarketSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    const MarketComponent& Markers() const;

    Vec3 GetMainPos(int idx) const { return Markers().mainPosList.at(idx); }
    // Up to one unit to either side.
    Vec3 GetRandomMainPos(int idx) const;
    Vec3 GetOrderCarPos(int idx) const { return Markers().orderCarList.at(idx); }
    Vec3 GetMarketBtnPos() const { return Markers().marketBtnPosList.at(0); }
    Vec3 GetATMPos() const { return Markers().atmPosList.at(0); }
    Handle<SceneObject> GetBillboardGo() const { return Markers().billboardGo; }
    Vec3 GetBillboardPos() const { return Markers().billboardPos; }
    Vec3 GetBillboardSubPos() const { return Markers().billboardSubPos; }
    Handle<SceneObject> GetGoodsTruckGo() const { return Markers().goodsTruckGo; }
    Vec3 GetGoodsTruckPos() const { return Markers().goodsTruckPos; }
    Handle<SceneObject> GetShopPeopleBusGo() const { return Markers().shopPeopleBusGo; }
    Vec3 GetShopPeopleBusPos() const { return Markers().shopPeopleBusPos; }

    void OnMarketLevelUp(const ShopData& market);
};

}  // namespace GamePlay
