/*
 * Turns messages into changes of the save and into card offers, and moves cooked dishes into the
 * merge area. The handlers keep no state of their own: they read level, experience and dish lists
 * afresh from PreferencesMgr. A new level first opens its window, and the card is offered only
 * once the closing message comes back. The kitchen methods work on two lists of the save, turning
 * a CookingData that is done into a BagData with the same id, level and slot.
 */
#include "game/economy/main_screen/MainCtrl.h"

#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/startup/DebugTools.h"
#include "net/CommonConfig.h"

namespace ProjectApp {
namespace {

constexpr int kFullProgress = 100;
constexpr float kCookTickSeconds = 0.1f;

float SecondsToCook(const CookingData& dish) {
    const foodVO* food = foodVOModel::Instance().Require(dish.id);
    // Zero makes a dish count as done at its next tick, both for an unknown id and for a player
    // with the talent.
    if (!food || LogicHelp::HasTalent(E_TalentType::CookTime)) return 0;
    return food->makeDuration / (1 + BuffState::SpeedCookRatio(true));
}

std::shared_ptr<BagData> PutInMergeArea(const CookingData& dish) {
    auto item = std::make_shared<BagData>();
    item->id = dish.id;
    item->lv = dish.lv;
    item->index = dish.index;
    return PreferencesMgr::Instance().BagDataList().emplace_back(item);
}

}  // namespace

void MainUICtrl::OnInit() {
    CommonConfig::RedeemUI.Set(false);
}

void MainUICtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &MainUICtrl::OpenUI});
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::exp, {this, &MainUICtrl::OnExpChange});
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::level, {this, &MainUICtrl::OnLevelChange});
    Listen(UICtrlMsg::ClosePlayerLevelUI, {this, &MainUICtrl::OnLevelUpPlayerUIClose});
    Listen(UICtrlMsg::CloseUnlockUI, {this, &MainUICtrl::GetPPCard});
    Listen(UICtrlMsg::CloseStoreLevelUpUI, {this, &MainUICtrl::GetPPCard});
}

void MainUICtrl::OpenUI(const Payload& args) {
    InitNormal();
    WindowCtrl::OpenUI(args);
}

void MainUICtrl::InitNormal() {
    DebugObj::Instance().Init();
    TestLogicMgr::Instance().Init();
}

void MainUICtrl::OnExpChange() {
    auto& save = PreferencesMgr::Instance();
    // On the last row there is no further level to fill, so the bar stays at 100 and the
    // experience is left as it is.
    if (save.Level() == playerVOModel::Instance().GetLastVOId()) {
        LogUtil::Log("Max Level!!");
        return save.SetLevel_progress(kFullProgress);
    }
    const playerVO* level = playerVOModel::Instance().Require(save.Level());
    if (!level) return;

    const int need = SaturateCast<int>(level->exe);
    // Experience beyond what the level needs is dropped, not carried over.
    save.SetExp(std::min(need, save.Exp()));
    // With 30 of 40 the bar shows 75. The product is taken as a double because experience times
    // 100 could overflow an int, and a need of zero counts as full instead of dividing by it.
    save.SetLevel_progress(need > 0 ? SaturateCast<int>(double(save.Exp()) * kFullProgress / need) : kFullProgress);
}

void MainUICtrl::OnLevelChange() {
    const int level = PreferencesMgr::Instance().Level();
    Send(UICtrlMsg::LevelUpPlayerUI_Open, level);
    LogicHelp::StatisticEvent("user_lv_up");
    LogicHelp::StatisticState("user_lv", level);
}

void MainUICtrl::OnLevelUpPlayerUIClose() {
    if (!CommonGlobal::Instance().GiftSwitch()) return;
    const playerVO* level = playerVOModel::Instance().Require(PreferencesMgr::Instance().Level());
    if (level) LogicHelp::GetGpCard(level->value, {}, true);
}

void MainUICtrl::GetPPCard() {
    if (!CommonGlobal::Instance().GiftSwitch()) return;
    auto& save = PreferencesMgr::Instance();
    if (!save.IsFirstGetPPCard()) {
        return OfferPayPalCard(LogicHelp::GetRandomByArray(CommonVOStatic::secondlyPayple), "secondlyPayple");
    }
    // Cleared before the offer, so the first-time amounts are drawn once and later calls take the
    // branch above.
    save.SetIsFirstGetPPCard(false);
    OfferPayPalCard(LogicHelp::GetRandomByArray(CommonVOStatic::firstPayple), "firstPayple");
}

void MainUICtrl::OfferPayPalCard(float dollars, std::string_view staticKey) {
    LogicHelp::GetPpCard(dollars, CommonVOModel::Instance().GetVOByStaticKey(staticKey), "staticValue", true);
}

void MainUICtrl::InitCookItems() {
    LogicHelp::LoopDelayCall(kCookTickSeconds, {this, &MainUICtrl::OnCookResume}, Tween::kForever);
}

void MainUICtrl::OnCookResume() {
    RecordList<CookingData>& cooking = PreferencesMgr::Instance().CookingDataList();
    // Walks a reversed copy, since finished dishes are erased from the live list inside the loop.
    // The copy also keeps an erased dish alive for the message that carries it.
    for (const auto& dish : RecordList<CookingData>(cooking.rbegin(), cooking.rend())) {
        const float makeTime = SecondsToCook(*dish);
        if (dish->duration < makeTime) {
            dish->duration += kCookTickSeconds;
            dish->progress = dish->duration / makeTime;
            continue;
        }
        dish->progress = 0;
        const std::shared_ptr<BagData> item = PutInMergeArea(*dish);
        std::erase(cooking, dish);
        Send(UICtrlMsg::CookingFinish, dish);
        Send(UICtrlMsg::AddBagData, item);
    }
    Send(UICtrlMsg::RefreshCookingData);
}

void MainUICtrl::InitCookingItems() {
    auto& save = PreferencesMgr::Instance();
    // The exchange empties the cooking list before the dishes are moved, and both lists are then
    // saved, so no dish stays in the two at once.
    for (const auto& dish : std::exchange(save.CookingDataList(), {})) PutInMergeArea(*dish);
    save.SaveCookingDataList();
    save.SaveBagDataList();
}

}  // namespace ProjectApp
