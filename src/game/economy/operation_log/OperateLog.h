// The operation log: the market's figures, and a row for each of its stores. It changes nothing.
#pragma once

#include "framework/core/ui/StackingWindowCtrl.h"
#include "game/data/SavedRecords.h"
#include "game/economy/ItemList.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/G013_operationLog.h"

namespace ProjectApp {

// One store's row. It holds the shared record rather than figures of its own, so each refresh
// reads the store's present state.
class OperateStoreItem : public BaseGCtrl<UI::G013_operationLog::com_information, std::shared_ptr<StoreData>> {
public:
    void OnRefreshUI() override;
};

class OperateLogUI : public BoundUI<UI::G013_operationLog::com_operationLog> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    // The loop repeats forever, so closing the window has to end it.
    void OnClose() override { refresh_.Kill(); }

    // Reads every figure afresh and keeps nothing between calls, which lets OnOpen and the loop
    // share it.
    void ShowFigures();
    void ShowStores();

    ItemList<OperateStoreItem> stores_;
    // The repeating call to ShowFigures, kept so that OnClose can reach it.
    Tween refresh_;
};

class OperateLogModel : public BaseModel {};
class OperateLogCtrl : public BaseCtrl, public ModuleInstance<OperateLogCtrl> {};

class OperateLogUICtrl : public StackingWindowCtrl<OperateLogUI> {
public:
    OperateLogUICtrl() : StackingWindowCtrl(UICtrlMsg::OperateLogUI_Open, UICtrlMsg::OperateLogUI_Close) {}
};

}  // namespace ProjectApp
