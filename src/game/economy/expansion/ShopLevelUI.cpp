/*
 * Plays the show for a new market level as a chain of steps, each starting after the one before
 * reports completion. A step ends by a tween, a timer or a message from the world. Opening takes
 * the shop and store that the whole show uses, then queues the steps; the end closes the window
 * and announces it.
 */
#include "game/economy/expansion/ShopLevelUI.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/world/GpMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kRaisedY = -1760;
constexpr float kLoweredY = -160;
constexpr float kSlideSeconds = 0.5f;
constexpr float kLoweredSeconds = 1;
constexpr float kPopupDelay = 0.5f;
constexpr float kPopupSeconds = 0.1f;
constexpr float kFireworkSeconds = 0.5f;
constexpr float kLastFireworkSeconds = 2;

Action Completion(const TaskProcedurePtr& step) {
    return {step.get(), &TaskProcedure::InvokeComplete};
}

}  // namespace

void ShopLevelUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Animation;
    // The mask is invisible, with alpha 0, yet stays up until CompleteOn hides it at the first
    // answer.
    info.isNeedUIMask = true;
    info.uiMaskCustomColor = {1, 1, 1, 0};
}

void ShopLevelUI::OnOpen(const Payload&) {
    shopData = LogicHelp::GetCurShopData();
    if (!shopData) return Close();
    // Taken now, because the market can rise again before the show gets to its store.
    if (const shopUpVO* level = LogicHelp::GetShopUpVOByShopAndLv(shopData->id, shopData->lv)) {
        storeData = FindById(PreferencesMgr::Instance().StoreList(), level->unlock);
    }

    ui->gh_alpha->SetVisible(false);
    OnFloatValue(0);

    task.Add({this, &ShopLevelUI::ShowWorker})
        .Add({this, &ShopLevelUI::MoveBg})
        .Add(kLoweredSeconds, {this, &ShopLevelUI::BackBg});
    // Without a store both steps are left out, since each of them uses storeData; the fireworks
    // then follow the curtain directly.
    if (storeData) task.Add({this, &ShopLevelUI::CenterStore}).Add(kPopupDelay, {this, &ShopLevelUI::ShowUnlock});
    task.Add(Firework(E_EffectType::Eff_FireworkBlueCluster, kFireworkSeconds))
        .Add(Firework(E_EffectType::Eff_FireworkRedCluster, kFireworkSeconds))
        .Add(Firework(E_EffectType::Eff_FireworkYellowCluster, kLastFireworkSeconds))
        .Run();
}

void ShopLevelUI::ShowWorker(const TaskProcedurePtr& step) {
    // Listens before it asks, because the answer may come while the message is still being sent.
    CompleteOn(UICtrlMsg::FinishWorkerShow, step);
    Send(UICtrlMsg::StartWorkerShow);
}

void ShopLevelUI::BackBg(const TaskProcedurePtr& step) {
    // The market is swapped while the curtain is still down; only then does it rise.
    Send(UICtrlMsg::ChangeShopTemplate, shopData);
    SlideBg(1, 0, step);
}

void ShopLevelUI::CenterStore(const TaskProcedurePtr& step) {
    Send(UICtrlMsg::ChangeStoreTemplate, storeData);
    CompleteOn(UICtrlMsg::CenterScreenFinish, step);
    Send(UICtrlMsg::CenterScreen, GamePlay::GpMgr::Instance().GetCounterPos(storeData->id));
}

void ShopLevelUI::ShowUnlock(const TaskProcedurePtr& step) {
    Send(UICtrlMsg::StoreUnlockUI_Open, storeData);
    // The step ends by time, not when the popup is closed, so the fireworks do not wait for the
    // player.
    LogicHelp::DelayCall(kPopupSeconds, Completion(step));
}

TaskFunc ShopLevelUI::Firework(E_EffectType type, float seconds) {
    return {this, [this, type, seconds](const TaskProcedurePtr& step) {
                EffectMgr::Instance().ShowUIEffect(type, *ui->gh_texiao);
                LogicHelp::DelayCall(seconds, Completion(step));
            }};
}

void ShopLevelUI::OnTaskFinish() {
    Close();
    Send(UICtrlMsg::FinishSwitchShopProcedure);
    LogUtil::Log("场景切换流程结束");
}

// The world's first answer also gives the screen back to the player.
void ShopLevelUI::CompleteOn(UICtrlMsg answer, const TaskProcedurePtr& step) {
    const auto onAnswer = [this, step] {
        uiMask->SetVisible(false);
        step->InvokeComplete();
    };
    // Heard once, so a later message of the same kind cannot complete the step again.
    Listen(answer, {this, onAnswer}, Tier::Once);
}

void ShopLevelUI::SlideBg(float from, float to, const TaskProcedurePtr& step) {
    Tween::Value(from, to, kSlideSeconds, {this, &ShopLevelUI::OnFloatValue}).OnComplete(Completion(step));
}

// Takes 0 for raised and 1 for lowered: 0.5 gives -1760 + 1600 * 0.5 = -960. Only the height
// changes, x is kept.
void ShopLevelUI::OnFloatValue(float lowered) {
    Image& curtain = *ui->img_bg;
    curtain.SetPosition({curtain.Position().x, kRaisedY + (kLoweredY - kRaisedY) * lowered});
    LogUtil::LogFormat("{0}:{1}", curtain.Position().y, curtain.PositionOnScreen().y);
}

}  // namespace ProjectApp
