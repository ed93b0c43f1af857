/*
 * Gives developers cheats that write straight to the live save, and short cuts that send the
 * messages the game itself uses, so the normal listeners respond. It also exposes the save record
 * on a scene object, runs a small panel with one toggle, and puts the object pools through a get
 * and a release.
 */
#include "game/startup/DebugTools.h"

#include "framework/core/GObjectPool.h"
#include "framework/core/ObjectPool.h"
#include "framework/engine/ResMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/buffs/BuffModel.h"

namespace ProjectApp {
namespace {

constexpr int kCheatExp = 10000;
constexpr double kShownCoins = 100;
constexpr int kFirstStore = 201;

}  // namespace

void DebugObj::Init() {
    // The pointer is shared and nothing is copied, so an edit made in the inspector changes the
    // real save.
    preference = PreferencesMgr::Instance().preferences;
    Object().SetName("test_DebugObj");
}

void TestLogicMgr::StartUp() {
    // Init takes the save record, so it waits for the game's start instead of running with
    // StartUp.
    Listen(CtrlMsg::Game_Start, [] { DebugObj::Instance().Init(); });
}

void TestLogicMgr::AddCoins() {
    auto& save = PreferencesMgr::Instance();
    save.SetCoin(save.Coin() + addCoins);
}

void TestLogicMgr::AddExp() {
    auto& save = PreferencesMgr::Instance();
    // The sum is made in double, because near the top of the range an int would overflow. The cast
    // then stops at the largest int.
    save.SetExp(SaturateCast<int>(double(save.Exp()) + kCheatExp));
}

void TestLogicMgr::showCoinAnim() {
    LogicHelp::ShowCoinAnim({}, kShownCoins);
}

// Acts on the first market only, and does nothing when there is none or when it is at its highest
// level. No price is taken.
void TestLogicMgr::shopLevelUp() {
    const RecordList<ShopData>& markets = PreferencesMgr::Instance().ShopList();
    if (markets.empty() || markets.front()->IsMaxLv()) return;
    // Raised before the message is sent, so listeners already see the new level.
    ++markets.front()->lv;
    Send(UICtrlMsg::ShopLevelUp, markets.front());
}

void TestLogicMgr::OpenStore() {
    Send(UICtrlMsg::StoreUI_Open, kFirstStore);
}

void TestLogicMgr::TestAny2() {
    Send(UICtrlMsg::ShowExpEffect, LogicHelp::GetGuideWorldPosByType(LogicHelp::E_WorldPos::CheckOut));
}

void TestLogicMgr::TestShopNpcBus() {
    AddCoins();
    AddExp();
    const auto offer = std::make_shared<BuffTipData>(E_BuffTipType::GuestCount);
    offer->isShow = true;
    Send(UICtrlMsg::BuffTipDataChange, offer);
}

void GMUI::OnStart() {
    Entrance->onTap.Add({this, [this] { panel->SetVisible(true); }});
    CloseBtn->onTap.Add({this, [this] { panel->SetVisible(false); }});
    // The toggle takes the flag's present value before its handler is added. From then on the flag
    // follows the toggle.
    toggle1->SetSelected(LogicConst::GM_IsTen);
    toggle1->onTap.Add({this, [this] { LogicConst::GM_IsTen = toggle1->IsSelected(); }});
}

TestObjPool::TestObjPool(const std::string& templatePath) {
    ObjectPool<CookData> records([] { LogUtil::Log("[TestObjPool]Get"); },
                                 [] { LogUtil::Log("[TestObjPool]Release"); });
    // This part needs no template, so it runs even when the load below fails and ends the test.
    records.Release(records.Get());

    SceneObject* original = ResMgr::Instance().SyncLoadSceneObject(templatePath);
    if (!original) return;

    GObjectPool instances;
    instances.Init(original, nullptr, nullptr);
    instances.Release(instances.Get());
    instances.Dispose();

    GObjectsPool byPath;
    byPath.InitLoader(ResMgr::Loader());
    byPath.Release(byPath.Get(templatePath));
    byPath.Dispose();

    UObjectPool<ReusbleUObject> reusables(*original, nullptr, nullptr);
    reusables.Release(reusables.Get());
    reusables.Dispose();
    // The template goes last, because the pools above are built on it and must be disposed of
    // first.
    original->Destroy();
}

}  // namespace ProjectApp
