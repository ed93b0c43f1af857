/*
 * Runs a draw machine that sells random talents for diamonds. ShowOffer picks the pool and the
 * price from the draw counts; Draw charges, has Grant give the talent, and then waits for the
 * shake to end in ShowResult, which opens the confirm window. The mask marks a draw in progress
 * and Refresh lifts it. GashaponCtrl registers how a refused charge is undone, using the data that
 * Grant returned.
 */
#include "game/economy/egg_machine/Gashapon.h"

#include "framework/engine/AnimHelpers.h"
#include "framework/engine/ResMgr.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/talents/TalentEffects.h"
#include "net/login/WeakNetworkCtrl.h"
#include "runtime/base/Random.h"

namespace ProjectApp {
namespace {

constexpr float kEggManScale = 50;
constexpr float kEggManDelay = 1;
constexpr char kStandby[] = "standby", kShake[] = "shake";

// The id of the row for the draw after that many. The last row serves all later draws.
int RowAfter(int draws, int rows) {
    // Ids start at 1. With 10 rows, 0 draws gives row 1, 9 gives row 10, and 25 still gives row
    // 10. The inner max keeps the upper bound from falling below 0 for an empty table.
    return std::clamp(draws, 0, std::max(rows - 1, 0)) + 1;
}

std::vector<const TalentVO*> NextPool() {
    const jackpotVOModel& pools = jackpotVOModel::Instance();
    const jackpotVO* row = pools.Require(RowAfter(PreferencesMgr::Instance().EggCount(), pools.GetCount()));
    std::vector<const TalentVO*> pool;
    // A missing row gives an empty pool. An id that is listed twice goes in twice and is then
    // twice as likely.
    for (const int id : row ? row->jackpot : Ints()) {
        const TalentVO* talent = TalentVOModel::Instance().Require(id);
        // Talents at their top level are left out, so the pool can run empty, which ShowOffer
        // shows as its own state.
        if (talent && !LogicHelp::IsFullTalent(*talent)) pool.push_back(talent);
    }
    return pool;
}

const consumeVO* NextPrice() {
    const consumeVOModel& prices = consumeVOModel::Instance();
    // The price follows the day's draws, while the pool follows the total. With 5 priced rows, the
    // fifth draw of a day and those after it use row 5.
    const int priced = std::ranges::count_if(prices.GetList(), [](const consumeVO& row) { return row.gashapon != 0; });
    return prices.Require(RowAfter(PreferencesMgr::Instance().EggCountDaily(), priced));
}

}  // namespace

void GashaponUICtrl::OpenUI(const Payload& args) {
    if (!LogicHelp::IsFunctionOpen(E_Function::Gashapon)) return LogicHelp::ShowSimpleTips(LogicConst::NotOpenStr);
    StackingWindowCtrl::OpenUI(args);
}

void GashaponUI::AddListener() {
    ui->com_main->btn_tap->onTap.Add({this, &GashaponUI::Close});
    ui->com_main->btn_getGacha->onTap.Add({this, &GashaponUI::Draw});
    // Calls ShowOffer and not Refresh, because the credit can change during a shake and Refresh
    // would lift the mask and cut the animation short.
    Listen(ModelMsg::Database_UpdateCredit, {this, &GashaponUI::ShowOffer});
}

void GashaponUI::OnOpen(const Payload&) {
    // Comes before Refresh, which starts the standby animation on the loaded figure.
    LoadEggMan();
    Refresh();
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
}

void GashaponUI::OnClose() {
    // Ends the hold that OnOpen began, so the two must stay paired.
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

void GashaponUI::LoadEggMan() {
    SceneObject* figure = ResMgr::Instance().SyncLoadSceneObject("Skeleton/EggMan");
    // Without the figure the machine still works: Draw then shows the result at once.
    if (!figure) return;
    Graph* holder = &*ui->com_main->gh_model;
    holder->SetObject(figure);
    figure->SetLocalScale(Vec3(kEggManScale));
    holder->SetVisible(false);
    LogicHelp::DelayCall(kEggManDelay, {holder, [holder] { holder->SetVisible(true); }});

    eggMan_ = SkeletonAnimHelper::GetAnimCom(*figure);
    if (eggMan_) SkeletonAnimHelper::AddCompleteEvent(*eggMan_, {this, &GashaponUI::OnAnimationEnd});
}

void GashaponUI::Refresh() {
    if (eggMan_) LogicHelp::SetAnim(*eggMan_, kStandby, true);
    ui->gh_mask->SetVisible(false);
    ShowOffer();
}

void GashaponUI::ShowOffer() {
    auto& machine = *ui->com_main;
    pool_ = NextPool();
    machine.cont_state->SetPage(pool_.empty() ? machine.State_full : machine.State_normal);

    consumeVo = NextPrice();
    // Shows the amount without its sign, while Draw passes the stored value on. Widening to double
    // first keeps abs from overflowing on the lowest int.
    const double price = consumeVo ? std::abs(double(consumeVo->gashapon)) : 0;
    machine.btn_getGacha->text_diamond->SetText(ToText(price));
    // The null check must come first, as CanPay reads consumeVo without one.
    machine.btn_getGacha->SetEnabled(consumeVo && !pool_.empty() && CanPay());
}

bool GashaponUI::CanPay() const {
    return CommonGlobal::Instance().SpendableDiamonds() >= std::abs(double(consumeVo->gashapon));
}

// The talent is granted here and now, and taken back if the server refuses the charge; the shake only keeps the
// player waiting for it. A second tap may come in the same frame, before the mask covers the button.
void GashaponUI::Draw() {
    if (ui->gh_mask->IsVisible() || !consumeVo || pool_.empty() || !CanPay()) return;
    const int charge = consumeVo->gashapon;
    if (charge == 0) {
        Grant();
    } else if (!PreferencesMgr::Instance().ChargeCredit(charge, consumeVo, consumeVOField::gashapon,
                                                        {this, &GashaponUI::Grant})) {
        // A charge that could not be made leaves the mask down, so the player can try again.
        return;
    }
    ui->gh_mask->SetVisible(true);
    Send(UICtrlMsg::UpdateTalentUI);
    // If no shake plays, no completion event follows, and the mask would stay up; so the result is
    // shown directly.
    if (!eggMan_ || !SkeletonAnimHelper::PlayAnim(*eggMan_, kShake)) ShowResult();
}

MoneyUndo GashaponUI::Grant() {
    auto& save = PreferencesMgr::Instance();
    // Adding 1.0 makes the sum a double, so a count at the int limit stays there instead of
    // wrapping.
    save.SetEggCount(SaturateCast<int>(save.EggCount() + 1.0));
    save.SetEggCountDaily(SaturateCast<int>(save.EggCountDaily() + 1.0));
    vo = pool_.at(Random::Range(0, static_cast<int>(pool_.size())));
    JsonValue talent = LogicHelp::GetTalent(*vo);
    // Read after the talent is granted, so it is the level that this draw reached; ShowResult
    // compares against it.
    drawnLevel_ = LogicHelp::GetTalentLevelByVo(*vo);
    return {GashaponCtrl::kUndoName, std::move(talent)};
}

void GashaponCtrl::AddListener() {
    MoneyRequests::Instance().OnKept(kUndoName, &LogicHelp::KeepTalent);  // The egg counts go as the rest of the save.
    // Works from the save and the stored talent alone, so it does not need the window to be open.
    // The max keeps a count that is already 0 from going negative.
    MoneyRequests::Instance().OnRefused(kUndoName, [](const JsonValue& talent) {
        auto& save = PreferencesMgr::Instance();
        save.SetEggCount(std::max(save.EggCount() - 1, 0));
        save.SetEggCountDaily(std::max(save.EggCountDaily() - 1, 0));
        LogicHelp::TakeBackTalent(talent);
    });
}

void GashaponUI::OnAnimationEnd(const TrackEntry& entry) {
    // The looping standby animation reports completions too, and those must not end a draw.
    if (entry.Name() == kShake) ShowResult();
}

// A draw taken back while the egg shook ends with nothing to show.
void GashaponUI::ShowResult() {
    // If a draw raised a talent from 2 to 3 and was then taken back, the level is 2 again, below
    // the 3 noted by Grant, and no window opens. Refresh runs in both cases to lift the mask.
    if (vo && LogicHelp::GetTalentLevelByVo(*vo) >= drawnLevel_) Send(UICtrlMsg::GashaponConfirmUI_Open, vo);
    Refresh();
}

void GashaponConfirmUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Highest;
    info.isNeedUIMask = true;
}

void GashaponConfirmUI::OnOpen(const Payload& drawn) {
    ui->btn_confirm->onTap.Add({this, &GashaponConfirmUI::Close});
    // The pointer is used unchecked; ShowResult sends the message only with a talent set.
    const TalentVO& talent = *drawn.Get<const TalentVO*>();
    ui->text_talentName->SetText(talent.txt);
    ui->gld_img->SetTexture(LogicHelp::GetNTexture(LogicHelp::GetIconPathByTalentVo(talent)));
    ShowTalentEffects<UI::G023_super::com_talentDesc>(talent, *ui->list_talentDesc);
}

}  // namespace ProjectApp
