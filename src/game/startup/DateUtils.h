// Dates and countdowns as the windows write them, in the device's time zone.
#pragma once

#include <string>

#include "framework/core/DateTime.h"

namespace ProjectApp {

namespace DateUtils {

DateTime GetTime(int timeStamp);
int ConvertDateTimeInt(DateTime time);
int GetNowClientTime();
int GetNowHourTimeStamp();
int GetNowMinuteTimeStamp();
int GetNowSecondTimeStamp();
int GetNowTimeStampFromZeroOClock();

std::string FixZero(int number);
// "01:02:03" and "02:03": larger units are dropped, and a negative difference reads "0".
std::string GetTimeDiff(int diff);
std::string GetTimeDiffMinuteAndSecond(int diff);
// The three largest units, with their Chinese words.
std::string GetTimeDiffShowAll(int diff);

}  // namespace DateUtils

namespace DateUtil {

DateTime GetTodayServerDateTime();
DateTime GetDateTimeSince19700101(std::int64_t timeStamp);
std::string GetyyyyMMddFromDateTime(DateTime date);
// An empty text counts as "20200101".
DateTime GetDateTimeFromString(const std::string& yyyyMMdd);
std::string GetShorthandDateString(DateTime date);  // "Mar 05, 2021"
std::string GetFullDateString(DateTime date);       // "March 05, 2021"

}  // namespace DateUtil
}  // namespace ProjectApp
