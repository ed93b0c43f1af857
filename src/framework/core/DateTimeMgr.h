// The device's clock, the game server's clock, and the texts of intervals and dates. Timestamps are Unix seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"
#include "framework/core/managers/Managers.h"

namespace Corvel {

// None takes 0, so January is 1 and the values agree with DateTime::Month().
enum class MonthType {
    None,
    January,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December
};

// Only the server time needs the instance.
class DateTimeMgr : public BaseMgr<DateTimeMgr> {
public:
    // The Unix epoch is an instant, not a local midnight: where the local clock was two hours
    // ahead of UTC, it reads 02:00.
    static constexpr DateTime StartTimestampDT{};

    // Device seconds minus server seconds. It and the last server timestamp outlast a restart in place.
    int ServerTimeOffset() const;
    // A positive offset means that the device runs ahead of the server.
    void SetServerTimeOffset(int seconds);
    std::int64_t ServerTickTimeStamp() const;
    void SetServerTickTimeStamp(std::int64_t timeStamp);

    void SetServerCurrTimestamp(std::int64_t serverCurrTimeStamp);
    // Moves on with the device clock between server messages. If that clock is reset, this time
    // jumps by the same amount until the offset is set again.
    std::int64_t GetServerCurrTimestamp() const { return GetCurrTimestamp() - ServerTimeOffset(); }
    // The fields of the result are in the device's time zone, not the server's.
    DateTime GetServerCurrDateTime() const { return GetDateTime(GetServerCurrTimestamp()); }
    // Seconds, and whole days rounded up, until a server timestamp. A time in the past is 0 days away.
    std::int64_t GetServerCurrTimeInterval(std::int64_t timeStamp) const {
        // Turns negative once the moment has passed.
        return timeStamp - GetServerCurrTimestamp();
    }
    // Takes an unsigned time, so a negative timestamp would convert to a huge one and count as far
    // in the future.
    int GetInteralDay(std::uint64_t time) const;

    static std::int64_t GetCurrTimestamp();
    static std::string GetCurrTimestampInfo() { return std::to_string(GetCurrTimestamp()); }
    static std::int64_t GetCurrTimeInterval(std::int64_t timeStamp) { return timeStamp - GetCurrTimestamp(); }
    static DateTime GetCurrDateTime();
    // Whole hours ahead of UTC, summer time included, cut toward zero: an offset of 5:30 gives 5,
    // and -3:30 gives -3.
    static int GetCurrTimeZone() { return GetCurrDateTime().UtcOffsetSeconds() / 3600; }
    // Each of these getters reads the clock anew. Code that needs several fields of one moment
    // should take them from a single GetCurrDateTime(), or a second may pass in between.
    static int GetNowYear() { return GetCurrDateTime().Year(); }
    static int GetNowMonth() { return GetCurrDateTime().Month(); }
    static int GetNowDay() { return GetCurrDateTime().Day(); }
    static int GetNowHour() { return GetCurrDateTime().Hour(); }
    static int GetNowMinute() { return GetCurrDateTime().Minute(); }
    static int GetNowSecond() { return GetCurrDateTime().Second(); }
    static int GetNowMillisecond() { return GetCurrDateTime().Millisecond(); }
    static std::string GetMSMTimeUID();

    static DateTime GetDateTime(std::int64_t timeStamp) { return DateTime::FromUnixSeconds(timeStamp); }
    static double GetTimeStamp(DateTime date) { return date.UnixSeconds(); }
    static double GetTimeStampInMilliSecond(DateTime date) { return GetTimeStamp(date) * 1000; }
    // A float holds whole numbers exactly only up to 16,777,216, so beyond about 4.6 hours single
    // milliseconds get lost.
    static float Millisecond2Second(std::uint32_t millisecond) { return static_cast<float>(millisecond) / 1000; }

    // The largest unit does not wrap: 100 hours read "100:00:00". The Cn texts have full-width colons.
    static void GetIntervalHMS(std::int64_t interval, int& hour, int& minute, int& second);
    static void GetIntervalMS(std::int64_t interval, int& minute, int& second);
    static std::string GetIntervalHMSTextEn(std::int64_t interval) { return HMSText("{0:00}:{1:00}:{2:00}", interval); }
    static std::string GetIntervalHMSTextCn(std::int64_t interval) {
        return HMSText("{0:00}：{1:00}：{2:00}", interval);
    }
    // The minutes take in the hours: 3,725 seconds read "62:05".
    static std::string GetIntervalMSTextEn(std::int64_t interval) { return MSText("{0:00}:{1:00}", interval); }
    static std::string GetIntervalMSTextCn(std::int64_t interval) { return MSText("{0:00}：{1:00}", interval); }

    static std::string DateTimeToSimpleString(DateTime time) { return time.ToString("yyyy/MM/dd"); }
    static std::string DateTimeToString(DateTime time) { return time.ToString("yyyy/MM/dd HH:mm:ss"); }
    // The fraction has four digits, so 42 milliseconds past the second show as "0420" before the
    // weekday.
    static std::string DateTimeToDetailString(DateTime time) { return time.ToString("yyyy/MM/dd HH:mm:ss:ffff dddd"); }
    static std::string DateTimeToMMdd(DateTime date) { return date.ToString("MM/dd"); }
    static std::string DateTimeToYYYYMMDD(DateTime time) { return time.ToString("yyyyMMdd"); }
    static std::string GetIntervalDateSimpleString(std::int64_t timeStamp) {
        return DateTimeToSimpleString(GetDateTime(timeStamp));
    }
    static std::string TimestampToString(std::int64_t timeStamp) { return DateTimeToString(GetDateTime(timeStamp)); }

    // Of "yyyyMMdd" texts; anything else throws.
    static int GetYearByDateStr(std::string_view dateStr) { return DateNumber(dateStr) / 10000; }
    // For "20240315" the number is 20240315; dividing by 100 gives 202403, whose last two digits
    // are 3.
    static int GetMonthByDateStr(std::string_view dateStr) { return DateNumber(dateStr) / 100 % 100; }
    static int GetDayByDateStr(std::string_view dateStr) { return DateNumber(dateStr) % 100; }
    static DateTime GetDateTimeBy_yyyyMMddStr(std::string_view str);
    // Counts calendar months and ignores the days: "20240131" to "20240201" is 1. The result is
    // negative when the new date lies in an earlier month.
    static int GetMonthDuration(std::string_view oldDate, std::string_view newDate);

    static int GetMonthDuration(DateTime oldDate, DateTime newDate);
    // On the 15th this adds -14 days. The time of day stays, so use Date() as well when midnight
    // is wanted.
    static DateTime FirstDayOfMonth(DateTime datetime) { return datetime.AddDays(1 - datetime.Day()); }
    // Goes by way of the first, which every month has: 10 February 2024 becomes 1 February, 1
    // March, then 29 February.
    static DateTime LastDayOfMonth(DateTime datetime) { return FirstDayOfMonth(datetime).AddMonths(1).AddDays(-1); }

private:
    static std::string HMSText(std::string_view pattern, std::int64_t interval);
    static std::string MSText(std::string_view pattern, std::int64_t interval);
    // Gives the date as one decimal number, which the three getters above split. It does not check
    // that the month and day exist.
    static int DateNumber(std::string_view dateStr);
};

}  // namespace Corvel
