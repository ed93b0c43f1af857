/*
 * Keeps the offers inside the market in step with the messages it receives. A new market model
 * leads to a new build button and, if its offer is up, a new cash machine, because both are placed
 * from that model's markers. The last state of each of the two buff offers is kept in a flag, so
 * that a change of counters, checkouts or market can repeat the marking without a new offer
 * message. Taps send the messages that open the matching windows.
 */
#include "game/world/IndoorBuffSystem.h"

#include "game/economy/buffs/BuffModel.h"
#include "game/world/Checkout.h"
#include "game/world/Counter.h"
#include "game/world/EffectSystem.h"
#include "runtime/render/Physics.h"

namespace GamePlay {
namespace {

constexpr char kTower[] = "Prefab/Model_Other/Anim_KhalifaTower";
constexpr char kBuildButton[] = "Prefab/Model_Other/Btn_Build";

void PlayState(const SceneObject& model, std::string_view state) {
    if (auto* animator = model.GetComponentInChildren<Animator>()) animator->Play(state);
}

}  // namespace

void IndoorBuffSystem::Init() {
    Listen(GamePlayMsg::SceneMarketChange, {this, &IndoorBuffSystem::OnSceneMarketChange});
    // What is built while an offer is up takes part in it.
    Listen(GamePlayMsg::SceneCounterChange, {this, [this] { UpdateCounterBuff(hasQuickBuyBuff); }});
    Listen(GamePlayMsg::SceneCheckoutChange, {this, [this] { UpdateCheckoutBuff(hasQuickBalance); }});

    Listen(UICtrlMsg::CoinTipStateChange, {this, &IndoorBuffSystem::CreateATMDown});
    Listen(UICtrlMsg::BuffTipDataChange, {this, &IndoorBuffSystem::OnBuffTipDataChange});
    Listen(UICtrlMsg::CanLevelUpShop, {this, [this](const Payload& can) { SetMarketBtnActive(can.Get<bool>()); }});
    Listen(UICtrlMsg::CoinBuffSucceed, {this, &IndoorBuffSystem::OnATMUp});
    Listen(UICtrlMsg::CoinBuffNoThanks, {this, &IndoorBuffSystem::OnATMUp});
}

void IndoorBuffSystem::InitBuff() {
    CreateATMDown();
    CreateMarketBtn();
}

void IndoorBuffSystem::OnSceneMarketChange() {
    InitBuff();
    UpdateCounterBuff(hasQuickBuyBuff);
    UpdateCheckoutBuff(hasQuickBalance);
}

void IndoorBuffSystem::CreateATMDown() {
    // Without the offer, a machine that is already there stays as it is.
    if (!BuffModel::GetModel()->IsGoldTip()) return;

    if (atm_Go) atm_Go->Destroy();
    atm_Go = world.Instantiate(kTower);
    atm_Go->SetParent(world.enviromentRoot.Get(), false);
    // A marker at (10, 0, 5) puts the machine at (5.1, 0.94, 7.84).
    atm_Go->SetPosition(world.marketSys->GetATMPos() + Vec3(-4.9f, 0.94f, 2.84f));

    SceneObject& machine = GpUtil::Require(atm_Go->Child(0), kTower);
    GpUtil::OnTap(machine, &OnClickATM);
    machine.AddComponent<BuffStateInformBehaviour>().Init(world, LogicHelp::E_WorldPos::ATM);
    PlayState(*atm_Go, "Down");
}

void IndoorBuffSystem::OnATMUp() {
    // The machine stays in the scene after this state is played, and the next one to be lowered
    // replaces it.
    if (atm_Go) PlayState(*atm_Go, "Up");
}

void IndoorBuffSystem::OnClickATM() {
    const auto buffs = BuffModel::GetModel();
    // Asked again at the tap, since the machine can outlast its offer.
    if (buffs->IsGoldTip()) Send(UICtrlMsg::BuffConfirmUI_Open, buffs->coinData);
}

void IndoorBuffSystem::CreateMarketBtn() {
    if (marketBtn_Go) marketBtn_Go->Destroy();  // Its bobbing ends with it.
    marketBtn_Go = world.Instantiate(kBuildButton);
    if (auto* animator = marketBtn_Go->GetComponent<Animator>()) animator->SetEnabled(false);
    markeBtn_renderer = marketBtn_Go->GetComponentInChildren<MeshRenderer>();
    marketBtn_Go->SetParent(world.enviromentRoot.Get(), false);
    marketBtn_Go->SetPosition(world.marketSys->GetMarketBtnPos());
    // The state at creation; CanLevelUpShop messages change it later.
    SetMarketBtnActive(LogicConst::canUnlockShop);

    auto& tapArea = markeBtn_renderer->Object().GetOrAddComponent<BoxCollider>();
    tapArea.center.z -= 0.01f;
    // A box of 2 by 1 by 0.5 becomes 2 by 2.5 by 1.
    tapArea.size *= Vec3(1, 2.5f, 2);
    GpUtil::OnTap(tapArea.Object(), &OnClickMarketBtn);

    // Starts from the position set above, sinks one unit and comes back, at the same pace whatever
    // the game's speed.
    Tween::Move(*marketBtn_Go, marketBtn_Go->Position() - kUp, 2).SetLoops(Tween::kForever, LoopType::Yoyo).Unscaled();
}

void IndoorBuffSystem::SetMarketBtnActive(bool active) {
    if (markeBtn_renderer) markeBtn_renderer->SetEnabled(active);
}

void IndoorBuffSystem::OnClickMarketBtn() {
    if (!LogicHelp::IsFunctionOpen(E_Function::ShopEntrance)) return LogicHelp::ShowSimpleTips(LogicConst::NotOpenStr);
    Send(UICtrlMsg::ManagementUI_Open);
}

void IndoorBuffSystem::OnBuffTipDataChange(const Payload& param) {
    const auto offer = param.Get<BuffTipPtr>();
    if (offer->type == E_BuffTipType::QuickBuy) UpdateCounterBuff(offer->isShow);
    if (offer->type == E_BuffTipType::QuickBalance) UpdateCheckoutBuff(offer->isShow);
}

void IndoorBuffSystem::UpdateCounterBuff(bool isShow) {
    hasQuickBuyBuff = isShow;
    world.counterSys->SetBuff(isShow);
    Mark(world.counters, isShow, buyBuffList);
}

void IndoorBuffSystem::UpdateCheckoutBuff(bool isShow) {
    hasQuickBalance = isShow;
    world.checkoutSys->SetBuff(isShow);
    Mark(world.checkouts, isShow, balanceBuffList);
}

template <class Stations>
void IndoorBuffSystem::Mark(const Stations& stations, bool isShow, Marks& marks) {
    // The old marks are released first, even when new ones follow, so a repeated call with true
    // does not double them. The list is emptied before the releases begin.
    for (const auto& mark : std::exchange(marks, {})) world.effectSys->ReleaseBuffTipsHud(mark);
    if (!isShow) return;
    for (const auto& station : stations) marks.push_back(world.effectSys->PlayBuffTipsHud(station->pos));
}

}  // namespace GamePlay
