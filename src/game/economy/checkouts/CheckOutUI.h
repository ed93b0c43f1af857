// The checkout window: a row to level up each of the market's checkouts, and one to open the next.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "game/data/SavedRecords.h"
#include "game/economy/ItemList.h"
#include "ui_bindings/G007_cashier.h"

namespace ProjectApp {

// A row's pages: a checkout that the market has, and the next one to open.
enum class E_CheOutType { Upgrade, Employ };
// The level button's pages; `hook` is the last level.
enum class E_UpgradeState { normal, hook, gray };

struct CheckOutItemData {
    E_CheOutType type = E_CheOutType::Upgrade;
    std::shared_ptr<CheckOutData> data;
};

class CheckOutItem : public BaseGCtrl<UI::G007_cashier::com_upgradeCashier, CheckOutItemData> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void SetEmploy();
    void SetUpgrade();
    void OnEmployClick();
    void OnLevelUpClick();
};

class CheckOutUI : public BoundUI<UI::G007_cashier::com_cashier> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override { Send(UICtrlMsg::CloseCheckoutUI); }

    void InitItems();
    void SetTotalSpeed();
    void OnGuestCountChange(const Payload& checkOut);

    ItemList<CheckOutItem> rows_;
};

}  // namespace ProjectApp
