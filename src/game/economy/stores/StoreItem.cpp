/*
 * Carries out a tap according to the slot's type, acting on the store that StoreModel names and
 * not on one kept by the slot. Dishes are put up and taken down by the store itself, while buying
 * a slot is settled here: coins, grid level, save, then a message to redraw the list.
 */
#include "game/economy/stores/StoreItem.h"

#include "framework/core/LogUtil.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/ui/UiKitHelper.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/stores/StoreModel.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

void BuySlot(StoreData& store) {
    auto& save = PreferencesMgr::Instance();
    const double cost = store.GetLevelUpGridCost();
    // kNone stands for no price at all, so it is ruled out before the cost is compared with the
    // coins.
    if (cost == StoreData::kNone) return;
    if (save.Coin() < cost) return LogicHelp::ShowSimpleTips("Not Enough Coin!!");

    // With 50 coins and a cost of 30, 20 remain and gridLv goes up by one. The message comes last
    // so that its listeners read the new level.
    save.SetCoin(save.Coin() - cost);
    ++store.gridLv;
    save.SaveStoreList();
    Send(UICtrlMsg::RefreshStoreSaleList);
}

}  // namespace

void StoreItem::Init() {
    ui->onTap.Add({this, &StoreItem::OnItemClick});
    UiKitHelper::SetDrop(*ui, Handle<StoreItem>(this));
    originColor = ui->text_cost->TextColor();
}

void StoreItem::OnItemClick() {
    const std::shared_ptr<StoreData> store = GetModel<StoreModel>()->curStoreData;
    if (!store) return;

    switch (data.type) {
        case E_ShelvesType::Empty: return QuickFill(*store);
        case E_ShelvesType::Shelves:
        case E_ShelvesType::Shopping: return TakeOffSale(*store);
        case E_ShelvesType::Unlocking: return BuySlot(*store);
        case E_ShelvesType::Lock: return;
    }
}

void StoreItem::QuickFill(StoreData& store) {
    const std::shared_ptr<BagData> dish = LogicHelp::GetQuickUpSaleData();
    // Having no dish to put up, or a dish that no store sells, ends the tap quietly.
    const storeVO* seller = dish ? LogicHelp::GetStoreVoByCookId(dish->id) : nullptr;
    if (!seller) return;
    // The quick pick can return another store's dish, which is logged and left off these shelves.
    if (seller->id != store.id) {
        return LogUtil::LogErrorFormat("不能上架其他店铺的菜,类型:{0} 菜品：{1}", seller->type, dish->id);
    }
    store.UpSale(dish, index);
}

void StoreItem::TakeOffSale(StoreData& store) {
    if (!data.shelveData) return;
    std::string dishes;
    for (const auto& shelf : store.saleList) dishes += Format("{0},", shelf->id);
    LogUtil::LogWarning("上架列表为：" + dishes);
    store.OffSale(data.shelveData, ui.Get());
}

}  // namespace ProjectApp
