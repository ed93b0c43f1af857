// Flags that the economy's screens, the guide and the world share.
#pragma once

#include <map>
#include <string>

#include "framework/Corvel.h"
#include "runtime/base/Math.h"

namespace ProjectApp {

struct LogicConst {
    static constexpr int MaxBagCount = 2;
    static constexpr int GuideIndexMax = 20;
    static constexpr char NotOpenStr[] = "Function Is Not Open!!";

    static inline bool isBox = false;
    static inline bool isEditor = false;
    static inline bool isCombining = false;    // A dish is flying to the merge area.
    static inline bool isDraging = false;      // The camera is being dragged or zoomed; the world ignores taps.
    static inline bool canUnlockShop = false;  // The next market level is open and affordable.
    static inline bool isShowBag = false;
    static inline bool isProcedureFinish = false;  // The game has started, so absences count.
    static inline bool hasOfflineProfit = false;
    static inline bool HasCheckOutRead = false;  // The checkouts' badge is showing.
    static inline double OneMinueProfit = 0;
    static inline double OneSecondProfit = 0;
    static inline float speedValue = 1;  // The game's speed, which tapping raises.

    static inline bool needGuide = false;
    static inline bool isGuiding = false;
    static inline bool needQuickBus = false;
    static inline std::map<std::string, Vec3> dicPos;  // Where the guide finds the controls it points at.

    static inline bool GM_IsTen = false;
};

}  // namespace ProjectApp
