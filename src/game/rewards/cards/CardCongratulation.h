// Requests that raise a card balance, what follows their replies, and the popup that such a reply closes.
#pragma once

#include "game/rewards/cards/ActivityCardUI.h"
#include "net/messages/BalanceMessages.h"
#include "ui_bindings/G007_goldenEgg.h"

namespace ProjectApp {

// Each asks for `change` dollars and cites the row that justifies them. The request is kept until the server has
// answered it, also across a restart; each gives its id, which is empty when the row belongs to no table, or when as many
// requests are out as may be (MoneyRequests::HasRoom) and the dollars are not owed already.
struct ActivityCardCongratulationProxy {
    static std::string SavePayPalSpecCoin(float change, const BaseVO& vo, std::string_view fieldName,
                                          std::string_view redeemTypeName, bool isOwed = false);

    static std::string SendUpdatePayPalReward(float change, const BaseVO& config) {
        return SavePayPalSpecCoin(change, config, "staticValue", ActivityCardModel::PayPalRedeemName);
    }
    static std::string SendUpdateGooglePlayReward(float change, const BaseVO& config) {
        return SavePayPalSpecCoin(change, config, "staticValue", ActivityCardModel::GooglePlayRedeemName);
    }
};

class ActivityCardCongratulationModel : public BaseModel {
public:
    bool CanAddActivityCard() const;
};

// It has no controls: only its close message, or a card balance that has changed, ends it.
class ActivityCardCongratulationUI : public CardPopup<UI::G007_goldenEgg::com_goldenEgg> {
    void OnOpen(const Payload&) override;
    void OnClose() override;
};

class ActivityCardCongratulationUICtrl : public WindowCtrl<ActivityCardCongratulationUI> {
public:
    ActivityCardCongratulationUICtrl()
        : WindowCtrl(UICtrlMsg::ActivityCardCongratulationUI_Open, UICtrlMsg::ActivityCardCongratulationUI_Close) {}
    void OpenUI(const Payload& args) override;
    // Plays a video, which earns nothing. No button leads here.
    void OnClaimClick();

private:
    void AddListener() override;
    void AddServerListener() override;
    void OnUpdateSpecCoinResp(const S2C_update_spec_coin& reply);
};

}  // namespace ProjectApp
