/*
 * Works out the state of the daily check-in from the check-in table and the progress in InfoModel,
 * which Init has to fetch before the progress is read.
 */
#include "game/engagement/check_in/CheckIn.h"

#include "game/data/Tables.h"
#include "net/info/InfoModel.h"

namespace ProjectApp {

void CheckInGlobal::Init() {
    infoModel_ = GetModel<InfoModel>();
}

const BasicDailyCheckIn& CheckInGlobal::Progress() const {
    return infoModel_->basic().OrEmpty().daily_check_in.OrEmpty();
}

int CheckInGlobal::GetCheckInAllDays() {
    return CheckInVOModel::Instance().GetCount();
}

int CheckInGlobal::GetReward(int day) {
    const CheckInVO* row = CheckInVOModel::Instance().GetVO(day);
    return row ? row->reward : 0;
}

bool CheckInGlobal::IsNeedOpenUI() const {
    const int daysLeft = GetCheckInAllDays() - GetSeverCheckInDays();
    // With 29 of 30 days counted, the last one is open while next_time is 0 or less, and taken
    // once it is positive.
    return daysLeft > 1 || (daysLeft == 1 && Progress().next_time <= 0);
}

AdsType CheckInGlobal::GetAds() const {
    const CheckInVO* today = CheckInVOModel::Instance().GetVO(GetNowCheckInDays());
    // Exactly one column must be 1 and the other 0; anything else, or a missing row, gives Null.
    if (today && today->interstitial == 1 && today->video == 0) return AdsType::interstitial;
    if (today && today->interstitial == 0 && today->video == 1) return AdsType::Video;
    return AdsType::Null;
}

}  // namespace ProjectApp
