/*
 * Lists the talents and sells their next level. Refreshing an item works out its price and stores
 * it in the item, and Buy charges exactly what was stored, so the list is refreshed when either
 * the talents or the credit change. The charge carries an undo record under the name that the
 * controller registered.
 */
#include "game/economy/talents/TalentUI.h"

#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/talents/TalentEffects.h"
#include "game/economy/talents/TalentModule.h"
#include "net/login/WeakNetworkCtrl.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// Keeps a price column together with its name, so that the charge is reported under the column it
// was read from.
struct PriceColumn {
    int consumeVO::*cell;
    const char* name;
};

// A consume of 1 or 2 picks its own column, and every other value falls to the third.
PriceColumn PriceColumnOf(const TalentVO& talent) {
    switch (SaturateCast<int>(talent.consume)) {
        case 1: return {&consumeVO::talent1, consumeVO::Field::talent1};
        case 2: return {&consumeVO::talent2, consumeVO::Field::talent2};
        default: return {&consumeVO::talent3, consumeVO::Field::talent3};
    }
}

}  // namespace

void TalentItem::Init() {
    ui->btn_talentButton->onTap.Add({this, &TalentItem::Buy});
    ui->btn_gacha->onTap.Add([] { Send(UICtrlMsg::GashaponUI_Open); });
}

void TalentItem::OnRefreshUI() {
    ui->text_talentName->SetText(data->txt);
    ui->gld_img->SetTexture(LogicHelp::GetNTexture(LogicHelp::GetIconPathByTalentVo(*data)));

    const int level = LogicHelp::GetTalentLevelByVo(*data);
    const bool isMax = level >= data->maxLv;
    ui->pb_talentPoint->SetMax(data->maxLv);
    ui->pb_talentPoint->SetValue(level);
    // A talent from the egg machine gets its own pair of pages, as it is won and not upgraded.
    if (data->isGashapon) {
        ui->cont_talentPoint->SetPage(isMax ? ui->TalentPoint_alreadyOwned : ui->TalentPoint_gacha);
    } else {
        ui->cont_talentPoint->SetPage(isMax ? ui->TalentPoint_reachedTheLimit : ui->TalentPoint_upgrade);
    }
    // The price row is the level being bought: at level 4 of 10 it is row 5, and at level 10 it
    // stays at row 10. The floor of 1 covers a maximum of 0.
    ShowPrice(std::max(1, isMax ? data->maxLv : level + 1));
    ShowTalentEffects<UI::G022_talentPoint::com_talentDesc>(*data, *ui->list_talentDesc);
}

void TalentItem::ShowPrice(int nextLevel) {
    const PriceColumn column = PriceColumnOf(*data);
    consumeVo = consumeVOModel::Instance().Require(nextLevel);
    costString = column.name;
    costDiamond = consumeVo ? consumeVo->*column.cell : 0;

    // Costs are negative, so -30 is shown and compared as 30. Converting to double first keeps abs
    // from overflowing on the smallest int.
    const double price = std::abs(double(costDiamond));
    ui->btn_talentButton->text_diamond->SetText(ToText(price));
    // A missing row leaves a cost of 0, which any balance would cover, so the row itself is tested
    // as well.
    ui->btn_talentButton->SetEnabled(consumeVo && CommonGlobal::Instance().SpendableDiamonds() >= price);
}

// The button is enabled only for a level that the diamonds cover, but a second tap may come before it is refreshed.
// The level is granted at once and taken back if the server refuses the charge.
void TalentItem::Buy() {
    if (!consumeVo || CommonGlobal::Instance().SpendableDiamonds() < std::abs(double(costDiamond))) return;
    // The lambda captures the talent's row and not the item, so it doesn't depend on what the item
    // shows by the time it is called.
    PreferencesMgr::Instance().ChargeCredit(costDiamond, consumeVo, costString, [talent = data] {
        return MoneyUndo{TalentUICtrl::kUndoName, LogicHelp::GetTalent(*talent)};
    });
}

void TalentUI::AddListener() {
    ui->btn_close->onTap.Add({this, &TalentUI::CtrlCloseUI});
    Listen(UICtrlMsg::UpdateTalentUI, {&items, &ItemList<TalentItem>::Refresh});
    Listen(ModelMsg::Database_UpdateCredit, {&items, &ItemList<TalentItem>::Refresh});
}

void TalentUI::OnOpen(const Payload&) {
    std::vector<const TalentVO*> talents;
    for (const TalentVO& talent : TalentVOModel::Instance().GetList()) {
        // For a manager talent, param is the id of its store, and the talent is listed only if the
        // player has that store.
        if (talent.type != E_TalentType::Manager || LogicHelp::HasStore(talent.param)) talents.push_back(&talent);
    }
    items.Fill(*ui->list_items, std::move(talents));
    // OnClose ends this hold; the two calls must stay paired, or it would outlast the window.
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
}

void TalentUI::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

}  // namespace ProjectApp
