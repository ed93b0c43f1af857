/*
 * Owns the systems, the scene roots, the loader and the pool, and runs them from start to end.
 * Init reads the save, builds the roots and readies the pool, then initialises every system before
 * InitGame lets them fill the scene. Update drives workers and shoppers each frame. Dispose takes
 * the systems down first and the loader and scene object after them, as systems may still be using
 * both.
 */
#include "game/world/GpWorld.h"

#include "framework/core/pointer/EventUtil.h"
#include "framework/engine/CameraMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicConst.h"
#include "game/world/CameraSystem.h"
#include "game/world/Checkout.h"
#include "game/world/Counter.h"
#include "game/world/EffectSystem.h"
#include "game/world/IndoorBuffSystem.h"
#include "game/world/OrderCarSystem.h"
#include "game/world/OutdoorBuffSystem.h"
#include "game/world/PathfindSystem.h"
#include "game/world/ShopPeople.h"
#include "game/world/StreetLife.h"
#include "game/world/WorkPeople.h"

namespace GamePlay {
namespace {

// Guide steps 0 and 1 belong to the shoppers; from 2 on IsShopPeopleGuide is false.
constexpr int kShopperGuideSteps = 2;
constexpr int kOrderCarGuideStep = 7;
constexpr float kCounterRootHeight = 0.211f;

}  // namespace

// Each system receives a world that is still being built, so its constructor must not reach for
// the other systems. Such work belongs in Init, which runs once all of them exist.
GpWorld::GpWorld()
    : EnabledGuide(LogicConst::needGuide),
      entitySys(std::make_unique<EntitySystem>(*this)),
      marketSys(std::make_unique<MarketSystem>(*this)),
      counterSys(std::make_unique<CounterSystem>(*this)),
      switchMarketSys(std::make_unique<SwitchMarketSystem>(*this)),
      shopPeopleSys(std::make_unique<ShopPeopleSystem>(*this)),
      workPeopleSys(std::make_unique<WorkPeopleSystem>(*this)),
      shopSys(std::make_unique<ShopSystem>(*this)),
      checkoutSys(std::make_unique<CheckoutSystem>(*this)),
      cameraSys(std::make_unique<CameraSystem>(*this)),
      pathfindSys(std::make_unique<PathfindSystem>(*this)),
      effectSys(std::make_unique<EffectSystem>(*this)),
      passerbySys(std::make_unique<PasserbySystem>(*this)),
      orderCarSys(std::make_unique<OrderCarSystem>(*this)),
      indoorBuffSys(std::make_unique<IndoorBuffSystem>(*this)),
      outdoorBuffSys(std::make_unique<OutdoorBuffSystem>(*this)),
      goodsTruckSys(std::make_unique<GoodsTruckSystem>(*this)),
      upfitterSys(std::make_unique<UpfitterSystem>(*this)) {}

// Defined here because unique_ptr needs the full type of each system to delete it, and the
// includes above supply them.
GpWorld::~GpWorld() = default;

// The order matters, as both Init and Dispose follow it. The entity system comes first, so on the
// way out entities are disposed of while the other systems are still up. A new system must be
// added here, or neither call will reach it.
std::vector<WorldSystem*> GpWorld::Systems() const {
    return {entitySys.get(),     marketSys.get(),   counterSys.get(),  switchMarketSys.get(), shopPeopleSys.get(),
            workPeopleSys.get(), shopSys.get(),     checkoutSys.get(), cameraSys.get(),       pathfindSys.get(),
            effectSys.get(),     passerbySys.get(), orderCarSys.get(), indoorBuffSys.get(),   outdoorBuffSys.get(),
            goodsTruckSys.get(), upfitterSys.get()};
}

void GpWorld::Init() {
    InitCookData();
    ReadInfo();
    // Must come before the pool and the systems, which put their objects under these roots.
    InitRoot();
    pool.InitLoader(loader);
    pool.InitRoot(poolRoot.Get(), poolRoot.Get());
    EventUtil::Set3DRaycasterEnabled(*CameraMgr::Instance().mainCamera, true);
    // While the shoppers' guide runs, the message of its end is what sets off CreatePeople.
    Listen(GamePlayMsg::ShopPeopleEntityGuideComplete, {shopPeopleSys.get(), &ShopPeopleSystem::CreatePeople});

    for (WorldSystem* system : Systems()) system->Init();
    InitGame();
    Send(GamePlayMsg::SceneComplete);
}

void GpWorld::InitCookData() {
    for (const foodVO& dish : foodVOModel::Instance().GetList()) {
        cookDataList.push_back(std::make_shared<CookData>(CookData{.id = dish.id, .isUnlock = true}));
    }
}

// Checks the market and its model before storing anything, so a throw leaves the members
// untouched. The counter configs are made from counterDatas and match it index by index.
void GpWorld::ReadInfo() {
    const auto current = GpData::GetCurrMarket();
    const MarketModelVO* model = current ? GpData::GetMarketModelConfig(*current) : nullptr;
    if (!model) throw std::runtime_error("The save has no current market that the tables know");

    marketData = current;
    marketModelConfig = model;
    counterDatas = GpData::GetCurrMarketCounterIds();
    counterConfigs = GpData::GetCounterConfigs(counterDatas);
}

void GpWorld::InitRoot() {
    root = Object();
    marketRoot = GpUtil::CreateRoot(*root, "[Market]");
    counterRoot = GpUtil::CreateRoot(*root, "[Counter]");
    checkoutRoot = GpUtil::CreateRoot(*root, "[Checkout]");
    shopPeopleRoot = GpUtil::CreateRoot(*root, "[ShopPeople]");
    workPeopleRoot = GpUtil::CreateRoot(*root, "[WorkPeople]");
    pathRoot = GpUtil::CreateRoot(*root, "[Path]");
    poolRoot = GpUtil::CreateRoot(*root, "[Pool]");
    effectRoot = GpUtil::CreateRoot(*root, "[Effect]");
    enviromentRoot = GpUtil::CreateRoot(*root, "[Enviroment]");
    otherRoot = GpUtil::CreateRoot(*root, "[Other]");
    tempRoot = GpUtil::CreateRoot(*root, "[Temp]");
    // Lifts all counters at once; what is placed under this root in local terms starts 0.211 above
    // the floor of the others.
    counterRoot->SetLocalPosition({0, kCounterRootHeight, 0});
}

// The entities come first, so the market, counters and checkouts stand before paths are laid and
// shoppers arrive.
void GpWorld::InitGame() {
    entitySys->InitSceneEntity();
    pathfindSys->InitPath();
    cameraSys->InitEnvironment();
    shopPeopleSys->InitShopPeople();
    orderCarSys->InitCar();
    indoorBuffSys->InitBuff();
    outdoorBuffSys->InitBuff();
    passerbySys->InitPasserby();
}

// The size is read again on each pass, so an entity added during a step is still updated this
// frame. If one leaves, the rest move up: with A, B and C, when A leaves at index 0, index 1 is
// now C, and B waits for the next frame.
void GpWorld::Update() {
    // By index, since a step may change the lists.
    for (size_t i = 0; i < workPeoples.size(); ++i) workPeoples[i]->Update();
    for (size_t i = 0; i < shopPeoples.size(); ++i) shopPeoples[i]->Update();
}

// Listening stops first, so messages sent by the closing systems do not start new work. The scene
// object goes last and takes the roots with it.
void GpWorld::Dispose() {
    StopListening();
    for (WorldSystem* system : Systems()) system->Dispose();
    loader.Dispose();
    Object().Destroy();
}

bool GpWorld::IsShopPeopleGuide() const {
    return EnabledGuide && PreferencesMgr::Instance().GuideIndex() < kShopperGuideSteps;
}

bool GpWorld::IsOrderCarGuide() const {
    return EnabledGuide && PreferencesMgr::Instance().GuideIndex() == kOrderCarGuideStep;
}

SceneObject& GpWorld::Instantiate(const std::string& path) {
    return GpUtil::Require(loader.SyncLoadSceneObject(path), path);
}

// The counterpart of Instantiate for pooled objects. What it gives must go back to the pool under
// the same path.
SceneObject& GpWorld::TakeFromPool(const std::string& path) {
    return GpUtil::Require(pool.Get(path), path);
}

}  // namespace GamePlay
