/*
 * Draws the three upgrade buttons, sells the upgrades and speeds the game up for a while after a
 * tap. OnBind gathers the widgets of each button with its track into one table, and the drawing
 * and the tap listeners both run over it. Setlevels redraws from the save, on opening, on each
 * coin message and after a purchase.
 */
#include "game/economy/main_screen/MainUI.h"

#include "framework/engine/VibrationHelper.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/EffectMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/main_screen/MainCtrl.h"

namespace ProjectApp {
namespace {

constexpr float kSpeedTime = 1.5f;  // How long a speed-up outlasts the last tap.

// The pages of an upgrade button.
enum UpgradePage { kEnable, kDisable, kMax };

// The stored value, the clock and the message change together here, so those who read one of them
// agree with the rest.
void SetGameSpeed(float speed, bool isSpedUp) {
    LogicConst::speedValue = speed;
    Clock::SetTimeScale(speed);
    Send(UICtrlMsg::IsSpeedTap, isSpedUp);
}

}  // namespace

void MainUI::OnBind() {
    auto& customer = *ui->btn_customerLvUp;
    auto& price = *ui->btn_priceLvUp;
    auto& speed = *ui->btn_speedLvUp;
    upgrades_ = {{
        {&UpgradeTrack::kCustomer, customer, customer.cont_states, customer.Text_customerLv,
         customer.Text_moneyCustomer},
        {&UpgradeTrack::kPrice, price, price.cont_states, price.Text_priceLv, price.Text_moneyPrice},
        {&UpgradeTrack::kSpeed, speed, speed.cont_states, speed.Text_speedLv, speed.Text_moneySpeed},
    }};
}

void MainUI::AddListener() {
    for (const UpgradeButton& upgrade : upgrades_) {
        // The track is captured as a pointer, which stays valid because the tracks are static
        // objects.
        upgrade.button->onTap.Add({this, [this, track = upgrade.track] { BuyUpgrade(*track); }});
    }
    ui->btn_empty->onTap.Add({this, &MainUI::OnBtnEmptyClick});
    ui->btn_redeem->onTap.Add([] { Send(UICtrlMsg::ActivityCardUI_Open); });

    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin, {this, &MainUI::Setlevels});
    Listen(CtrlMsg::Info_Updated, {this, &MainUI::FollowGiftSwitch});
}

void MainUI::OnOpen(const Payload&) {
    Setlevels();
    FollowGiftSwitch();
}

void MainUI::Setlevels() {
    for (const UpgradeButton& upgrade : upgrades_) {
        upgrade.level->SetText(ToText(upgrade.track->Level()));
        if (upgrade.track->IsMax()) {
            upgrade.states->SetPage(kMax);
            continue;
        }
        const double cost = upgrade.track->NextCost();
        upgrade.cost->SetText(LogicHelp::GetTwoPointCurrencyStr(cost));
        // Coins equal to the price are enough, as in BuyUpgrade, which refuses only when there are
        // fewer.
        upgrade.states->SetPage(PreferencesMgr::Instance().Coin() >= cost ? kEnable : kDisable);
    }
}

void MainUI::FollowGiftSwitch() {
    ui->btn_redeem->SetVisible(CommonGlobal::Instance().GiftSwitch());
}

void MainUI::BuyUpgrade(const UpgradeTrack& track) {
    // Tracks are told apart by address, so callers must pass the static objects themselves and not
    // copies.
    const bool isCustomerFlow = &track == &UpgradeTrack::kCustomer;
    if (isCustomerFlow) LogUtil::Log("custom!!");

    auto& save = PreferencesMgr::Instance();
    // Read before Raise, because the price follows the level and would afterwards be that of the
    // next one.
    const double cost = track.NextCost();
    if (track.IsMax() || save.Coin() < cost) return;  // The button already shows why.

    track.Raise();
    save.SetCoin(save.Coin() - cost);
    // The other two bonuses are read at each sale, but shoppers come on a running timer.
    if (isCustomerFlow) Send(UICtrlMsg::GuestSpeedChange, LogicHelp::GetNpcCountPerSecond());
    AddUpgradeCount();
}

void MainUI::AddUpgradeCount() {
    Setlevels();
    if (!CommonGlobal::Instance().GiftSwitch()) return;

    // The count lives in the model, not in this window. It stands still while the gift switch is
    // off.
    int& count = MainModel::GetModel()->upgradeCount;
    // If the limit were 3, two purchases would only count, and the third would bring the offer and
    // start again from 0.
    if (++count < CommonVOStatic::upPpSecond) return;
    const float dollars = LogicHelp::GetDecimalNum(LogicHelp::GetRandomByArray(CommonVOStatic::ppSection), 2);
    MainUICtrl::OfferPayPalCard(dollars, "ppSection");
    count = 0;
}

void MainUI::OnBtnEmptyClick(WidgetEvent& tap) {
    Container& area = *ui->btn_empty;
    EffectMgr::Instance().ShowUIEffect(E_EffectType::Eff_DigSpacks, area, area.ScreenToLocal(tap.position));

    const playerVO* level = playerVOModel::Instance().Require(PreferencesMgr::Instance().Level());
    SetGameSpeed(level ? level->tapSpeed : 1, true);
    VibrationHelper::Vibrate();
    // Without this the timer of an earlier tap would end the speed-up before the time since the
    // latest tap has run out.
    speedTween.Kill();
    speedTween = LogicHelp::DelayCall(kSpeedTime, [] { SetGameSpeed(1, false); });
}

}  // namespace ProjectApp
