// The redeem module's e-mail page: the address, the sign-in that a payout needs, and the server's answer.
#pragma once

#include <optional>

#include "game/rewards/redeem/RedeemUI.h"

namespace ProjectApp {

// Of those that are set, the first counts.
struct RedeemChoice {
    std::optional<GiftCardData> diamondCard;
    std::optional<RedeemVO> paypalCard;
    bool isSpecCoin = false;
};

class RedeemLoginUI : public RedeemPopup<UI::C503_redeem::com_login> {
public:
    void SetRedeemTypeStatus(int index) { ui->cont_topShow->SetPage(index); }
    void SetUIStatus(int index) { ui->cont_showStatus->SetPage(index); }
    void SetErrCode(const std::string& text) { ui->text_errCode->SetText(text); }

private:
    void AddListener() override;
    void OnOpen(const Payload& choice) override;

    std::shared_ptr<CashCardGCtrl> cardCtrl;
    std::shared_ptr<CashRayPalGCtrl> rayPalCtrl;
};

class RedeemLoginUICtrl : public RedeemWindowCtrl<RedeemLoginUI> {
public:
    RedeemLoginUICtrl() : Switched(UICtrlMsg::C_OpenCashLoginUI, UICtrlMsg::C_CloseCashLoginUI) {}

    // For a GiftCardData, a RedeemVO or a SpecCoinData. An open page takes the offer and keeps its drawing.
    void OpenUI(const Payload& offer) override;
    void CloseUI(const Payload& args) override;
    // Sends the redemption, or turns to the sign-in page; neither if the address or the balance will not do.
    void EmailLogin();
    void CheckMobile() { RedeemCard(); }

private:
    void AddListener() override;
    void BindLoginTokenFinish();
    void FinishCardRedeem(const Payload& text);
    bool PassesChecks() const;
    bool JudgeConsumption() const;
    void RedeemCard();

    RedeemChoice choice_;
};

}  // namespace ProjectApp
