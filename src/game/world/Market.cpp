/*
 * Loads the market's model and turns the markers under its Editor node into the positions and
 * objects that the rest of the world uses. MarketEntity swaps the model when its id changes and
 * has MarketComponent read it again, and MarketSystem hands out the results by way of the current
 * entity. The reading goes from indoors to colliders to streets, an order that the sorting of the
 * colliders depends on. Read runs again on the same component for each new model, so its lists are
 * replaced or cleared and not added to.
 */
#include "game/world/Market.h"

#include "framework/core/LogUtil.h"
#include "framework/engine/SceneBehaviours.h"
#include "framework/utils/StringExtend.h"
#include "game/economy/LogicHelp.h"
#include "game/world/EntitySystem.h"
#include "runtime/base/Random.h"
#include "runtime/nav/Waypoints.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Renderers.h"

namespace GamePlay {
namespace {

constexpr float kSamePointDistance = 0.00001f;

// Looks up the markers of one model and names that model in its complaints. It holds a reference
// and a view, so the model and the id have to outlive it.
class MarkerReader {
public:
    MarkerReader(SceneObject& model, std::string_view modelId) : model_(model), modelId_(modelId) {}

    // Null, with the complaint logged, when the model lacks it.
    SceneObject* Find(const std::string& name, std::string_view complaint) const {
        SceneObject* marker = model_.Find("Editor/" + name);
        if (!marker) LogUtil::LogErrorFormat("[MarketEntity]市场地编错误 {1}: {0} {2}", modelId_, name, complaint);
        return marker;
    }

    // Only the marker itself is switched off. Its children keep their own active flag and their
    // positions, which the point lists are read from afterwards.
    SceneObject* Hide(const std::string& name, std::string_view complaint) const {
        SceneObject* marker = Find(name, complaint);
        if (marker) marker->SetActive(false);
        return marker;
    }

    // A part that a marker must have.
    SceneObject& Require(SceneObject* part, std::string_view what) const {
        return GpUtil::Require(part, Format("{0} in {1}", what, modelId_));
    }

private:
    SceneObject& model_;
    std::string_view modelId_;
};

// A missing marker has no children, and so no points.
std::vector<SceneObject*> ChildrenOf(const SceneObject* marker) {
    return marker ? marker->Children() : std::vector<SceneObject*>();
}

PointList AllPoints(const SceneObject* marker) {
    PointList points;
    for (const SceneObject* child : ChildrenOf(marker)) points.push_back(child->Position());
    return points;
}

PointList ActivePoints(const SceneObject* marker) {
    PointList points;
    for (const SceneObject* child : ChildrenOf(marker)) {
        // The flag of the child itself, because its marker has been hidden by now and nothing
        // under it is active in the scene.
        if (child->IsActiveSelf()) points.push_back(child->Position());
    }
    return points;
}

PointList FloorPoints(const SceneObject* marker) {
    PointList points = AllPoints(marker);
    std::ranges::transform(points, points.begin(), GpUtil::OnFloor);
    return points;
}

// Without the points that repeat the one before. The world builds its own path from them.
PointList Waypoints(const SceneObject* marker) {
    if (auto* designersPath = marker ? marker->GetComponent<WaypointPath>() : nullptr) designersPath->Destroy();
    PointList points = AllPoints(marker);
    const auto isSame = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < kSamePointDistance; };
    // Only neighbours are compared: A, A, B, A becomes A, B, A, so a path that ends where it began
    // keeps its last point.
    points.erase(std::unique(points.begin(), points.end(), isSame), points.end());
    return points;
}

void SortColliders(SceneObject& model) {
    for (const BoxCollider* collider : model.GetComponentsInChildren<BoxCollider>()) {
        SceneObject& object = collider->Object();
        // Objects with CubeGizmos are switched off. The ground is passed over, which works because
        // ReadIndoors has put it on its layer by now; otherwise it would become an obstacle.
        if (object.GetComponent<CubeGizmos>()) {
            object.SetActive(false);
        } else if (object.Layer() != GpDef::GroundLayerMask) {
            object.SetLayerRecursively(GpDef::ObstaclesLayerMask);
        }
    }
}

void ReadIndoors(MarketComponent& com, const MarkerReader& markers) {
    com.mainPosList = ActivePoints(markers.Hide("Main", "没有入口"));
    com.counterPosDict.clear();
    for (const SceneObject* counter : ChildrenOf(markers.Hide("Counter", "没有货柜"))) {
        if (!counter->IsActiveSelf()) continue;
        // A child named 12 gives the place of store 12. If two share a number, the first one
        // stays.
        com.counterPosDict.emplace(StringExtend::ToInt(counter->Name()), counter->Position());
    }
    com.checkoutPosList = ActivePoints(markers.Hide("Checkout", "没有收银台"));

    // Found but not hidden: the ground stays active for its collider, and only its renderer is
    // turned off.
    if (SceneObject* ground = markers.Find("Ground", "没有地面")) {
        com.groundTf = ground;
        com.groundPos = ground->Position();
        com.groundScale = ground->WorldScale();
        if (auto* renderer = ground->GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
        ground->SetLayerRecursively(GpDef::GroundLayerMask);
        ground->GetOrAddComponent<BoxCollider>();
    }
    com.marketBtnPosList = ActivePoints(markers.Hide("MarketBtn", "没有超市按钮"));
    if (SceneObject* border = markers.Hide("BorderPoints", "没有视野矩形组")) com.borderPointsGo = border;
}

void ReadStreets(MarketComponent& com, const MarkerReader& markers) {
    com.atmPosList = AllPoints(markers.Hide("ATM", "没有ATM"));
    com.orderCarList = AllPoints(markers.Hide("OrderCar", "没有订单车位置"));

    com.peoplePathPoints.clear();
    com.carPathPoints.clear();
    for (const SceneObject* path : ChildrenOf(markers.Hide("PathPoint", "没有直行路点"))) {
        // The start of the name picks the list, and a path with any other name is skipped.
        if (path->Name().starts_with("People")) com.peoplePathPoints.push_back(FloorPoints(path));
        if (path->Name().starts_with("Car")) com.carPathPoints.push_back(FloorPoints(path));
    }
    com.shopWayPoints.clear();
    for (const SceneObject* path : ChildrenOf(markers.Hide("ShopWayPoint", "没有购物路点"))) {
        if (path->Name().starts_with("Path")) com.shopWayPoints.push_back(Waypoints(path));
    }
}

void ReadStreetObjects(MarketComponent& com, const MarkerReader& markers) {
    if (const SceneObject* marker = markers.Hide("Billboard", "没有广告牌")) {
        com.billboardGo = markers.Require(marker->Child(0), "a billboard");
        com.billboardPos = com.billboardGo->Position();
        SceneObject& tapArea = markers.Require(com.billboardGo->Find(GpDef::DefaultName), "the billboard's tap area");
        tapArea.SetActive(false);
        com.billboardSubPos = tapArea.Position();
    }

    // Cleared before the marker is looked for, so a model without a truck has no route left from
    // the last one.
    com.goodsTruckWayPoint.clear();
    if (const SceneObject* marker = markers.Hide("GoodsTruck", "货物卡车")) {
        com.goodsTruckGo = markers.Require(marker->Find("Truck"), "a truck");
        com.goodsTruckPos = com.goodsTruckGo->Position();
        com.goodsTruckWayPoint = Waypoints(markers.Hide("GoodsTruck/PathPoint", "货物卡车路点"));
    }

    com.shopPeopleBusWayPoint.clear();
    if (const SceneObject* marker = markers.Hide("ShopPeopleBus", "顾客巴士")) {
        com.shopPeopleBusGo = markers.Require(marker->Find("Bus"), "a bus");
        com.shopPeopleBusPos = com.shopPeopleBusGo->Position();
        com.shopPeopleBusWayPoint = Waypoints(markers.Hide("ShopPeopleBus/PathPoint", "顾客巴士路点"));
    }

    if (const SceneObject* marker = markers.Hide("Upfitter", "装修路径")) {
        com.upfitterShowPos = markers.Require(marker->Child(0), "the decorators' start").Position();
    }
}

}  // namespace

void MarketComponent::Read(SceneObject& model, std::string_view modelId) {
    const MarkerReader markers(model, modelId);
    ReadIndoors(*this, markers);
    // While the street's markers are still active, so that the billboard, the truck and the bus take part.
    SortColliders(model);
    ReadStreets(*this, markers);
    ReadStreetObjects(*this, markers);
}

void MarketEntity::LevelUp(std::shared_ptr<ShopData> market) {
    marketData = std::move(market);
    marketUpConfig = GpData::GetMarketUpConfig(*marketData);
    // The data and config above change at every level, the model only when its id does. An empty
    // go means the first load.
    if (go && modelId == world.marketModelConfig->market) return;

    modelId = world.marketModelConfig->market;
    LoadView();
    HandleMakeData();
}

void MarketEntity::LoadView() {
    SceneObject& model = world.Instantiate("Prefab/Model_Market/" + modelId);
    if (go) go->Destroy();
    go = model;
    GpUtil::OptimizeMeshRenderer(model);
    // Drops the template's height, so (3, 0.5, -2) becomes (3, 0, -2).
    model.SetLocalPosition(model.LocalPosition() * Vec3(1, 0, 1));
    model.SetParent(world.marketRoot.Get(), false);
}

void MarketEntity::HandleMakeData() {
    com.Read(*go, modelId);
    // A model without BorderPoints leaves the previous handle in place, so the object has to
    // belong to the new model before it is announced.
    if (!com.borderPointsGo || !com.borderPointsGo->IsWithin(*go)) return;

    // A frame later, since the first market is read before the camera listens.
    LogicHelp::DelayCall(Clock::UnscaledDeltaTime(),
                         {this, [this] { Send(GamePlayMsg::NewEdge, com.borderPointsGo); }});
}

void MarketEntity::Dispose() {
    if (go) go->Destroy();
    WorldPart::Dispose();
}

// Read through the entity at each call, so the points follow a change of model. The market has to
// exist by then.
const MarketComponent& MarketSystem::Markers() const {
    return world.market->com;
}

Vec3 MarketSystem::GetRandomMainPos(int idx) const {
    return GetMainPos(idx) + Vec3(Random::InsideUnitSphere().x, 0, 0);
}

void MarketSystem::OnMarketLevelUp(const ShopData& market) {
    if (market.id != world.marketData->id) return;
    // MarketEntity::LevelUp takes the model from world.marketModelConfig, so the world's info is
    // read before the entities are updated.
    world.ReadInfo();
    world.entitySys->MarketLevelUp();
    world.entitySys->MarketLvUpdateToCounterEntityUpdate();
}

}  // namespace GamePlay
