// Keeps the saved stores and the first checkout in step with the market's level, and owns the stores' two windows.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/data/StaticSettings.h"
#include "game/economy/stores/StoreLevelUpUI.h"
#include "game/economy/stores/StoreModel.h"
#include "game/economy/stores/StoreUI.h"

namespace ProjectApp {

class StoreCtrl : public BaseCtrl, public ModuleInstance<StoreCtrl> {};

class StoreUICtrl : public WindowCtrl<StoreUI> {
public:
    StoreUICtrl() : WindowCtrl(UICtrlMsg::StoreUI_Open, UICtrlMsg::StoreUI_Close) {}

    static int MaxReserve() { return CommonVOStatic::MaxProductCount; }

private:
    void AddListener() override;
    void OnGameStartBefore();
    void OnShopDataChange(const Payload& market);
};

class StoreLevelUpModel : public BaseModel {};
class StoreLevelUpCtrl : public BaseCtrl, public ModuleInstance<StoreLevelUpCtrl> {};

// Levels that rise while the popup is open get none of their own.
class StoreLevelUpUICtrl : public WindowCtrl<StoreLevelUpUI> {
public:
    StoreLevelUpUICtrl() : WindowCtrl(UICtrlMsg::StoreLevelUp) {}
};

}  // namespace ProjectApp
