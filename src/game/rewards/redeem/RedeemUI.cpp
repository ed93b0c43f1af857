/*
 * Draws the redeem window with its gift card, PayPal and cash pages, and keeps it current while it
 * is open. The controller opens the window and then asks RedeemCtrl for the first data; each later
 * change arrives as a message and redraws the part it concerns. The pages hold no balances or
 * offers of their own but read them from CommonGlobal and the two card models at every redraw. The
 * wallet button borrows its title from the newest data in the wallet's record lists.
 */
#include "game/rewards/redeem/RedeemUI.h"

#include <cmath>
#include <map>

#include "framework/core/modules/ModuleMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/redeem/GiftWallet.h"
#include "game/rewards/redeem/RedeemOffers.h"
#include "net/CommonLoadMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using UI::C503_redeem::btn_card;
using UI::C503_redeem::com_card;

struct ProviderLook {
    int cardPage;
    int buttonPage;
};

// The provider must match a key exactly, including case and spaces; otherwise the result is null.
// The map is static, so the returned pointer stays valid after the call.
const ProviderLook* LookOf(const std::string& provider) {
    static const std::map<std::string, ProviderLook> kLooks = {
        {"Amazon", {com_card::Showstatus_Amazon, btn_card::Showstatus_orange}},
        {"Xbox Live", {com_card::Showstatus_Xbox_Live, btn_card::Showstatus_orange}},
        {"Google play", {com_card::Showstatus_Google_play, btn_card::Showstatus_blue}},
        {"iTunes", {com_card::Showstatus_iTunes, btn_card::Showstatus_blue}},
        {"PayPal", {com_card::Showstatus_PayPal, btn_card::Showstatus_blue}},
        {"Playstation Network", {com_card::Showstatus_Playstation_Network, btn_card::Showstatus_green}},
        {"Steam Wallet", {com_card::Showstatus_Steam_Wallet, btn_card::Showstatus_green}},
    };
    const auto found = kLooks.find(provider);
    return found == kLooks.end() ? nullptr : &found->second;
}

// A template because the pages are separate generated types that merely share these field names.
template <class Page>
void ShowCountry(Page& page, const std::string& country) {
    page.gld_flag->SetSource(CommonLoadMgr::GetFlag(country));
    page.text_country->SetText(country);
}

template <class Page>
void ShowCash(Page& page) {
    page.text_symol->SetText(CommonGlobal::Instance().Symol());
    page.text_cash->SetText(CommonGlobal::Instance().CashString());
}

void Exchange() {
    CommonGlobal& global = CommonGlobal::Instance();
    // The rate is cut to a whole number first: at 100.7, a balance of 100 diamonds is enough.
    // RedeemCtrl works out the amount to send by itself, so the message carries none.
    if (global.Diamonds() < std::trunc(global.CreaditExchangeRate())) return global.ShowTips("NOT ENOUGH DIAMONDS");
    Send(CtrlMsg::RedeemCash);
}

}  // namespace

void CashCardGCtrl::OnRefreshUI() {
    ui->text_symbol->SetText(data.currency);
    ui->text_cashNumber->SetText(ToText(data.amount));
    ui->btn_card->text_diamondNumber->SetText(ToText(data.credit));

    const ProviderLook* look = LookOf(data.provider);
    // Exactly one of the two images is visible. Both are set on each refresh because the same card
    // may have shown another provider before.
    ui->Child("img_provider")->SetVisible(look != nullptr);
    ui->Child("img_unknownProvider")->SetVisible(!look);
    // An unknown provider has no pages to choose, so both page controllers stay as they were.
    if (!look) return;
    ui->cont_showStatus->SetPage(look->cardPage);
    ui->btn_card->cont_showStatus->SetPage(look->buttonPage);
}

void CashRayPalGCtrl::OnRefreshUI() {
    const CommonGlobal& global = CommonGlobal::Instance();
    // Shows the converted amount with two decimals: a rate of 5 and an amount of 10 read 50.00.
    // The e-mail page checks the cash balance against the same product, without its fraction.
    ui->text_Paypal->SetText(Format("reach [color=#FFFF00]{0}{1:f2}[/color] to cash out to paypal", global.Symol(),
                                    global.UseRate() * data.amount));
}

void GiftCardGCtrl::SetTopInfo() {
    ui->text_diamond->SetText(CommonGlobal::Instance().DiamondsString());
    // Shows the country the gift list was last requested for, which is the fallback after a retry.
    // The PayPal page shows the player's own country instead.
    ShowCountry(*ui, GetModel<GiftCardModel>()->GiftCountry);
}

void GiftCardGCtrl::SetGiftCardListInfo() {
    items_.Fill(*ui->list_giftRedeem, GetModel<GiftCardModel>()->GiftCardList());
    // Counts the rows after Fill, so the empty notice matches what the list now holds.
    ui->Child("gp_empty")->SetVisible(ui->list_giftRedeem->ItemCount() == 0);
}

void GiftCardGCtrl::OnFreshView() {
    SetTopInfo();
    SetGiftCardListInfo();
}

void PayPalCardGCtrl::SetTopInfo() {
    ShowCash(*ui);
    ShowCountry(*ui, CommonGlobal::Instance().Country());
}

void PayPalCardGCtrl::SetPayPalListInfo() {
    mRaypalItems.Fill(*ui->list_payPalRedeem, GetModel<PayPalCardModel>()->PayPalList());
}

void PayPalCardGCtrl::OnFreshView() {
    SetTopInfo();
    SetPayPalListInfo();
}

void CashGCtrl::InitUI() {
    ui->btn_redeem->onTap.Add([] { Exchange(); });
    OnFreshView();
}

void CashGCtrl::OnFreshView() {
    const CommonGlobal& global = CommonGlobal::Instance();
    ShowCash(*ui);
    ui->text_diamond->SetText(global.DiamondsString());
    ui->text_diamondConsume->SetText(ToText(global.RedeemCashConsumeDiamonds()));
    ui->text_obtainCash->SetText(ToText(global.RedeemCashNumber(), "f2"));
    ui->text_obtainCashSymol->SetText(global.Symol());
}

void RedeemUI::AddListener() {
    const auto onGiftTab = [this] {
        SetGiftWalletTitle(RedeemType::gift);
        gift->OnFreshView();
    };
    const auto onPayPalTab = [this] {
        SetGiftWalletTitle(RedeemType::paypal);
        payPal->OnFreshView();
    };
    ui->btn_diamondToggle->onTap.Add({this, onGiftTab});
    ui->btn_cashToggle->onTap.Add({this, onPayPalTab});
    // The wallet title is left alone here, as the cash page has no records of its own to name it
    // after.
    ui->btn_redeemToggle->onTap.Add({this, [this] { cash->OnFreshView(); }});
    // Passes the number of the current page, from which the wallet decides which records to list.
    ui->btn_giftWallet->onTap.Add({this, [this] { Send(UICtrlMsg::C_OpenGiftWalletUI, ui->cont_showStatus->Page()); }});
    ui->btn_close->onTap.Add({this, &RedeemUI::CtrlCloseUI});
}

void RedeemUI::OnOpen(const Payload& page) {
    // The three page controllers are created before anything below or any later update uses them.
    gift = MakeInitialised<GiftCardGCtrl>(ui->com_giftRedeem);
    payPal = MakeInitialised<PayPalCardGCtrl>(ui->com_payPalRedeem);
    cash = MakeInitialised<CashGCtrl>(ui->com_cashRedeem);
    // Gives the button a title even when the window opens on the cash page, for which
    // SetGiftWalletTitle changes nothing.
    SetGiftWalletTitle(RedeemType::gift);

    const RedeemType wanted = page.GetOr(UIStatus());
    // A page number outside the enumeration, such as 3, is ignored and the current page stays.
    if (wanted >= RedeemType::gift && wanted <= RedeemType::cash) SetUIStatus(wanted);
}

// Refreshes balances and titles but does not refill the gift and PayPal lists; those are redrawn
// by their tabs and by their own messages.
void RedeemUI::UpdataInfo() {
    gift->SetTopInfo();
    payPal->SetTopInfo();
    cash->OnFreshView();
    SetGiftWalletTitle(UIStatus());
}

void RedeemUI::SetGiftWalletTitle(RedeemType kind) {
    if (kind == RedeemType::cash) return;
    const auto records = kind == RedeemType::gift ? GiftWalletRecords() : CashWalletRecords();
    // Uses the first record in the server's order, or a fixed title when there is none.
    ui->btn_giftWallet->SetTitle(records.empty() ? "GIFT WALLET" : records.front().description);
}

void RedeemUICtrl::AddListener() {
    Listen(CtrlMsg::Info_Updated, {this, &RedeemUICtrl::UpdataInfo});
    // The balances in a message are taken over only after Info_Updated.
    Listen(ModelMsg::Database_UpdateCredit, {this, &RedeemUICtrl::UpdataInfo});
    Listen(ModelMsg::Database_UpdateUSD, {this, &RedeemUICtrl::UpdataInfo});
    Listen(CtrlMsg::FreshGiftCard, {this, &RedeemUICtrl::UpdataGiftCards});
    Listen(CtrlMsg::FreshPayPalCard, {this, &RedeemUICtrl::UpdatePayPalCard});
}

void RedeemUICtrl::OpenUI(const Payload& page) {
    CommonGlobal& global = CommonGlobal::Instance();
    if (!global.GiftSwitch()) return global.ShowTips("Function not open");
    if (IsUIOpen()) return;
    WindowCtrl::OpenUI(page);
    // Sent after the window is open. RedeemCtrl ignores it once its first requests have gone out,
    // so reopening does not repeat them.
    Send(CtrlMsg::InitRedeemInfo);
}

void RedeemUICtrl::UpdataInfo() {
    if (IsUIOpen()) ui->UpdataInfo();
}

void RedeemUICtrl::UpdataGiftCards() {
    // The page controllers are created in OnOpen, so the open check also guards against using them
    // before they exist.
    if (IsUIOpen()) ui->gift->OnFreshView();
}

void RedeemUICtrl::UpdatePayPalCard() {
    if (IsUIOpen()) ui->payPal->OnFreshView();
}

}  // namespace ProjectApp
