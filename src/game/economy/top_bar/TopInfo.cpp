/*
 * Keeps the coins, the level and the two card balances in step with the saved data, and plays the
 * star and cash effects over them. Opening writes every figure and tells the reward fly-ins where
 * to land; afterwards each message rewrites only its own part. A star from the market is kept as a
 * world position until no open window dims the market, then flies to the head. Tapping a full head
 * raises the level in the save and leaves the redrawing to the level messages.
 */
#include "game/economy/top_bar/TopInfo.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/ui/UIMgr.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/EffectMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/ScreenPoints.h"
#include "game/rewards/fly_in/HeldPayout.h"
#include "net/CommonConst.h"
#include "net/messages/BalanceMessages.h"
#include "runtime/render/Screen.h"

namespace ProjectApp {
namespace {

constexpr float kExpFlightSeconds = 0.7f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.2f;
constexpr float kCoinsLandAfter = 1.5f;

// The pages of the head.
enum HeadPage { kLevelUpDisable, kLevelUpEnable };

// At the last level in the player table the head never counts as full. If that level is 50, a
// player at 49 with progress 100 can level up, and one at 50 cannot.
bool IsFullExp() {
    const auto& save = PreferencesMgr::Instance();
    return save.Level_progress() == 100 && save.Level() != playerVOModel::Instance().GetLastVOId();
}

std::string CardText(double dollars) {
    return Format("$ {0:f2}", dollars);
}

void ShowAtCentre(E_EffectType effect, Container& parent, float extraSeconds = 0) {
    // The spot is in the parent's own coordinates: a parent of 200 by 100 gets the effect at 100,
    // 50.
    EffectMgr::Instance().ShowUIEffect(effect, parent, parent.Size() / 2.f, extraSeconds);
}

// By its mask, or by a veil of its own over the whole screen.
bool DimsTheScreen(const BaseUI& window) {
    // Beyond skipping closed windows, this guards the dereference of baseUI below.
    if (!window.IsOpen() || !window.baseUI) return false;
    if (window.uiMask && window.uiMask->IsOnStage()) return true;
    const Container& root = *window.baseUI;
    const std::optional<Color>& veil = root.Background().fill;
    // A veil counts only if it is at least partly opaque, on stage and as large as the screen both
    // ways, so a coloured panel of smaller size does not hold the star back.
    return veil && veil->a > 0 && root.IsOnStage() && root.Size().x >= Screen::kWidth &&
           root.Size().y >= Screen::kHeight;
}

// The bar stays above every window, but what flies to it from the market would cross a window that dims the market.
bool IsMarketDimmed() {
    return std::ranges::any_of(UIMgr::Instance().OpenWindows(),
                               [](const Handle<BaseUI>& window) { return window && DimsTheScreen(*window); });
}

}  // namespace

void TopInfoUI::AddListener() {
    const Action openCards = [] { Send(UICtrlMsg::ActivityCardUI_Open); };
    bar_->btn_google->onTap.Add(openCards);
    bar_->btn_paypal->onTap.Add(openCards);
    bar_->btn_head->onTap.Add({this, &TopInfoUI::OnClickBtnHead});

    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin, {this, &TopInfoUI::SetCoins});
    // Level and progress are drawn together, so a change in either one redraws the whole head.
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::level, {this, &TopInfoUI::SetLevel});
    Listen(PreferencesDispatcher<int>::Instance(), PreferencesMsg::level_progress, {this, &TopInfoUI::SetLevel});
    Listen(UICtrlMsg::ShowExpEffect, {this, &TopInfoUI::OnShowExpEffect});
    // A closing window may have been the one that held the star back. Others can still be open, so
    // FlyWaitingStar checks them all again.
    Listen(AppMsg::UIEvent_UIClose, {this, &TopInfoUI::FlyWaitingStar});
    Listen(UICtrlMsg::ShowCashEffect, {this, &TopInfoUI::OnShowCashEffect});

    // A fly-in rolls a figure up before the server has agreed to it, so everything that settles one rewrites both.
    Listen(CtrlMsg::EnableBasicInfo, {this, &TopInfoUI::SetCards});
    Listen(CtrlMsg::Info_Updated, {this, &TopInfoUI::SetCards});
    Listen(ModelMsg::Database_UpdateSpecCoin, {this, &TopInfoUI::SetCards});
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_update_spec_coin, {this, &TopInfoUI::SetCards});
    Listen(PreferencesDispatcher<float>::Instance(), PreferencesMsg::gpCash, {this, &TopInfoUI::SetCards});
}

void TopInfoUI::OnOpen(const Payload&) {
    SetCoins();
    SetRewardConst();
    SetLevel();
    SetCards();
}

void TopInfoUI::SetRewardConst() {
    // The fly-ins' coin target is the Google Play card and their diamond target the PayPal card.
    // Both use CardText, so a rolling figure has the same form as the one that SetCards writes:
    // 2.5 becomes \"$ 2.50\".
    const RewardDefaultConst targets{
        .coinPos = bar_->btn_google->text_symol->PositionOnScreen(),
        .text_coin = bar_->btn_google->text_cash,
        .diamondPos = bar_->btn_paypal->img_diamonds->PositionOnScreen(),
        .text_diamond = bar_->btn_paypal->text_diamond,
        .topUI = uiName,
        .S_Coin = "icon_ggp",
        .S_Diamonds = "icon_ppc",
        .coinTextEvent = CardText,
        .diamondTextEvent = CardText,
        .diamondTextShows = DiamondPayout::PayPalDollars,
    };
    Send(CtrlMsg::SetRewardConst, targets);
}

void TopInfoUI::SetCoins() {
    bar_->com_coinNumber->text_num->SetText(CommonGlobal::Instance().CoinsString());
}

void TopInfoUI::SetLevel() {
    const auto& save = PreferencesMgr::Instance();
    auto& head = *bar_->btn_head;
    head.text_lv->SetText(Format("Lv.{0}", save.Level()));
    head.pb_head->SetValue(save.Level_progress());
    head.cont_States->SetPage(IsFullExp() ? kLevelUpEnable : kLevelUpDisable);
}

void TopInfoUI::SetCards() {
    const CommonGlobal& global = CommonGlobal::Instance();
    // Visibility comes before the early return, so the gift switch takes effect even during a
    // reward animation.
    bar_->btn_google->SetVisible(global.GiftSwitch());
    bar_->btn_paypal->SetVisible(global.GiftSwitch());
    // The figures are left alone while the reward animation status is set, so that this does not
    // overwrite a rolling amount. A later message has to bring them up to date.
    if (CommonConst::RewardAniStatus()) return;

    // Both balances pass through HeldPayout, so a card need not show the raw amount.
    const double googlePlay = HeldPayout::Shown(HeldBalance::GooglePlayCard, PreferencesMgr::Instance().GpCash());
    bar_->btn_google->text_cash->SetText(CardText(googlePlay));
    bar_->btn_paypal->text_diamond->SetText(CardText(HeldPayout::Shown(HeldBalance::PayPalCard, global.PPCashFloat())));
}

void TopInfoUI::OnClickBtnHead() {
    // The head takes taps at any time, and those before the level is full do nothing.
    if (!IsFullExp()) return;
    auto& save = PreferencesMgr::Instance();
    save.SetLevel(save.Level() + 1);
    // Experience restarts from zero and no surplus is carried over: a full level 7 becomes an
    // empty level 8.
    save.SetExp(0);
    ShowAtCentre(E_EffectType::Eff_UserLevelUp, *bar_->btn_head);
}

// While a window dims the market, the last star waits for it to close, and the others are not shown.
void TopInfoUI::OnShowExpEffect(const Payload& worldPosition) {
    waitingStar_ = worldPosition.Get<Vec3>();
    FlyWaitingStar();
}

void TopInfoUI::FlyWaitingStar() {
    if (!waitingStar_ || IsMarketDimmed()) return;
    // Taking the position also empties waitingStar_, so the next window to close does not send the
    // same star again. The point goes from world to screen to the bar's own coordinates, which the
    // flight's end point uses too.
    const Vec2 start = bar_->ScreenToLocal(WorldToUI(*std::exchange(waitingStar_, std::nullopt)));
    EffectMgr::Instance().ShowTweenEffect(E_EffectType::Eff_EXPUpTrail, *bar_, start, bar_->btn_head->Center(),
                                          kExpFlightSeconds, {this, &TopInfoUI::OnExpArrived});
}

void TopInfoUI::OnExpArrived() {
    Container* head = &*bar_->btn_head;
    ShowAtCentre(E_EffectType::Eff_EXPSpark, *head);
    // A star that lands during a pulse adds only its spark. A second tween would compete with the
    // first for the head's scale.
    if (scaleTween.IsActive()) return;
    scaleTween =
        Tween::Value(Vec2(1), Vec2(kPulseScale), kPulseSeconds, {head, &Widget::SetScale}).SetLoops(2, LoopType::Yoyo);
}

void TopInfoUI::OnShowCashEffect() {
    AudioMgr::Instance().PlayDynamicEffect("task");
    ShowAtCentre(E_EffectType::Eff_Withdrawal, *ui, 1);

    auto* coins = &*bar_->com_coinNumber;
    // The icon's centre is taken now and reused when the delayed call runs.
    const auto sparkle = [coins, spot = coins->img_coin->Center()] {
        EffectMgr::Instance().ShowUIEffect(E_EffectType::Eff_CashIncrease, *coins, spot, 2);
    };
    // The sparkle on the coins waits 1.5 seconds, so it follows the withdrawal effect started
    // above.
    LogicHelp::DelayCall(kCoinsLandAfter, {coins, sparkle});
}

}  // namespace ProjectApp
