// The show of a new market level: fitters, a curtain that hides the rebuilding, the new store, and fireworks.
// It talks to the world through messages, waits for its answers, and closes itself.
#pragma once

#include "framework/core/TaskSequence.h"
#include "framework/core/ui/BaseUI.h"
#include "game/data/SavedRecords.h"
#include "game/economy/EffectMgr.h"
#include "ui_bindings/G021_shopLevel.h"

namespace ProjectApp {

class ShopLevelUI : public BoundUI<UI::G021_shopLevel::com_shopLevel> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload&) override;
    void OnClose() override { task.Cancel(); }

    void ShowWorker(const TaskProcedurePtr& step);
    void MoveBg(const TaskProcedurePtr& step) { SlideBg(0, 1, step); }
    void BackBg(const TaskProcedurePtr& step);
    void CenterStore(const TaskProcedurePtr& step);
    void ShowUnlock(const TaskProcedurePtr& step);
    TaskFunc Firework(E_EffectType type, float seconds);
    void OnTaskFinish();

    void CompleteOn(UICtrlMsg answer, const TaskProcedurePtr& step);
    void SlideBg(float from, float to, const TaskProcedurePtr& step);
    void OnFloatValue(float lowered);

    TaskSequence task{{this, &ShopLevelUI::OnTaskFinish}};
    std::shared_ptr<ShopData> shopData;
    std::shared_ptr<StoreData> storeData;  // Null for a level that opens no store.
};

}  // namespace ProjectApp
