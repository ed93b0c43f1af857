/*
 * Shows the player's level and balances and opens the matching windows when its buttons are
 * tapped. OnBind picks the parts of the layout, and the helpers pass over empty handles, so a
 * strip with fewer parts runs through the same code. OnOpen fills in the figures, and the
 * listeners then refresh them, reading the current values anew rather than taking them from the
 * message. Balance messages are ignored while a reward flies in. ShowStatus also sends out where
 * the balances stand on screen and which text fields show them.
 */
#include "game/economy/basic_info/BasicInfo.h"

#include "framework/core/DateTimeMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/google_play/GPCardExchangeModel.h"
#include "game/rewards/redeem/RedeemTypes.h"
#include "net/CommonConst.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// How long the redeem title rests after a tap: 43,200 seconds.
constexpr std::int64_t kRedeemTitleRestSeconds = 12 * 3600;

// Everything is captured by copy, because the callback outlives this call. The statistic follows
// the action, and an empty name sends none.
void OnTap(const Handle<Widget>& button, Action action, const std::string& statistic = "") {
    if (!button) return;
    button->onTap.Add([=] {
        action();
        if (!statistic.empty()) ChannelMgr::Instance().SendStatisticEvent(statistic);
    });
}

void Show(const Handle<TextField>& field, const std::string& text) {
    if (field) field->SetText(text);
}

// Such a controller has its off state on page 0 and its on state on page 1.
void Show(const Handle<Controller>& pages, bool isOn) {
    if (pages) pages->SetPage(isOn ? 1 : 0);
}

// An icon that is not bound gives the zero point.
Vec2 CornerOf(const Handle<Widget>& icon) {
    return icon ? icon->LocalToScreen({0, 0}) : Vec2(0);
}

// With the gift switch off, the diamonds lead to the invite window instead of the redeem window.
void OpenRedeemOrInvite() {
    Send(CommonGlobal::Instance().GiftSwitch() ? UICtrlMsg::C_OpenRedeemUI : UICtrlMsg::C_OpenInviteUI);
}

}  // namespace

// Parts that are not assigned here, such as those for coins and level, stay empty and are skipped
// wherever they are used.
void BasicInfoUI::OnBind() {
    const auto& strip = *ui->com_Info;
    cont_uiStatus = strip.cont_uiStatus;
    img_diamond = strip.img_diamonds;
    btn_diamond = strip.btn_diamond;
    text_diamonds = strip.text_diamond;
    btn_cash = strip.btn_cash;
    text_cash = strip.text_cash;
    text_symol = strip.text_symol;
    btn_redeemTitle = strip.btn_redeemTitle;
}

void BasicInfoUI::OnOpenBefore(const Payload&) {
    const Action openRedeem = [] { Send(UICtrlMsg::C_OpenRedeemUI); };
    const Action openSpin = [] { Send(CtrlMsg::OpenSpin); };
    OnTap(btn_diamond, OpenRedeemOrInvite, "basicInfo_diamond_btn_click");
    OnTap(btn_coin, openSpin, "basicInfo_coin_btn_click");
    OnTap(btn_cash, openRedeem, "sbasicInfo_cash_btn_click");  // Known to the service by this spelling.
    OnTap(btn_lv, [] { Send(CtrlMsg::OpenSetting); });
    OnTap(btn_redeemTitle, {this, &BasicInfoUI::OnRedeemTitleClick});
    OnTap(btn_gpCard, [] { Send(UICtrlMsg::GPCardExchangeUI_Open); });
}

void BasicInfoUI::AddListener() {
    Listen(CtrlMsg::EnableBasicInfo, {this, &BasicInfoUI::ShowStatus});
    Listen(CtrlMsg::Info_Updated, {this, &BasicInfoUI::ShowStatus});
    // The level and its progress are drawn together, so either key refreshes both.
    for (const char* key : {PreferencesMsg::level, PreferencesMsg::level_progress}) {
        Listen(PreferencesDispatcher<int>::Instance(), key, {this, &BasicInfoUI::ShowLevel});
    }

    // While a reward flies in, the fly-in rolls the figures itself.
    const auto unlessFlying = [this](void (BasicInfoUI::*show)()) {
        // The status is checked when a message arrives, not when the listener is added. A message
        // that comes during a fly-in is dropped, not kept for later.
        return [this, show] {
            if (!CommonConst::RewardAniStatus()) (this->*show)();
        };
    };
    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin,
           {this, unlessFlying(&BasicInfoUI::ShowCoins)});
    Listen(ModelMsg::Database_UpdateCredit, {this, unlessFlying(&BasicInfoUI::ShowDiamonds)});
    Listen(ModelMsg::Database_UpdateUSD, {this, unlessFlying(&BasicInfoUI::ShowCash)});
    Listen(ModelMsg::Database_UpdateGPCard, {this, unlessFlying(&BasicInfoUI::ShowGPCard)});
}

void BasicInfoUI::OnOpen(const Payload&) {
    ShowDiamonds();
    ShowLevel();
    ShowCoins();
    ShowCash();
    // This draws the card's balance too, so ShowGPCard needs no call of its own here.
    ShowStatus();
}

void BasicInfoUI::OnRedeemTitleClick() {
    if (!CommonGlobal::Instance().GiftSwitch()) return;
    Send(UICtrlMsg::C_OpenRedeemUI, RedeemType::cash);
    Show(cont_RedeemTitle, false);
    // Without the saved time, the next ShowDiamonds could bring the title straight back.
    PreferencesMgr::Instance().SetLastRedeemTitleTime(DateTimeMgr::GetCurrTimestamp());
}

void BasicInfoUI::ShowDiamonds() {
    const CommonGlobal& global = CommonGlobal::Instance();
    Show(text_diamonds, global.DiamondsString());
    // A tap saved at 100,000 counts as rested from 143,200 on, that second included.
    const bool hasRested =
        PreferencesMgr::Instance().LastRedeemTitleTime() <= DateTimeMgr::GetCurrTimestamp() - kRedeemTitleRestSeconds;
    // During the rest, or with the switch off, the title's page is left as it stands, not set to
    // hidden.
    if (global.GiftSwitch() && hasRested) Show(cont_RedeemTitle, global.CanRedeemCash());
}

void BasicInfoUI::ShowLevel() {
    const PreferencesMgr& save = PreferencesMgr::Instance();
    Show(text_level, ToText(save.Level()));
    if (pb_lv) pb_lv->SetValue(save.Level_progress());
}

void BasicInfoUI::ShowCoins() {
    Show(text_coin, CommonGlobal::Instance().CoinsString());
}

void BasicInfoUI::ShowCash() {
    Show(text_cash, CommonGlobal::Instance().CashString());
    Show(text_symol, CommonGlobal::Instance().Symol());
}

void BasicInfoUI::ShowGPCard() {
    const CommonGlobal& global = CommonGlobal::Instance();
    Show(text_gpCard, global.GPCardString());
    Show(cont_gpCard, GetModel<GPCardExchangeModel>()->IsGooglePlayCardVisable());
}

void BasicInfoUI::ShowStatus() {
    Show(cont_uiStatus, CommonGlobal::Instance().GiftSwitch());
    ShowGPCard();
    // The corners are measured once, after the page has been set, and are not followed later. That
    // is why they go out again whenever the status is refreshed.
    Send(CtrlMsg::SetRewardConst, RewardDefaultConst{.coinPos = CornerOf(img_coin),
                                                     .text_coin = text_coin,
                                                     .diamondPos = CornerOf(img_diamond),
                                                     .text_diamond = text_diamonds,
                                                     .cashPos = CornerOf(img_cash),
                                                     .text_cash = text_cash});
}

}  // namespace ProjectApp
