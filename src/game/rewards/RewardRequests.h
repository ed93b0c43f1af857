// What a feature hands to the windows that announce, pay and fly in its rewards.
#pragma once

#include <string>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"

namespace Corvel {
struct BaseVO;
}

namespace ProjectApp {

// The three slots that a fly-in can land on. The screen that registers them decides which balance each one shows.
enum class RewardType { coin = 1, diamond, cash };

// Two currencies share the diamond slot. Its text rolls only for the one that it shows.
enum class DiamondPayout { Diamonds, PayPalDollars };

enum class E_GetRewadType { GpCard, PpCard };

// The request for a claim popup.
struct GetRewardData {
    E_GetRewadType type = E_GetRewadType::GpCard;
    float value = 0;                // US dollars.
    const BaseVO* param = nullptr;  // With keyString, the table cell that justifies it.
    std::string keyString = "value";
    Action onClose;
};

// The optional request for the gift-card congratulation.
struct GPCardCongratulationInfo {
    bool AddGPCardFromOtherModule = false;  // The value is AddGPCardValue, not that of the next card of the track.
    float AddGPCardValue = 0;
    Action closeUICallBack;
    Action adClickCallBack;
    Action successAddGPCardCallBack;
};

}  // namespace ProjectApp
