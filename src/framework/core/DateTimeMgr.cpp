/*
 * Derives the server's time from the device clock and one stored offset, and splits intervals and
 * date texts into their parts. A timestamp from the server sets the offset, and reading the
 * server's time subtracts it from the device clock again. The offset and the last timestamp are
 * static state, which the instance methods read and write.
 */
#include "framework/core/DateTimeMgr.h"

#include <cmath>
#include <stdexcept>

#include "runtime/base/Format.h"
#include "runtime/base/Math.h"
#include "runtime/base/Static.h"
#include "runtime/scene/Clock.h"

namespace Corvel {
namespace {

// Apart from the manager, which a restart makes anew.
struct ServerClock {
    // While this is 0, the server's time reads the same as the device's.
    int offset = 0;
    std::int64_t lastTimeStamp = 0;
};

}  // namespace

int DateTimeMgr::ServerTimeOffset() const {
    return Static<ServerClock>().offset;
}

void DateTimeMgr::SetServerTimeOffset(int seconds) {
    Static<ServerClock>().offset = seconds;
}

std::int64_t DateTimeMgr::ServerTickTimeStamp() const {
    return Static<ServerClock>().lastTimeStamp;
}

void DateTimeMgr::SetServerTickTimeStamp(std::int64_t timeStamp) {
    Static<ServerClock>().lastTimeStamp = timeStamp;
}

// With the device at 1,000 and the server at 940 the offset becomes 60, so when the device reads
// 1,010 the server's time is 950.
void DateTimeMgr::SetServerCurrTimestamp(std::int64_t serverCurrTimeStamp) {
    SetServerTickTimeStamp(serverCurrTimeStamp);
    // Unsigned, so that no value from the server can overflow.
    SetServerTimeOffset(static_cast<int>(GetCurrTimestamp() - static_cast<std::uint64_t>(serverCurrTimeStamp)));
}

int DateTimeMgr::GetInteralDay(std::uint64_t time) const {
    const std::uint64_t now = GetServerCurrTimestamp();
    // The comparison comes first because the unsigned difference would wrap for a past time.
    // 86,400 seconds ahead is 1 day, and 86,401 is 2.
    return time <= now ? 0 : SaturateCast<int>(std::ceil(static_cast<float>(time - now) / 86400));
}

std::int64_t DateTimeMgr::GetCurrTimestamp() {
    return SaturateCast<std::int64_t>(Clock::UnixSeconds());
}

DateTime DateTimeMgr::GetCurrDateTime() {
    return DateTime::FromUnixSeconds(Clock::UnixSeconds());
}

std::string DateTimeMgr::GetMSMTimeUID() {
    return Format("{0}{1}{2}", GetNowMinute(), GetNowSecond(), GetNowMillisecond());
}

void DateTimeMgr::GetIntervalHMS(std::int64_t interval, int& hour, int& minute, int& second) {
    GetIntervalMS(interval, minute, second);
    // Needs the total minutes, so it must precede the remainder: 3,725 seconds are 62 minutes and
    // 5 seconds, then 1 hour and 2 minutes.
    hour = minute / 60;
    minute %= 60;
}

void DateTimeMgr::GetIntervalMS(std::int64_t interval, int& minute, int& second) {
    minute = SaturateCast<int>(interval / 60);
    second = static_cast<int>(interval % 60);
}

DateTime DateTimeMgr::GetDateTimeBy_yyyyMMddStr(std::string_view str) {
    // A text without eight leading digits throws std::invalid_argument; digits that name no day,
    // such as 20240230, throw std::out_of_range.
    return {GetYearByDateStr(str), GetMonthByDateStr(str), GetDayByDateStr(str)};
}

int DateTimeMgr::GetMonthDuration(std::string_view oldDate, std::string_view newDate) {
    const int years = GetYearByDateStr(newDate) - GetYearByDateStr(oldDate);
    return years * 12 + GetMonthByDateStr(newDate) - GetMonthByDateStr(oldDate);
}

int DateTimeMgr::GetMonthDuration(DateTime oldDate, DateTime newDate) {
    return (newDate.Year() - oldDate.Year()) * 12 + newDate.Month() - oldDate.Month();
}

std::string DateTimeMgr::HMSText(std::string_view pattern, std::int64_t interval) {
    int hour = 0, minute = 0, second = 0;
    GetIntervalHMS(interval, hour, minute, second);
    return Format(pattern, hour, minute, second);
}

std::string DateTimeMgr::MSText(std::string_view pattern, std::int64_t interval) {
    return Format(pattern, interval / 60, interval % 60);
}

int DateTimeMgr::DateNumber(std::string_view dateStr) {
    // Only the first eight characters count. They are checked one by one because std::stoi would
    // accept a sign or leading spaces and stop quietly at a letter.
    const std::string digits(dateStr.substr(0, 8));
    if (digits.size() < 8 || digits.find_first_not_of("0123456789") != std::string::npos) {
        throw std::invalid_argument("Not a yyyyMMdd date: " + digits);
    }
    return std::stoi(digits);
}

}  // namespace Corvel
