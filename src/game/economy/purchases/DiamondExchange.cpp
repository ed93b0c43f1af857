#include "game/economy/purchases/DiamondExchange.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/purchases/Products.h"
#include "net/login/WeakNetworkCtrl.h"

namespace ProjectApp {
namespace {

void CreditPacks(const S2C_consume_IAP_item& reply) {
    const InAppVO* pack = InAppVOModel::Instance().FindFirst(
        [&](const InAppVO& row) { return row.type == InAppVO::kDiamondPack && HandsOut(reply, row); });
    if (!pack) return;
    ChannelMgr::Instance().SendStatisticEvent("Diamond_Succeed");

    // The packs are paid for, so they are credited before the show, all in the one write of the save that lets the
    // consumption go: neither a quit nor a kill at any moment loses one. The cited cell justifies one pack, hence one
    // request for each. Every copy of the consumption's request that is answered, on any device that holds one, comes
    // here: so each asks under the ids made from its id, paid once.
    const int diamonds = SaturateCast<int>(pack->value);
    double credited = 0;
    {
        const MoneyRequests::Following following(MoneyRequests::AnsweredId(reply));
        for (int left = std::max(reply.data->count, 1); left > 0; --left) {
            if (!PreferencesMgr::Instance().SaveCredit(diamonds, pack, InAppVOField::value, true)) break;
            credited += diamonds;
        }
    }
    if (credited > 0) LogicHelp::ShowDiadmondAnim({}, credited, DiamondPayout::Diamonds);
}

}  // namespace

void DiamondExchangeItem::Init() {
    ui->btn_price->onTap.Add({this, [this] { StartPurchase(*data, "Diamond_Buy"); }});
}

void DiamondExchangeItem::OnRefreshUI() {
    ui->com_diamondNum->cont_diamondNumber->SetPage(data->iconIndex);
    ui->text_valueCount->SetText(ToText(data->value));
    ui->btn_price->text_price->SetText(PriceText(*data));
}

void DiamondExchangeUI::OnOpen(const Payload&) {
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    ui->btn_close->onTap.Add({this, &DiamondExchangeUI::Close});

    std::vector<const InAppVO*> packs;
    for (const InAppVO& product : InAppVOModel::Instance().GetList()) {
        if (product.type == InAppVO::kDiamondPack) packs.push_back(&product);
    }
    packs_.Fill(*ui->list_diamond, std::move(packs));
}

void DiamondExchangeUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

void DiamondExchangeUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item, {this, CreditPacks});
}

}  // namespace ProjectApp
