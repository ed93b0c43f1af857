// A request for a reward fly-in, and the targets that a screen registers for it.
#pragma once

#include "game/rewards/RewardRequests.h"
#include "game/rewards/fly_in/HeldPayout.h"
#include "runtime/widgets/Text.h"

namespace ProjectApp {

using RewardTextFormat = Delegate<std::string(double)>;

// The parameter of CtrlMsg::SetRewardConst. Points are on the screen.
struct RewardDefaultConst {
    Vec2 coinPos{0, 0};
    Handle<TextField> text_coin;
    Vec2 diamondPos{0, 0};
    Handle<TextField> text_diamond;
    Vec2 cashPos{0, 0};
    Handle<TextField> text_cash;
    std::string topUI = "BasicInfoUI";       // The window to raise above the fly-in's mask.
    std::string S_Coin, S_Diamonds, S_Cash;  // Icon names; an empty one keeps the present icon.
    RewardTextFormat coinTextEvent, diamondTextEvent, cashTextEvent;
    DiamondPayout diamondTextShows = DiamondPayout::Diamonds;
};

// The targets in force.
struct RewardConst {
    static constexpr char kDiamondIcon[] = "img_rewardDiamond";

    static RewardConst& Instance();
    void Register(const RewardDefaultConst& targets);

    std::string S_Coin = "icon_coins", S_Diamonds = kDiamondIcon, S_Cash = "img_cash";
    Vec2 S_CoinPos{0, 0}, S_DiamondsPos{0, 0}, S_CashPos{0, 0};
    Handle<TextField> S_CoinText, S_DiamondsText, S_CashText;
    float textTime = 0.5f;    // Seconds that the roll-up takes.
    std::string rewardAudio;  // The landing sound of a request that names none.
    std::string topUI;
    RewardTextFormat coinTextEvent, diamondTextEvent, cashTextEvent;
    DiamondPayout diamondTextShows = DiamondPayout::Diamonds;
};

// The parameter of UICtrlMsg::C_OpenRewardTrasitionUI. What it leaves empty comes from RewardConst.
struct RewardTrasitionInfo {
    ProjectApp::RewardType RewardType = ProjectApp::RewardType::diamond;
    double lastValue = 0;
    double newValue = 0;
    Vec3 target{0, 0, 0};
    Handle<TextField> gText;
    Handle<Widget> highestObject;  // Lifted above every window during the flight, in place of the top window.
    std::string audio;
    Action callback;                               // Runs exactly once.
    DiamondPayout pays = DiamondPayout::Diamonds;  // For the diamond kind.
    HeldPayout announced;                          // Released as the flight starts.

    RewardTrasitionInfo() = default;
    RewardTrasitionInfo(double from, double to, Action onLanded)
        : lastValue(from), newValue(to), callback(std::move(onLanded)) {}

    Vec2 GetPossition() const;
    Handle<TextField> GetGTextField() const;  // Empty when there is nothing to roll.
    std::string GetRewardURL() const;
    std::string TextOf(double value) const;
};

}  // namespace ProjectApp
