/*
 * Converts between Unix seconds, DateTime values and the texts that windows show, and keeps no
 * state of its own. The DateUtils functions work on int seconds, for clock times and countdowns,
 * while those of DateUtil work on whole dates. The clock itself is read through DateTimeMgr.
 */
#include "game/startup/DateUtils.h"

#include "framework/core/DateTimeMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// Months count from 1 and the table from 0, so March is entry 2. Three letters give "Mar"; npos
// gives the whole name, because substr stops at the end of the text. The table keeps the month in
// English whatever the device's language.
std::string DateWithMonthName(DateTime date, size_t letters) {
    static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    return Format("{0} {1}", kMonths[date.Month() - 1].substr(0, letters), date.ToString("dd, yyyy"));
}

}  // namespace

DateTime DateUtils::GetTime(int timeStamp) {
    return DateTime::FromUnixSeconds(timeStamp);
}

int DateUtils::ConvertDateTimeInt(DateTime time) {
    // An int holds Unix seconds only up to January 2038. Later times stay at the largest int
    // instead of wrapping round to a negative one.
    return SaturateCast<int>(time.UnixSeconds());
}

int DateUtils::GetNowClientTime() {
    return ConvertDateTimeInt(DateTimeMgr::GetCurrDateTime());
}

// This is no Unix time but the full hours of today in seconds: at 14:25:30 it gives 14 * 3600 =
// 50400. The minute function likewise gives 25 * 60 = 1500.
int DateUtils::GetNowHourTimeStamp() {
    return DateTimeMgr::GetNowHour() * kHour;
}

int DateUtils::GetNowMinuteTimeStamp() {
    return DateTimeMgr::GetNowMinute() * kMinute;
}

int DateUtils::GetNowSecondTimeStamp() {
    return DateTimeMgr::GetNowSecond();
}

int DateUtils::GetNowTimeStampFromZeroOClock() {
    // The clock is read once, so that all three parts belong to the same moment. Adding up the
    // three functions above could mix two minutes. 14:25:30 gives 50400 + 1500 + 30 = 51930.
    const DateTime now = DateTimeMgr::GetCurrDateTime();
    return now.Hour() * kHour + now.Minute() * kMinute + now.Second();
}

// Expects a number from zero up: 7 becomes "07" and 12 stays as it is.
std::string DateUtils::FixZero(int number) {
    return Format(number <= 9 ? "0{0}" : "{0}", number);
}

std::string DateUtils::GetTimeDiff(int diff) {
    // The remainder drops whole days: 90000 seconds are a day and an hour, and show as one hour.
    return diff < 0 ? "0" : DateTimeMgr::GetIntervalHMSTextEn(diff % kDay);
}

std::string DateUtils::GetTimeDiffMinuteAndSecond(int diff) {
    return diff < 0 ? "0" : DateTimeMgr::GetIntervalMSTextEn(diff % kHour);
}

std::string DateUtils::GetTimeDiffShowAll(int diff) {
    if (diff <= 0) return ToText(diff);
    // Format gets all four numbers each time, and the pattern picks some by index. 93784 seconds
    // split into 1, 2, 3 and 4, and the day pattern shows 1, 02 and 03 and leaves out the seconds.
    // Zero and negative values were already returned as plain numbers.
    const char* pattern = diff >= kDay      ? "{0}天{1:00}时{2:00}分"
                          : diff >= kHour   ? "{1:00}时{2:00}分{3:00}秒"
                          : diff >= kMinute ? "{2:00}分{3:00}秒"
                                            : "{3:00}秒";
    return Format(pattern, diff / kDay, diff % kDay / kHour, diff % kHour / kMinute, diff % kMinute);
}

DateTime DateUtil::GetTodayServerDateTime() {
    return DateTimeMgr::Instance().GetServerCurrDateTime();
}

DateTime DateUtil::GetDateTimeSince19700101(std::int64_t timeStamp) {
    return DateTimeMgr::GetDateTime(timeStamp);
}

std::string DateUtil::GetyyyyMMddFromDateTime(DateTime date) {
    return DateTimeMgr::DateTimeToYYYYMMDD(date);
}

DateTime DateUtil::GetDateTimeFromString(const std::string& yyyyMMdd) {
    return DateTimeMgr::GetDateTimeBy_yyyyMMddStr(yyyyMMdd.empty() ? "20200101" : yyyyMMdd);
}

std::string DateUtil::GetShorthandDateString(DateTime date) {
    return DateWithMonthName(date, 3);
}

std::string DateUtil::GetFullDateString(DateTime date) {
    return DateWithMonthName(date, std::string::npos);
}

}  // namespace ProjectApp
