/*
 * Fills the operation log with the market's figures and one row for each store of the current
 * shop. The figures are rewritten every second while the log is open, whereas the rows are filled
 * on opening and again when RefreshCookRedPoint arrives. A row derives its missing dishes from the
 * isRed marks in the saved dish list, so it has no list of its own to keep in step.
 */
#include "game/economy/operation_log/OperateLog.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/merge_area/DishLabels.h"
#include "game/world/GpMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kRefreshSeconds = 1;
constexpr size_t kMostMissingDishes = 5;

// Keeps the first five marked dishes that this store sells, in the order of the saved list. A dish
// whose store is not found is left out.
std::vector<int> MissingDishes(const StoreData& store) {
    std::vector<int> missing;
    for (const auto& dish : PreferencesMgr::Instance().CookDataList()) {
        const storeVO* seller = dish->isRed ? LogicHelp::GetStoreVoByCookId(dish->id) : nullptr;
        if (seller && seller->id == store.id && missing.size() < kMostMissingDishes) missing.push_back(dish->id);
    }
    return missing;
}

}  // namespace

void OperateStoreItem::OnRefreshUI() {
    ShowStore(data->storeVo(), *ui->text_name, *ui->gld_icon);
    ui->text_sell->SetText(LogicHelp::GetTwoPointCurrencyStr(data->GetOneMiniueProfit()));
    ui->text_guestSpeed->SetText(Format("{0:f1}/M", data->OneMinueGuestCount()));

    const std::vector<int> missing = MissingDishes(*data);
    // The renderer holds its own copy of the ids, because the list keeps it after this method has
    // returned. It is set before the item count, so that cells made for the new count use the new
    // ids.
    ui->list_lack->itemRenderer = [missing](int place, Container& cell) {
        Loader& picture = *dynamic_cast<UI::G013_operationLog::com_lackItem&>(cell).gld_icon;
        picture.SetTexture(LogicHelp::GetNTexture(LogicHelp::GetNoDishIconPathById(missing[place])));
    };
    ui->list_lack->SetItemCount(missing.size());
    ui->gp_lack->SetVisible(!missing.empty());
}

void OperateLogUI::AddListener() {
    ui->btn_close->onTap.Add({this, &OperateLogUI::Close});
    Listen(UICtrlMsg::RefreshCookRedPoint, {this, &OperateLogUI::ShowStores});
}

void OperateLogUI::OnOpen(const Payload&) {
    ShowFigures();
    // The direct call above fills the labels at once; this loop then keeps them current until
    // OnClose kills it.
    refresh_ = LogicHelp::LoopDelayCall(kRefreshSeconds, {this, &OperateLogUI::ShowFigures}, Tween::kForever);
    ShowStores();
}

void OperateLogUI::ShowFigures() {
    const RecordList<CheckOutData>& checkouts = LogicHelp::GetCurCheckOutList();
    int queueing = 0;
    float averageSeconds = 0;
    for (const auto& checkout : checkouts) {
        queueing += checkout->GuestCount();
        // Each checkout adds its share of the mean: 4 and 6 seconds at two checkouts add 2 + 3 =
        // 5. With no checkouts the loop body never divides, and the average stays 0.
        averageSeconds += checkout->GetRecieveSpeed(true) / checkouts.size();
    }

    const double payment = PreferencesMgr::Instance().MaxGuestBalancePrice();
    ui->com_averageCustomer->text_value->SetText(LogicHelp::GetTwoPointCurrencyStr(payment));
    // The rate is per second, so 0.5 shows as 30.0/Min.
    ui->com_numberOfcustomer->text_value->SetText(Format("{0:f1}/Min", LogicHelp::GetNpcCountPerSecond() * 60));
    ui->com_shoppingCustomers->text_value->SetText(ToText(GamePlay::GpMgr::Instance().GetShopingPeopleCount()));
    ui->com_checkoutCustomer->text_value->SetText(ToText(queueing));
    ui->com_averageSettlement_time->text_value->SetText(Format("{0:f1}/sec", averageSeconds));
}

void OperateLogUI::ShowStores() {
    stores_.Fill(*ui->list_store, LogicHelp::GetCurShopStores());
}

}  // namespace ProjectApp
