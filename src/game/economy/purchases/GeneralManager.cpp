/*
 * Offers a single in-app product, found by its type in the product table, and turns the server's
 * reply about it into a saved flag. A purchase runs from the window's button to the store, and the
 * answer comes back as a message heard twice: the controller writes the flag, and the window
 * merely closes itself.
 */
#include "game/economy/purchases/GeneralManager.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/purchases/Products.h"

namespace ProjectApp {
namespace {

const InAppVO* ManagerProduct() {
    return InAppVOModel::Instance().FindFirst([](const InAppVO& row) { return row.type == InAppVO::kManager; });
}

bool HandsOutManager(const S2C_consume_IAP_item& reply) {
    const InAppVO* product = ManagerProduct();
    // Without a manager row in the table the pointer is null, and no reply can match.
    return product && HandsOut(reply, *product);
}

void Grant(const S2C_consume_IAP_item& reply) {
    if (!HandsOutManager(reply)) return;
    PreferencesMgr::Instance().SetHasManager(true);
    ChannelMgr::Instance().SendStatisticEvent("Main_OfflineManager_Buy_Succeed");
}

}  // namespace

void GeneralManagerUI::AddListener() {
    ui->btn_close->onTap.Add({this, &GeneralManagerUI::CtrlCloseUI});
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item, {this, &GeneralManagerUI::OnConsumed});
}

void GeneralManagerUI::OnOpen(const Payload&) {
    ChannelMgr::Instance().SendStatisticEvent("Main_OfflineManager_Click");
    auto& hire = *ui->com_g1->btn_employment;
    const InAppVO* product = ManagerProduct();
    // An owner finds the button disabled but still sees the price, since only a missing row
    // returns early.
    hire.SetEnabled(product && !PreferencesMgr::Instance().HasManager());
    if (!product) return;

    hire.text_cost->SetText(PriceText(*product));
    // The lambda keeps the row's pointer, so the row must outlive the button's handler.
    hire.onTap.Add([product] { StartPurchase(*product, "Main_OfflineManager_Buy"); });
}

void GeneralManagerUI::OnConsumed(const S2C_consume_IAP_item& reply) {
    if (HandsOutManager(reply)) CtrlCloseUI();
}

void GeneralManagerUICtrl::OpenUI(const Payload& args) {
    // A window that is still open goes first, so the open below starts from a closed one.
    CloseUI();
    WindowCtrl::OpenUI(args);
}

void GeneralManagerUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item, {this, Grant});
}

}  // namespace ProjectApp
