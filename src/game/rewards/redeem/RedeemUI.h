// The redeem window: gift cards for diamonds, PayPal money for cash, and cash for diamonds. It is switched off.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/rewards/redeem/RedeemTypes.h"
#include "net/CommonConfig.h"
#include "ui_bindings/C503_redeem.h"

namespace ProjectApp {

// The layer and the mask are set here once for a window built on any binding. RedeemUI takes them
// over by deriving from this and does not override SetUIInfo.
template <class Binding>
class RedeemPopup : public BoundUI<Binding> {
    void SetUIInfo(UIInfo& info) override {
        info.layerType = UILayerType::Top;
        info.isNeedUIMask = true;
    }
};

// The switch is a template argument, so it is fixed when the program is built and cannot be turned
// at run time.
template <class TheUI>
using RedeemWindowCtrl = Switched<CommonConfig::RedeemUI, WindowCtrl<TheUI>>;

// A tap on an offer opens the e-mail page for it.
template <class Binding, class Offer>
class RedeemOfferGCtrl : public BaseGCtrl<Binding, Offer> {
    // A subclass that overrides Init must call this one too, or its cells no longer answer a tap.
    void Init() override {
        // The offer is read at the tap and not at Init, so a cell that has been given new data
        // sends the new offer. The base class depends on the template parameters, which is why its
        // members need this->.
        this->ui->onTap.Add({this, [this] { Send(UICtrlMsg::C_OpenCashLoginUI, this->data); }});
    }
};

class CashCardGCtrl : public RedeemOfferGCtrl<UI::C503_redeem::com_card, GiftCardData> {
public:
    void OnRefreshUI() override;
};

class CashRayPalGCtrl : public RedeemOfferGCtrl<UI::C503_redeem::com_payPal, RedeemVO> {
public:
    void OnRefreshUI() override;
};

class GiftCardGCtrl : public GCtrl<UI::C503_redeem::com_giftRedeem> {
public:
    void SetTopInfo();
    void SetGiftCardListInfo();
    void OnFreshView() override;

private:
    // The first fill and later refreshes share one path, so OnFreshView must also work as the very
    // first call on the page.
    void InitUI() override { OnFreshView(); }

    ItemList<CashCardGCtrl> items_;
};

class PayPalCardGCtrl : public GCtrl<UI::C503_redeem::com_payPalRedeem> {
public:
    void SetTopInfo();
    void SetPayPalListInfo();
    void OnFreshView() override;

private:
    void InitUI() override { OnFreshView(); }

    ItemList<CashRayPalGCtrl> mRaypalItems;
};

class CashGCtrl : public GCtrl<UI::C503_redeem::com_cashRedeem> {
public:
    void OnFreshView() override;

private:
    void InitUI() override;
};

class RedeemUI : public RedeemPopup<UI::C503_redeem::com_redeem> {
public:
    std::shared_ptr<GiftCardGCtrl> gift;
    std::shared_ptr<PayPalCardGCtrl> payPal;
    std::shared_ptr<CashGCtrl> cash;

    // No copy of the state is kept: the page of cont_showStatus is the state. The values of
    // RedeemType must therefore match the order of its pages.
    RedeemType UIStatus() const { return static_cast<RedeemType>(ui->cont_showStatus->Page()); }
    void SetUIStatus(RedeemType page) { ui->cont_showStatus->SetPage(static_cast<int>(page)); }
    void UpdataInfo();

private:
    void AddListener() override;
    void OnOpen(const Payload& page) override;
    // The latest redemption of that page's kind. The exchange has none, and leaves the title as it is.
    void SetGiftWalletTitle(RedeemType kind);
};

class RedeemUICtrl : public RedeemWindowCtrl<RedeemUI> {
public:
    RedeemUICtrl() : Switched(UICtrlMsg::C_OpenRedeemUI, UICtrlMsg::C_CloseRedeemUI) {}
    void OpenUI(const Payload& page) override;

private:
    void AddListener() override;
    void UpdataInfo();
    void UpdataGiftCards();
    void UpdatePayPalCard();
};

}  // namespace ProjectApp
