// An instant, read and written as the device's local date and time. Safe on any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/base/Json.h"

namespace Corvel {

class DateTime {
public:
    DateTime() = default;  // The Unix epoch.
    // Throws std::out_of_range for a date or time that no calendar has.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Beyond the years 1 to 9999 it gives the nearest limit.
    static DateTime FromUnixSeconds(double seconds);

    double UnixSeconds() const { return static_cast<double>(microseconds_) / 1e6; }
    int Year() const { return Local().tm_year + 1900; }
    int Month() const { return Local().tm_mon + 1; }
    int Day() const { return Local().tm_mday; }
    int Hour() const { return Local().tm_hour; }
    int Minute() const { return Local().tm_min; }
    int Second() const { return Local().tm_sec; }
    int Millisecond() const { return Microsecond() / 1000; }
    int UtcOffsetSeconds() const { return static_cast<int>(Local().tm_gmtoff); }

    DateTime Date() const { return {Year(), Month(), Day()}; }  // The day's midnight.
    DateTime AddSeconds(double seconds) const { return FromUnixSeconds(UnixSeconds() + seconds); }
    // These keep the time of day, also across a change of the clocks. A month too short gives its last day.
    DateTime AddDays(int days) const;
    DateTime AddMonths(int months) const;

    // Knows yyyy, MM, dd, HH, mm, ss, ffff (ten-thousandths of a second) and dddd (the English weekday).
    std::string ToString(std::string_view pattern) const;

    auto operator<=>(const DateTime&) const = default;

    // As "yyyy-MM-dd HH:mm:ss".
    void ReadJson(const Json& json);
    void WriteJson(Json& json) const;

private:
    int Microsecond() const;
    std::tm Local() const;
    DateTime MovedTo(std::tm local) const;

    std::int64_t microseconds_ = 0;  // Since the Unix epoch.
};

}  // namespace Corvel
