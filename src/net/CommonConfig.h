// The on/off switches of the game's optional modules.
#pragma once

#include <string_view>

#include "framework/Corvel.h"

namespace ProjectApp {

class ModuleSwitch {
public:
    constexpr ModuleSwitch(std::string_view name, bool startsOn) : name_(name), startsOn_(startsOn) {}

    explicit operator bool() const;
    // Has no effect on a pinned switch.
    void Set(bool on) const;

private:
    std::string_view name_;
    bool startsOn_;
};

// clang-format off
#define FOR_EACH_MODULE_SWITCH(X) \
    X(ActivityUI, true) \
    X(BasicInfoUI, false) \
    X(BroadcastUI, true) \
    X(CheckInUI, false) \
    X(CongratulationUI, true) \
    X(InviteUI, true) \
    X(LoadingUI, true) \
    X(RaffleUI, true) \
    X(GameLoadingUI, true) \
    X(LoginUI, true) \
    X(ReconnectUI, true) \
    X(UpdataUI, true) \
    X(WaterMaskUI, true) \
    X(FeedBackUI, true) \
    X(RateUsUI, true) \
    X(RedeemUI, false) \
    X(RewardAniUI, true) \
    X(TaskAchievementUI, true) \
    X(TipsUI, true) \
    X(WakeUpUI, true) \
    X(PayPalTrialUI, false) \
    X(GooglePlayCardUI, false) \
    X(AmazonSNSUI, false) \
    X(PPRedeemUI, false)
// clang-format on

namespace CommonConfig {

#define DECLARE_SWITCH(Name, startsOn) inline constexpr ModuleSwitch Name{#Name, startsOn};
FOR_EACH_MODULE_SWITCH(DECLARE_SWITCH)
#undef DECLARE_SWITCH

// Fixes a switch for this run, whatever the game sets later. False when there is none of that name.
bool Pin(std::string_view name, bool on);

}  // namespace CommonConfig

// A controller that attaches nothing while its switch is off:
//
//     class RaffleCtrl : public Switched<CommonConfig::RaffleUI, BaseCtrl>
template <const ModuleSwitch& Switch, class Ctrl>
class Switched : public Ctrl {
public:
    using Ctrl::Ctrl;

protected:
    bool IsSwitchedOn() const override { return static_cast<bool>(Switch); }
};

}  // namespace ProjectApp
