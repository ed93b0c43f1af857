// App events for the analytics service, and the controller that reports spent coins.
#pragma once

#include <string>

#include "framework/core/modules/Module.h"

namespace ProjectApp {

// The event carries the text "Coin" or "Credit", chosen in SpendCreditsEvent, and not these
// numbers.
enum class FBMoneyType { Coin = 0, Credit = 1 };

namespace FBStatisticConst {
// These texts leave the game as event names and keys, so changing one would make the service see a
// different event.
inline constexpr char EVENT_NAME_ACTIVATED_APP[] = "fb_mobile_activate_app";
inline constexpr char EVENT_NAME_ACHIEVED_LEVEL[] = "fb_mobile_level_achieved";
inline constexpr char EVENT_NAME_SPENT_CREDITS[] = "fb_mobile_spent_credits";
inline constexpr char EVENT_PARAM_LEVEL[] = "fb_level";
inline constexpr char EVENT_PARAM_CONTENT_TYPE[] = "fb_content_type";
inline constexpr char EVENT_PARAM_CONTENT_ID[] = "fb_content_id";
inline constexpr char EVENT_PARAM_VALUE_YES[] = "1";
inline constexpr char EVENT_PARAM_VALUE_NO[] = "0";
inline constexpr char EVENT_PARAM_VALUE_TO_SUM[] = "_valueToSum";
}  // namespace FBStatisticConst

namespace FBStatisticUtil {
void AchieveLevelEvent(const std::string& level);
// A totalValue beyond float's range is limited to it, and the sign is kept: StatisticCtrl passes
// spent coins as a negative amount.
void SpendCreditsEvent(FBMoneyType contentType, const std::string& contentId, double totalValue);
}  // namespace FBStatisticUtil

class StatisticCtrl : public BaseCtrl, public ModuleInstance<StatisticCtrl> {
protected:
    void AddListener() override;
};

}  // namespace ProjectApp
