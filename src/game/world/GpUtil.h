// The world's constants, its helpers for models and taps, and its readings of the save.
#pragma once

#include "game/data/SavedRecords.h"
#include "game/data/Tables.h"
#include "game/world/WorldPart.h"
#include "runtime/base/Format.h"
#include "runtime/scene/Layers.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {
class ClickListener;
}

namespace Runtime {
struct PointerEvent;
}

namespace GamePlay {

namespace GpDef {

inline constexpr char StoreTag[] = "store";
inline constexpr char DefaultLayer[] = "Default";
inline constexpr char GroundLayer[] = "Ground";
inline constexpr char ObstaclesLayer[] = "Obstacles";
inline constexpr char LightLayer[] = "Light";

// Layer numbers, despite their names.
inline constexpr int DefaultLayerMask = Layers::Find(DefaultLayer);
inline constexpr int GroundLayerMask = Layers::Find(GroundLayer);
inline constexpr int ObstaclesLayerMask = Layers::Find(ObstaclesLayer);
inline constexpr int LightLayerMask = Layers::Find(LightLayer);

inline constexpr float SceneHeight = 0.0015f;  // Of paths and walkers above the floor.
inline constexpr float PeopleRadius = 0.35f;
inline constexpr char DefaultName[] = "0";

}  // namespace GpDef

namespace GpUtil {

SceneObject& CreateRoot(SceneObject& parent, std::string name);
// No probes and no shadows, for every renderer at or below the object.
void OptimizeMeshRenderer(SceneObject& object);
// For the result of a load. The loader has named the missing template; this ends what was being built on it.
SceneObject& Require(SceneObject* instance, std::string_view path);

inline Vec3 OnFloor(Vec3 point) {
    return {point.x, GpDef::SceneHeight, point.z};
}

// False for a release that ends a drag, lies on the interface, or has left the object that was pressed.
bool IsWorldTap(const PointerEvent& release);
// Makes `action` what such a tap on the object does, and gives the object a box collider if it has none.
// With no action, taps on it do nothing.
ClickListener& OnTap(SceneObject& object, Action action);

}  // namespace GpUtil

// A lookup that misses gives null.
namespace GpData {

std::shared_ptr<ShopData> GetCurrMarket();
// The saved stores of the current market.
RecordList<StoreData> GetCurrMarketCounterIds();
const storeVO* GetCounterConfig(const StoreData& store);
std::vector<const storeVO*> GetCounterConfigs(const RecordList<StoreData>& stores);
const shopUpVO* GetMarketUpConfig(const ShopData& market);
const MarketModelVO* GetMarketModelConfig(const ShopData& market);
// The save's own list.
RecordList<CheckOutData>& GetCheckOutDatas();

}  // namespace GpData
}  // namespace GamePlay
