// The invite window with its ladder, the popup that rewards entering a code, and the ladder's e-mail page.
#pragma once

#include "game/engagement/invite/InviteCode.h"
#include "game/engagement/invite/NewInviteModel.h"
#include "game/rewards/cards/CardCongratulation.h"
#include "game/rewards/cards/CardPayout.h"
#include "net/messages/InfoMessages.h"
#include "ui_bindings/G011_invite.h"

namespace ProjectApp {

// The same requests as the cards', except that a PayPal reward may also cite a rung.
struct NewInviteProxy : ActivityCardCongratulationProxy {
    // The reward for a friend's code, owed once the server has accepted the code: it goes however many requests are out.
    static std::string SendPayPalRewardFromCommonConfig(float change, const BaseVO& vo) {
        return SavePayPalSpecCoin(change, vo, "staticValue", ActivityCardModel::PayPalRedeemName, true);
    }
    static std::string SendUpdatePayPalReward(float change, const BaseVO& vo) {
        return SavePayPalSpecCoin(change, vo, "PayPalCardPrice", ActivityCardModel::PayPalRedeemName);
    }
};

class NewInviteRewardGCtrl : public BaseGCtrl<UI::G011_invite::com_redeemBar, const InviteVO*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void OnItemClick();
};

class NewInviteUI : public BoundUI<UI::G011_invite::com_invite> {
public:
    void RefreshDisplay();

private:
    void SetUIInfo(UIInfo& info) override { info.isNeedUIMask = info.isNeedUIAnimation = true; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;
    void OnGetClick();

    ItemList<NewInviteRewardGCtrl> rewardItems_;
};

// It takes the place of the older invite window, which it switches off before that one's controller is made.
class NewInviteUICtrl : public WindowCtrl<NewInviteUI> {
public:
    NewInviteUICtrl() : WindowCtrl(UICtrlMsg::NewInviteUI_Open, UICtrlMsg::NewInviteUI_Close) {}
    void GetInviteFriendReward(const std::string& inputCode);

private:
    void OnInit() override;
    void AddServerListener() override;
    void OnS2C_invited(const S2C_invited& reply);
    void OnAccepted(const MoneyRequest& code, const BaseS2CJsonProto& reply);
    void OfferReward(const std::string& code, bool isRepeat);
    void OpenReward();
    void OnUpdateSpecCoinResp(const S2C_update_spec_coin& reply);

    InviteCodeEntry entry_;
};

// It can only be claimed. A Claim while the reward's request is out is kept until the server has answered: then the
// reward flies in, or the popup closes without a flight if the server refused it. An answer that is a repeat closes it
// at once, without a flight: another copy of the code's request was paid, and showed it.
class NewInviteRewardUI : public BoundUI<UI::G007_goldenEgg::com_congratulations> {
    void SetUIInfo(UIInfo& info) override { info.isNeedUIMask = info.isNeedUIAnimation = true; }
    void OnOpen(const Payload&) override;
    void OnClose() override;
    void OnClaimClick();
    void FlyInOnceAnswered();

    bool isClaimed_ = false;
    bool isFlown_ = false;
};

class NewInviteRewardUICtrl : public WindowCtrl<NewInviteRewardUI> {
public:
    NewInviteRewardUICtrl() : WindowCtrl(UICtrlMsg::NewInviteRewardUI_Open, UICtrlMsg::NewInviteRewardUI_Close) {}
};

class NewInviteEmailModel : public BaseModel {};
class NewInviteEmailUI : public PayoutEmailUI {};

// It also shows the server's refusals, for the activity cards as well as for the ladder.
class NewInviteEmailUICtrl : public PayoutEmailUICtrl<NewInviteEmailUI> {
public:
    NewInviteEmailUICtrl()
        : PayoutEmailUICtrl(UICtrlMsg::NewInviteEmailUI_Open, UICtrlMsg::NewInviteEmailUI_Close, kRungPayout) {}

private:
    void AddServerListener() override;
    PayoutOffer OfferOf(const Payload& row) const override;
    void Book(int id) override;
};

}  // namespace ProjectApp
