// The rules of the daily check-in, over the progress that the server keeps.
#pragma once

#include <array>

#include "framework/core/modules/ModuleMgr.h"
#include "net/messages/InfoMessages.h"

namespace ProjectApp {

class InfoModel;

enum class AdsType { Null = 1, interstitial, Video };

// The days on the map: the first week's, and afterwards the milestones.
struct CheckInModel : BaseModel {
    static constexpr std::array oneWeekList = {1, 2, 3, 4, 5, 6, 7};
    static constexpr std::array specialList = {7, 14, 21, 28, 29, 30};
};

// Days count from 1. The server counts a check-in only on the day after it, and until then marks it with `next_time`.
class CheckInGlobal : public Singleton<CheckInGlobal> {
public:
    void Init();

    static int GetCheckInAllDays();
    // In diamonds; 0 for a day that the table lacks.
    static int GetReward(int day);

    // False once the last day has been taken.
    bool IsNeedOpenUI() const;
    bool TodayReceiveReward() const { return !IsNeedOpenUI() || Progress().next_time != 0; }
    // The check-ins before today, those including today's, and today's day.
    int GetSeverCheckInDays() const { return std::clamp(Progress().day, 0, GetCheckInAllDays()); }
    int GetCheckInDays() const { return TodayReceiveReward() ? GetNowCheckInDays() : GetSeverCheckInDays(); }
    int GetNowCheckInDays() const { return DaysAhead(1); }

    int GetTodayReward() const { return IsNeedOpenUI() ? GetReward(DaysAhead(1)) : 0; }
    int GetTomorrowReward() const { return IsNeedOpenUI() ? GetReward(DaysAhead(2)) : 0; }
    bool IsOneWeek() const { return Progress().day < std::ssize(CheckInModel::oneWeekList); }
    AdsType GetAds() const;

private:
    const BasicDailyCheckIn& Progress() const;
    int DaysAhead(int days) const { return std::min(GetSeverCheckInDays() + days, GetCheckInAllDays()); }

    Handle<InfoModel> infoModel_;
};

}  // namespace ProjectApp
