/*
 * Builds the stores' counters and keeps their spots, HUD and experience in step with the store
 * data. CounterSystem turns unlocks, level-ups and new waiters into calls on the entities, which
 * it finds by store id. Init records what the counter is and hands over to LevelUp, which picks a
 * model by store and waiter count, places it, and then derives the spots for workers, served
 * shoppers and the queue from it. Experience gathers through AddExp until the bar is full, and a
 * tap then raises the level.
 */
#include "game/world/Counter.h"

#include "framework/core/LogUtil.h"
#include "framework/engine/ResMgr.h"
#include "framework/utils/MathUtil.h"
#include "game/economy/buffs/BuffModel.h"
#include "game/world/EffectSystem.h"
#include "game/world/ShopPeople.h"
#include "game/world/WorkPeople.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Renderers.h"

namespace GamePlay {
namespace {

constexpr char kHudPath[] = "Prefab/GamePlay/CounterUI";
constexpr float kFrontGap = 0.2f;  // Between the counter and whoever stands at it.

// Indexes past the end share the last point: with 2 points, index 3 gives the second. The list
// must not be empty, or at() throws.
Vec3 AtOrLast(const PointList& points, int index) {
    return points.at(std::min<size_t>(index, points.size() - 1));
}

}  // namespace

CounterUIBehaviour& CounterUIBehaviour::Create(const SceneObject& tf, int lv, bool isFullLv, int currExp,
                                               int totalExp) {
    SceneObject& object = GpUtil::Require(ResMgr::Instance().SyncLoadSceneObject(kHudPath), kHudPath);
    auto& hud = object.GetOrAddComponent<CounterUIBehaviour>();
    hud.txt->fontSize = 2;
    hud.SetPos(tf);
    hud.SetLv(lv, isFullLv);
    // Has to come after SetLv, which empties the bar.
    hud.SetExp(currExp, totalExp, isFullLv);
    return hud;
}

void CounterUIBehaviour::OnCreate() {
    image_jindu = Object().FindDescendant("image_jindu");
    btn_upLv = Object().FindDescendant("btn_upLv");
    if (const SceneObject* label = Object().FindDescendant("txt")) txt = label->GetComponent<TextRenderer>();
}

void CounterUIBehaviour::SetPos(const SceneObject& tf) {
    Object().SetPosition(tf.Position() + Vec3(0, 3.11f, 1));
    Object().SetEulerAngles({30, -45, 0});
    Object().SetLocalScale(Vec3(2.2f));
}

void CounterUIBehaviour::SetLv(int lv, bool isFullLv) {
    txt->text = std::to_string(lv);
    // The total is 1 and not 0 because 0 of 0 would count as full in SetExp and show the button.
    SetExp(0, 1, isFullLv);
}

void CounterUIBehaviour::SetExp(int currExp, int totalExp, bool isFullLv) {
    // 30 of 120 scales the bar to 0.25. Surplus experience stops at a full bar, and a total of 0
    // gives an empty one instead of a division by zero.
    const float share = totalExp > 0 ? std::min(static_cast<float>(currExp) / totalExp, 1.f) : 0;
    image_jindu->SetLocalScale({share, 1, 1});
    btn_upLv->SetActive(!isFullLv && currExp >= totalExp);
}

void CounterShop::SetAlreadyBuyManifest(ShopPeopleEntity& e, const CookManifest& buyManifest) const {
    e.checkoutCookManifest = buyManifest;
}

void CounterEntity::Init(int index, std::shared_ptr<StoreData> store, const storeVO* config) {
    if (!config) throw std::runtime_error(Format("The store table has no row {0}", store->id));
    idx = index;
    counterId = store->id;
    type = static_cast<CounterType>(config->type);
    // The pointer is given away last, since the lines above still read the store through it.
    LevelUp(std::move(store));
}

void CounterEntity::LevelUp(std::shared_ptr<StoreData> store) {
    data = std::move(store);
    counterConfig = GpData::GetCounterConfig(*data);
    currWorkPeopleCount = data->GetWaiterCount();
    const std::string wanted = Format("{0}_{1}", GetModelId(), currWorkPeopleCount);
    // exchange stores the new name and returns the old one for the comparison. A level that brings
    // no new waiter keeps the name, and with it the model and the HUD.
    const bool isNewModel = std::exchange(modelId, wanted) != wanted;

    if (isNewModel) LoadView();
    // The position comes before the spots, which are read from the placed model's children and
    // collider in world space. The message goes last, so that listeners find the spots ready.
    SetPos();
    HandleMakeData();
    CreateShopCookPos();
    CreateQueueUpPos();
    if (isNewModel) Send(GamePlayMsg::CounterCreateModel, Handle<CounterEntity>(this));
}

std::string CounterEntity::GetModelId() const {
    const std::string prefix = std::to_string(counterId);
    for (const std::string& model : world.marketModelConfig->counters) {
        if (model.starts_with(prefix)) return model;
    }
    return {};
}

void CounterEntity::LoadView() {
    SceneObject& body = LoadModel("Model_Counter", *world.counterRoot);
    body.SetName(modelId);
    body.SetTag(GpDef::StoreTag);
    // The HUD is an object of its own and does not go with the old model, so it is removed here
    // and made anew.
    if (counterUIBehaviour) counterUIBehaviour->Object().Destroy();
    counterUIBehaviour = CounterUIBehaviour::Create(*go, data->lv, data->IsMaxLevel(), data->exp, data->FullExp());
}

void CounterEntity::SetPos() {
    const auto& markers = world.marketSys->Markers().counterPosDict;
    const auto marker = markers.find(counterId);
    if (marker == markers.end()) throw std::runtime_error(Format("The market has no place for store {0}", counterId));

    pos = queueFocus = marker->second;
    go->SetPosition(pos);
    counterUIBehaviour->SetPos(*go);
    // Plays on every pass through LevelUp, the first build included, whether or not the model
    // changed.
    world.effectSys->PlayCounterLevelUp(pos);
}

void CounterEntity::HandleMakeData() {
    const CounterPeopleVO* row = CounterPeopleVOModel::Instance().Require(currWorkPeopleCount);
    // Without a table row for this number of waiters, one place per waiter is expected.
    const int maxWorkPosCount = row ? row->peopleCount : currWorkPeopleCount;
    workPosList.clear();

    if (SceneObject* places = go->Find("WorkPos")) {
        if (places->ChildCount() != maxWorkPosCount) {
            // A mismatch is only logged; the loop at the end makes up for missing places.
            LogUtil::LogErrorFormat("[CounterEntity]货柜地编错误 WorkPos: {0} 模型只有{1}个位置 不符合配置的{2}个位置",
                                    modelId, places->ChildCount(), maxWorkPosCount);
        }
        places->SetActive(false);
        for (const SceneObject* place : places->Children()) {
            // Asks for the place's own flag, as the parent has just been switched off. Places
            // switched off in the model are left out.
            if (place->IsActiveSelf()) workPosList.push_back(place->Position());
        }
    } else {
        LogUtil::LogErrorFormat("[CounterEntity]货柜地编错误 WorkPos: {0} 没有NPC工作区位置", modelId);
    }
    // Fills up with copies, so that each expected worker has a place: if 3 are expected and 1 is
    // found, all three share it. With none found they stand at the counter's own position.
    while (std::ssize(workPosList) < maxWorkPosCount) {
        workPosList.push_back(workPosList.empty() ? pos : workPosList.back());
    }
}

void CounterEntity::CreateShopCookPos() {
    // The front of a counter is its side of least z, so shoppers stand at smaller z than the
    // collider, each level in x with the worker who serves them.
    const float z = boxCollider->WorldBounds().min.z - GpDef::PeopleRadius - kFrontGap;
    shopCookPosList.clear();
    for (int i = 0; i < currWorkPeopleCount; ++i) shopCookPosList.push_back({GetWorkerPos(i).x, GpDef::SceneHeight, z});
}

void CounterEntity::CreateQueueUpPos() {
    // The columns are centred on the counter, but never start left of it. One row stays free for those being served.
    const Bounds bounds = boxCollider->WorldBounds();
    // Say the gap is 1, the radius 0.3 and the counter spans x from 0 to 5: spare is 2 and the
    // columns stand at 1.3, 2.3 and 3.3. A counter 2 wide has a spare of -1, and the columns start
    // at its left edge, 0.
    const float spare = bounds.max.x - bounds.min.x - kPlaceGap * kQueueColumns;
    const float left = bounds.min.x + std::max(0.f, spare / 2 + GpDef::PeopleRadius);
    const float front = bounds.min.z - kFrontGap - 2 * kPlaceGap;

    queueUpPosList.clear();
    for (int row = 0; row < kQueueRows; ++row) {
        for (int column = 0; column < kQueueColumns; ++column) {
            // Filled row by row from the counter outwards, so a lower index is never in a row
            // further back. Index 7 is the second column of the third row.
            queueUpPosList.push_back({left + kPlaceGap * column, GpDef::SceneHeight, front - kPlaceGap * row});
        }
    }
}

Vec3 CounterEntity::GetWorkerPos(int workIdx) const {
    return AtOrLast(workPosList, workIdx);
}

Vec3 CounterEntity::GetServingPos(int workIdx) const {
    return AtOrLast(shopCookPosList, workIdx);
}

void CounterEntity::UpdateWorkPeopleCount() {
    currWorkPeopleCount = data->GetWaiterCount();
    // The model and its work places stay as they are, so added workers may share the last place.
    // The waiter count is part of the model's name, so the next LevelUp loads the model for the
    // new number.
    CreateShopCookPos();
}

void CounterEntity::AddExp(int amount) {
    // Servings sold while the bar is full earn nothing until a tap raises the level.
    if (data->IsFullExp() || data->IsMaxLevel()) return;
    data->AddExp(amount);
    if (counterUIBehaviour) counterUIBehaviour->SetExp(data->exp, data->FullExp(), data->IsMaxLevel());
}

void CounterEntity::OnClick() {
    if (data->IsFullExp() && !data->IsMaxLevel()) {
        data->AddLevel();
        if (counterUIBehaviour) counterUIBehaviour->SetLv(data->lv, data->IsMaxLevel());
    }
    // Independent of the level-up above: one tap can do both.
    if (hasBuff) Send(UICtrlMsg::BuffConfirmUI_Open, BuffModel::GetModel()->quickBuyData);
}

void CounterEntity::Dispose() {
    if (counterUIBehaviour) counterUIBehaviour->Object().Destroy();
    Station::Dispose();
}

void CounterSystem::OnUnLock(const std::shared_ptr<StoreData>& data) {
    if (!FindById(world.counterDatas, data->id)) {
        world.counterDatas.push_back(data);
        // Both lists grow together, because the loop below reads them with one index.
        world.counterConfigs.push_back(GpData::GetCounterConfig(*data));
    }
    // When a second market level is bought during the show for the first, only the later store is announced.
    for (int i = 0; i < std::ssize(world.counterDatas); ++i) {
        if (GetCounterById(world.counterDatas[i]->id)) continue;
        world.entitySys->NewCounterEntity(i, world.counterDatas[i], world.counterConfigs[i]);
    }
}

void CounterSystem::OnLevelUp(const std::shared_ptr<StoreData>& data) {
    if (CounterEntity* counter = GetCounterById(data->id)) world.entitySys->CounterLevelUp(*counter, data);
}

void CounterSystem::OnWorkPeopleCountUp(int id) {
    CounterEntity* counter = GetCounterById(id);
    if (!counter) return;
    // The count and the serving spots are brought up to date before the new workers are created.
    counter->UpdateWorkPeopleCount();
    world.workPeopleSys->CreateCounterWorkPeople(*counter);
}

CounterEntity* CounterSystem::GetCounterById(int id) const {
    // The projection reaches through the list's smart pointers, as std::invoke dereferences them
    // for a member pointer.
    const auto counter = std::ranges::find(world.counters, id, &CounterEntity::counterId);
    return counter == world.counters.end() ? nullptr : counter->get();
}

CounterEntity* CounterSystem::GetCounterByType(CounterType type) const {
    const auto counter = std::ranges::find(world.counters, type, &CounterEntity::type);
    return counter == world.counters.end() ? nullptr : counter->get();
}

int CounterSystem::GetRandomCounterId() const {
    // Needs at least one counter, since the pick is dereferenced at once.
    return MathUtil::RandomList(world.counters)->counterId;
}

Vec3 CounterSystem::GetCounterRandomPos() const {
    const Vec3 counter = MathUtil::RandomList(world.counters)->pos;
    const float x = Random::InsideUnitSphere().x;
    // Each offset lies within 1 of its centre, so a counter at z 10 gives a z from 6 to 8, on the
    // side where the queue stands.
    return counter + Vec3(x, 0, Random::InsideUnitSphere().z - 3);
}

void CounterSystem::SetBuff(bool hasBuff) {
    for (const auto& counter : world.counters) counter->hasBuff = hasBuff;
}

}  // namespace GamePlay
