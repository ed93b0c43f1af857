/*
 * Keeps an instant as microseconds since the Unix epoch and goes through the device's time zone
 * when calendar fields are wanted. Local() breaks the count into fields, and MovedTo() turns
 * changed fields back into an instant, which is how the constructor and the day and month steps
 * work.
 */
#include "framework/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/base/Format.h"
#include "runtime/base/Math.h"

namespace Corvel {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
// A day inside the years 1 and 9999, so that every zone agrees.
constexpr double kFirstSecond = -62135510400;
constexpr double kLastSecond = 253402214399;
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int DaysInMonth(int year, int month) {
    return static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day());
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The order matters: DaysInMonth() runs only once the year and month are known to be in range.
    const bool exists = within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, DaysInMonth(year, month)) &&
                        within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
    if (!exists) throw std::out_of_range("No such date or time");
    *this = MovedTo({.tm_sec = second,
                     .tm_min = minute,
                     .tm_hour = hour,
                     .tm_mday = day,
                     .tm_mon = month - 1,
                     .tm_year = year - 1900});
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    DateTime time;
    time.microseconds_ = SaturateCast<std::int64_t>(std::round(std::clamp(seconds, kFirstSecond, kLastSecond) * 1e6));
    return time;
}

DateTime DateTime::AddDays(int days) const {
    std::tm local = Local();
    // The day may leave its month here: 31 January plus 1 is day 32, which mktime() reads as 1
    // February.
    local.tm_mday += days;
    return MovedTo(local);
}

DateTime DateTime::AddMonths(int months) const {
    std::tm local = Local();
    // 31 January 2024 plus one month gives 2024 * 12 + 0 + 1 = 24289: year 2024, month index 1,
    // and the day drops to 29. The floor of 12 stands for January of year 1.
    const int monthsSinceYearZero = std::max(Year() * 12 + local.tm_mon + months, 12);
    local.tm_year = monthsSinceYearZero / 12 - 1900;
    local.tm_mon = monthsSinceYearZero % 12;
    local.tm_mday = std::min(local.tm_mday, DaysInMonth(local.tm_year + 1900, local.tm_mon + 1));
    return MovedTo(local);
}

std::string DateTime::ToString(std::string_view pattern) const {
    const std::tm local = Local();
    // The first match wins, so dddd must stand before dd, or a weekday would come out as the day
    // twice. For hh, hours 0 and 13 become 12 and 1.
    const std::pair<std::string_view, FormatArg> fields[] = {
        {"yyyy", local.tm_year + 1900}, {"MM", local.tm_mon + 1}, {"dddd", kWeekdays[local.tm_wday]},
        {"dd", local.tm_mday},          {"HH", local.tm_hour},    {"hh", (local.tm_hour + 11) % 12 + 1},
        {"mm", local.tm_min},           {"ss", local.tm_sec},     {"ffff", Microsecond() / 100},
    };

    std::string text;
    while (!pattern.empty()) {
        const auto field =
            std::ranges::find_if(fields, [&](const auto& entry) { return pattern.starts_with(entry.first); });
        const std::size_t length = field == std::end(fields) ? 1 : field->first.size();
        text +=
            field == std::end(fields) ? std::string(1, pattern[0]) : ToText(field->second, std::string(length, '0'));
        pattern.remove_prefix(length);
    }
    return text;
}

void DateTime::ReadJson(const Json& json) {
    const std::string text = JsonTree::ReadText(json);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = -1;
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &length);
    // The length stays -1 unless the whole pattern matched, and trailing text makes it fall short
    // of the input. The widths are upper limits, so "2024-1-2 3:4:5" passes too.
    if (length != std::ssize(text)) throw JsonError("Expected a date and time");
    try {
        *this = {year, month, day, hour, minute, second};
    } catch (const std::out_of_range& error) {
        throw JsonError(error.what());
    }
}

void DateTime::WriteJson(Json& json) const {
    Runtime::WriteJson(json, ToString("yyyy-MM-dd HH:mm:ss"));
}

int DateTime::Microsecond() const {
    // The second remainder keeps the result within 0 to 999,999 before the epoch as well: -1 gives
    // 999,999, and Local() then lands on second -1.
    return static_cast<int>((microseconds_ % kMicrosecondsPerSecond + kMicrosecondsPerSecond) % kMicrosecondsPerSecond);
}

std::tm DateTime::Local() const {
    const std::time_t seconds = (microseconds_ - Microsecond()) / kMicrosecondsPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// The instant at which the local clock reads `local`, with this one's fraction of a second.
DateTime DateTime::MovedTo(std::tm local) const {
    // Lets mktime() work out whether summer time applies on the new date; the old date's flag
    // could shift the hour.
    local.tm_isdst = -1;
    DateTime time = FromUnixSeconds(static_cast<double>(std::mktime(&local)));
    time.microseconds_ += Microsecond();
    return time;
}

}  // namespace Corvel
