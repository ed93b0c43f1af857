// The store window: a page for each store of the market, with its rates and its waiter level. It opens with a store's
// id, or without one on the market's first store.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "game/data/SavedRecords.h"
#include "ui_bindings/G004_shop.h"

namespace ProjectApp {

class StoreUI : public BoundUI<UI::G004_shop::com_shop> {
public:
    // Shows one step of a rolling sale price.
    void OnFloatValue(float price);

private:
    void AddListener() override;
    void OnOpen(const Payload& storeId) override;
    void OnClose() override { Send(UICtrlMsg::CloseStoreUI); }

    void SetPage(int page);
    void OnUpdateOneMinueData();
    void SetTotalPrice();
    void OnWaiterLevelUp();

    RecordList<StoreData> storeList;  // The pages.
    int curPage = 0;
    std::shared_ptr<StoreData> storeData;
};

}  // namespace ProjectApp
