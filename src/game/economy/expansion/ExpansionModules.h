// Growing the market: the management window that sells its next level, the show that follows, and its closing popup.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/expansion/ManagementUI.h"
#include "game/economy/expansion/ShopLevelUI.h"
#include "game/economy/expansion/StoreUnlockUI.h"

namespace ProjectApp {

class ManagementModel : public BaseModel {};
class ManagementCtrl : public BaseCtrl, public ModuleInstance<ManagementCtrl> {};

// Also announces whether the next level can be bought, and pays for one level when the player reaches level 5.
class ManagementUICtrl : public WindowCtrl<ManagementUI> {
public:
    ManagementUICtrl() : WindowCtrl(UICtrlMsg::ManagementUI_Open, UICtrlMsg::ManagementUI_Close) {}

private:
    void AddListener() override;
    void OnGameStart();
    void OnLevelChange();
    void CheckCanLevelUpShop();
    void OnCanLevelUpShopChange();

    BindableProperty<bool> CanLevelUpShop{false, {this, &ManagementUICtrl::OnCanLevelUpShopChange}};
};

class ShopLevelModel : public BaseModel {};
class ShopLevelCtrl : public BaseCtrl, public ModuleInstance<ShopLevelCtrl> {};

// Every purchase gets a show of its own, even while the last one runs: only the show builds the new counter.
class ShopLevelUICtrl : public WindowCtrl<ShopLevelUI> {
public:
    ShopLevelUICtrl() : WindowCtrl(UICtrlMsg::BeginSwitchShopProcedure) {}

    void OpenUI(const Payload& args) override;
};

class StoreUnlockModel : public BaseModel {};
class StoreUnlockCtrl : public BaseCtrl, public ModuleInstance<StoreUnlockCtrl> {};

// Every new store gets a popup of its own, except the one that the game begins with.
class StoreUnlockUICtrl : public WindowCtrl<StoreUnlockUI> {
public:
    StoreUnlockUICtrl() : WindowCtrl(UICtrlMsg::StoreUnlockUI_Open, UICtrlMsg::StoreUnlockUI_Close) {}

    void OpenUI(const Payload& store) override;
};

}  // namespace ProjectApp
