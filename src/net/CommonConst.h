// Flags whose change wakes other modules, and the fixed texts of the common interface.
#pragma once

#include "framework/Corvel.h"

namespace ProjectApp {

struct CommonConst {
    static constexpr const char* defaultHead = "icon_defaultHead";
    static constexpr const char* defaultCountry = "nation_default";
    static constexpr const char* defaultCountry_prefix = "nation_";
    static constexpr const char* congratulation_prefix = "congreatulation_";
    static constexpr const char* default_X = "×";
    static constexpr const char* default_add = "+";
    static constexpr const char* Sprite_prefix = "Sprite/";

    static constexpr bool RewardUIIsNeedMask = true;
    static inline bool RaffleRedPiont = false;

    // Broadcasts may be shown. Switching it on shows those that have queued up.
    static bool OpenBroadcastFunc();
    static void SetOpenBroadcastFunc(bool on);

    // The update prompt is up, which keeps the reconnect window closed.
    static bool UpdataStatus();
    static void SetUpdataStatus(bool isUp);

    // A reward is flying in, and the balances hold their old texts until it lands.
    static bool RewardAniStatus();
    static void SetRewardAniStatus(bool isRunning);
};

}  // namespace ProjectApp
