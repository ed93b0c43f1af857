#include "game/world/Checkout.h"

#include "game/economy/LogicHelp.h"
#include "game/economy/buffs/BuffModel.h"
#include "game/world/EntitySystem.h"
#include "runtime/render/Physics.h"

namespace GamePlay {
namespace {

constexpr float kSideGap = 0.15f;     // Between the desk and the line beside it.
constexpr float kPayOffset = -0.25f;  // From the cashier to the shopper who pays, along the line.

}  // namespace

void CheckoutEntity::Init(int index, std::shared_ptr<CheckOutData> record) {
    idx = index;
    data = std::move(record);
    modelId = world.marketModelConfig->checkout;

    LoadModel("Model_Checkout", *world.checkoutRoot).SetName("checkout");
    go->SetName(Format("{0}_{1}", modelId, idx));
    boxCollider->center.x = -0.01f;
    UpdatePos();
    Send(GamePlayMsg::CheckoutCreateModel, Handle<CheckoutEntity>(this));
}

void CheckoutEntity::UpdatePos() {
    const PointList& markers = world.marketSys->Markers().checkoutPosList;
    if (idx >= std::ssize(markers)) throw std::runtime_error(Format("The market has no place for checkout {0}", idx));

    pos = markers[idx];
    go->SetPosition(pos);
    HandleMakeData();
    CreateQueueUpPos();
}

void CheckoutEntity::HandleMakeData() {
    const SceneObject* places = go->Find("WorkPos");
    // Whoever catches this logs it.
    if (!places || !places->Child(0)) throw std::runtime_error("[CheckoutEntity]收银台地编错误: 没有WorkPos节点");
    workPos = places->Child(0)->Position();
}

void CheckoutEntity::CreateQueueUpPos() {
    const float x = boxCollider->WorldBounds().max.x + GpDef::PeopleRadius + kSideGap;
    checkoutPos = queueFocus = {x, GpDef::SceneHeight, workPos.z + kPayOffset};
    queueUpPosList.clear();
    for (int i = 1; i <= kQueuePlaces; ++i) queueUpPosList.push_back(checkoutPos + kForward * (kPlaceGap * i));
}

void CheckoutEntity::OnClick() {
    if (hasBuff) {
        Send(UICtrlMsg::BuffConfirmUI_Open, BuffModel::GetModel()->quickBalanceData);
    } else if (LogicHelp::IsFunctionOpen(E_Function::CheckOut)) {
        Send(UICtrlMsg::CheckOutUI_Open);
    } else {
        LogicHelp::ShowSimpleTips(LogicConst::NotOpenStr);
    }
}

void CheckoutSystem::OnUnLock(const std::shared_ptr<CheckOutData>& data) {
    // A desk's index is its record's, so the desks are built in the order of the records.
    const RecordList<CheckOutData>& records = world.checkoutDatas();
    const auto hired = std::ranges::find(records, data);
    if (hired == records.end()) return;
    // One that is hired while the market is still being enlarged gets its desk with the new floor.
    const auto places = std::ssize(world.marketSys->Markers().checkoutPosList);
    for (int i = std::ssize(world.checkouts); i <= hired - records.begin() && i < places; ++i) {
        world.entitySys->NewCheckoutEntity(i, records[i]);
    }
}

int CheckoutSystem::GetPeopleCountLeastIdx() const {
    const auto least = std::ranges::min_element(world.checkouts, {}, &CheckoutEntity::queueUpCurCount);
    return static_cast<int>(least - world.checkouts.begin());
}

double CheckoutSystem::CheckoutManifest(const CookManifest& cookManifest) const {
    return world.checkoutDatas().at(0)->GetBalanceMoney(cookManifest);
}

void CheckoutSystem::SetBuff(bool hasBuff) {
    for (const auto& checkout : world.checkouts) checkout->hasBuff = hasBuff;
}

}  // namespace GamePlay
