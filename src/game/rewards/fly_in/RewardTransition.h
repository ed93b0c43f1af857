// The fly-in: seven icons land on a balance, whose text rolls up. Ask for one with CommonGlobal::ShowRewardAni.
#pragma once

#include <map>

#include "framework/core/ui/BaseUI.h"
#include "game/rewards/fly_in/RewardTrasitionInfo.h"
#include "net/CommonConfig.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/C506_rewardAni.h"

namespace ProjectApp {

class RewardTransitionUICtrl;

class RewardTransitionUI : public BoundUI<UI::C506_rewardAni::com_rewardAni> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& request) override;
    void OnClose() override;

    RewardTransitionUICtrl& Ctrl() const;
    void AimIcons();
    void RaiseAboveMask();
    void StartRollUp();

    RewardTrasitionInfo request_;
    bool isRollingUp_ = false;
    Handle<BaseUI> raisedWindow_;
};

// Every request gets a window of its own.
class RewardTransitionUICtrl : public Switched<CommonConfig::RewardAniUI, BaseUICtrl> {
public:
    void OpenUI(const Payload& request) override;
    // Takes the window, as a Handle<BaseUI>.
    void CloseUI(const Payload& window) override;

    // Takes the request's text over from any earlier roll-up. The callback runs on time whatever becomes of the text
    // or the window, because payouts live there.
    void RollUp(const RewardTrasitionInfo& request);

private:
    void AddListener() override;
    void OnDispose() override;

    std::vector<std::shared_ptr<RewardTransitionUI>> uis;
    std::map<const TextField*, Tween> textFieldTweenerDic;
};

}  // namespace ProjectApp
