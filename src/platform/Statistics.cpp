/*
 * Turns game progress and spending into analytics events and sends them through ChannelMgr.
 * StatisticCtrl watches the coin balance, and a drop runs through SpendCreditsEvent to
 * SendFBEvent.
 */
#include "platform/Statistics.h"

#include "framework/core/messages/PreferencesDispatcher.h"
#include "game/data/Preferences.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {

void FBStatisticUtil::AchieveLevelEvent(const std::string& level) {
    using namespace FBStatisticConst;
    ChannelMgr::Instance().SendFBEvent(EVENT_NAME_ACHIEVED_LEVEL, ChannelMgr::Parameters{{EVENT_PARAM_LEVEL, level}});
}

void FBStatisticUtil::SpendCreditsEvent(FBMoneyType contentType, const std::string& contentId, double totalValue) {
    using namespace FBStatisticConst;
    // The service sums in single precision, which a late-game price can exceed.
    constexpr double kLimit = std::numeric_limits<float>::max();
    // The clamp comes before the cast, because converting a double beyond float's range is
    // undefined behaviour.
    ChannelMgr::Instance().SendFBEvent(
        EVENT_NAME_SPENT_CREDITS, static_cast<float>(std::clamp(totalValue, -kLimit, kLimit)),
        ChannelMgr::Parameters{{EVENT_PARAM_CONTENT_TYPE, contentType == FBMoneyType::Coin ? "Coin" : "Credit"},
                               {EVENT_PARAM_CONTENT_ID, contentId}});
}

void StatisticCtrl::AddListener() {
    Listen(PreferencesDispatcher<double>::Instance(), PreferencesMsg::coin, [](const ChangeValue<double>& change) {
        // A change from 500 to 380 gives -120, which is sent with its sign; a rise or an unchanged
        // balance sends nothing.
        const double delta = change.newValue - change.oldValue;
        if (delta < 0) FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Coin, "Coin_Null", delta);
    });
}

}  // namespace ProjectApp
