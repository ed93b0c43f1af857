// The management window: every level of the market with the store it opens, and the next one for sale.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "game/data/SavedRecords.h"
#include "game/economy/ItemList.h"
#include "ui_bindings/G005_management.h"

namespace ProjectApp {

// An entry's pages: the next level, one that is bought, and a later one.
enum class E_Construct { normal, hook, gray };

struct StoreUnLockData {
    int shopId = 0;
    int lv = 0;
    E_Construct type = E_Construct::gray;
};

class StoreUnlockItem : public BaseGCtrl<UI::G005_management::com_menuExpansion, StoreUnLockData> {
public:
    void OnRefreshUI() override;
    void SetCostColor();

private:
    void Init() override { ui->btn_level->onTap.Add({this, &StoreUnlockItem::Unlock}); }
    bool CanBuy() const;
    void Unlock();

    double cost = 0;
};

class ManagementUI : public BoundUI<UI::G005_management::com_management> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override { Send(UICtrlMsg::CloseManagementUI); }

    void InitStoreUnlockItems();
    void OnCoinChange();

    std::shared_ptr<ShopData> shop_;
    ItemList<StoreUnlockItem> entries_;
};

}  // namespace ProjectApp
