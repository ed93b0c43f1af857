// The popups that hand out the economy's rewards: card money at a tap or after a video, and the diamond chest.
#pragma once

#include "framework/core/ui/StackingWindowCtrl.h"
#include "game/rewards/RewardRequests.h"
#include "game/rewards/claims/AnnouncedDiamonds.h"
#include "game/rewards/fly_in/HeldPayout.h"
#include "ui_bindings/G012_universalWindows.h"
#include "ui_bindings/G029_claim.h"

namespace ProjectApp {

class GetRewardModel : public BaseModel {};
class GetRewardWithAdModel : public BaseModel {};
class GetDiadmondModel : public BaseModel {};
class GetRewardCtrl : public BaseCtrl, public ModuleInstance<GetRewardCtrl> {};
class GetRewardWithAdCtrl : public BaseCtrl, public ModuleInstance<GetRewardWithAdCtrl> {};
class GetDiadmondCtrl : public BaseCtrl, public ModuleInstance<GetDiadmondCtrl> {};

// Shows one GetRewardData, and pays it at most once.
template <class Binding>
class ClaimUI : public BoundUI<Binding> {
protected:
    // A reward that is already earned as the popup opens is paid then, so that a quit while it waits loses nothing.
    virtual bool PaysAsItOpens() const { return false; }
    // Saves the Google Play value, or asks for the PayPal dollars. False when they could not be asked for.
    bool Pay();
    // Pays if that has not been done, then flies the payment in once it is paid. A PayPal reward that cannot be asked
    // for stays claimable; one that is asked for waits for the server's answer, and one that the server refuses closes
    // the popup with no flight.
    void Claim();
    // For callbacks that have to pay even when the popup has been closed meanwhile.
    template <class Self>
    std::shared_ptr<Self> KeepAlive() {
        return std::static_pointer_cast<Self>(this->shared_from_this());
    }

private:
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& request) override;
    void OnClose() override;
    void CloseIfOpen();
    void FlyInOnceAnswered();

    GetRewardData data_;
    double before_ = 0;  // The balance before the payment.
    HeldPayout announced_;
    std::string request_;  // The PayPal dollars' request, kept in the save until the server has answered it.
    bool isPaid_ = false;
    bool isRefused_ = false;
    bool isClaimed_ = false;
    bool isFlown_ = false;
};

// Its reward has been earned before it opens. The other popup pays only once its video has been watched.
class GetRewardUI : public ClaimUI<UI::G029_claim::com_claim> {
    void AddListener() override;
    bool PaysAsItOpens() const override { return true; }
};

class GetRewardWithAdUI : public ClaimUI<UI::G029_claim::com_watchAD> {
    void AddListener() override;
    void OnWatchClick();
    void OnWatched();

    bool hasWatched_ = false;
};

// Both drop a request that comes while their popup is open.
class GetRewardUICtrl : public WindowCtrl<GetRewardUI> {
public:
    GetRewardUICtrl() : WindowCtrl(UICtrlMsg::GetRewardUI_Open, UICtrlMsg::GetRewardUI_Close) {}
};

class GetRewardWithAdUICtrl : public WindowCtrl<GetRewardWithAdUI> {
public:
    GetRewardWithAdUICtrl() : WindowCtrl(UICtrlMsg::GetRewardWithAdUI_Open, UICtrlMsg::GetRewardWithAdUI_Close) {}
};

// Pays as it opens, and flies the diamonds in as it closes, whatever closes it.
class GetDiadmondUI : public BoundUI<UI::G012_universalWindows::com_chest1> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload&) override;
    void OnClose() override;

    AnnouncedDiamonds reward_;
};

class GetDiadmondUICtrl : public StackingWindowCtrl<GetDiadmondUI> {
public:
    GetDiadmondUICtrl() : StackingWindowCtrl(UICtrlMsg::GetDiadmondUI_Open, UICtrlMsg::GetDiadmondUI_Close) {}
};

}  // namespace ProjectApp
