/*
 * Checks the date and time helpers against a controllable test clock, in a fixed US Eastern zone
 * with summer time. Each test sets the zone before it runs and restores it afterwards, so results
 * do not depend on the machine. The cases cover local and server time, extreme timestamps,
 * interval texts and calendar arithmetic.
 */
#include "framework/core/DateTimeMgr.h"

#include <cstdlib>

#include "support/Testing.h"

namespace Corvel {
namespace {

// A zone whose summer offset differs from the one it had in 1970.
class DateTimeMgrTest : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* zone = std::getenv("TZ")) zoneBefore_ = zone;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ differs from an empty one, so the optional decides between restoring and
        // removing it.
        zoneBefore_ ? setenv("TZ", zoneBefore_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> zoneBefore_;
};

TEST_F(DateTimeMgrTest, SecondsAreUnixTimeInWinterAndSummer) {
    EXPECT_EQ(DateTimeMgr::TimestampToString(DateTimeMgr::GetCurrTimestamp()), "2026/03/02 07:00:00");
    EXPECT_EQ(DateTimeMgr::GetCurrTimeZone(), -5);

    // 100 days after 2 March is 10 June, when the zone is four hours behind UTC instead of five:
    // noon UTC reads 08:00, not 07:00. The extra 0.25 s shows as 2500 in the detailed text.
    Testing::TestClock().Advance(100 * 86400 + 0.25);
    const DateTime now = DateTimeMgr::GetCurrDateTime();
    EXPECT_EQ(DateTimeMgr::GetCurrTimestamp(), Testing::kStartTime + 100 * 86400);
    EXPECT_EQ(DateTimeMgr::DateTimeToDetailString(now), "2026/06/10 08:00:00:2500 Wednesday");
    EXPECT_EQ(DateTimeMgr::GetTimeStamp(now), Clock::UnixSeconds());
    EXPECT_EQ(DateTimeMgr::GetCurrTimeZone(), -4);
}

TEST_F(DateTimeMgrTest, ServerTimeRunsOnWithTheDeviceAndOutlastsARestart) {
    DateTimeMgr::Instance().SetServerCurrTimestamp(1'000'000'000);
    // The next Instance() starts anew, so the server time must have been kept outside the disposed
    // object.
    DateTimeMgr::Instance().Dispose();
    Testing::TestClock().Advance(10);

    const DateTimeMgr& mgr = DateTimeMgr::Instance();
    EXPECT_EQ(mgr.GetServerCurrTimestamp(), 1'000'000'010);
    EXPECT_EQ(mgr.GetServerCurrTimeInterval(1'000'000'000), -10);
    // Days ahead round up and past times count as 0: one second ahead is 1 day, and 86401 seconds
    // are 2.
    for (const auto& [ahead, days] : {std::pair{-5, 0}, {1, 1}, {86400, 1}, {86401, 2}}) {
        EXPECT_EQ(mgr.GetInteralDay(1'000'000'010 + ahead), days);
    }
}

TEST_F(DateTimeMgrTest, AbsurdTimestampsStillGiveDates) {
    DateTimeMgr::Instance().SetServerCurrTimestamp(INT64_MIN);
    EXPECT_EQ(DateTimeMgr::Instance().ServerTickTimeStamp(), INT64_MIN);
    EXPECT_EQ(DateTimeMgr::GetDateTime(INT64_MAX).Year(), 9999);
    EXPECT_EQ(DateTimeMgr::GetDateTime(INT64_MIN).Year(), 1);
}

TEST_F(DateTimeMgrTest, IntervalsDoNotWrapTheirLargestUnit) {
    EXPECT_EQ(DateTimeMgr::GetIntervalHMSTextEn(3725), "01:02:05");
    EXPECT_EQ(DateTimeMgr::GetIntervalHMSTextCn(360000), "100：00：00");
    EXPECT_EQ(DateTimeMgr::GetIntervalMSTextEn(3725), "62:05");
    // Minutes and seconds each carry the sign: -61 / 60 is -1 and the remainder is -1.
    EXPECT_EQ(DateTimeMgr::GetIntervalMSTextEn(-61), "-01:-01");
}

TEST_F(DateTimeMgrTest, MonthsKeepTheTimeOfDayAcrossAChangeOfTheClocks) {
    EXPECT_EQ(DateTimeMgr::LastDayOfMonth({2024, 2, 10, 23, 30}), DateTime(2024, 2, 29, 23, 30));
    // The clocks change on 10 March 2024. Taking off 30 times 86400 seconds would land on 29
    // February at 23:30.
    EXPECT_EQ(DateTimeMgr::FirstDayOfMonth({2024, 3, 31, 0, 30}), DateTime(2024, 3, 1, 0, 30));
    // Only 19 days apart, yet one month, because the calendar months are compared.
    EXPECT_EQ(DateTimeMgr::GetMonthDuration("20231215", "20240103"), 1);
    EXPECT_EQ(DateTimeMgr::DateTimeToYYYYMMDD(DateTimeMgr::GetDateTimeBy_yyyyMMddStr("20240229")), "20240229");
    for (const char* bad : {"2024022", "2024-2-1", "20230229", "20241301"}) {
        EXPECT_THROW(DateTimeMgr::GetDateTimeBy_yyyyMMddStr(bad), std::logic_error) << bad;
    }
}

}  // namespace
}  // namespace Corvel
