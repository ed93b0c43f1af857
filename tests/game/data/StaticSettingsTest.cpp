/*
 * Checks how settings get their values from table rows, and what they fall back on when a row is
 * absent or can't be used. Each SetRows replaces the rows, and the settings are then read as
 * static members. These are shared by the whole program, so a test must set the rows it relies on.
 */
#include "game/data/StaticSettings.h"

#include "game/data/GameData.h"

using namespace ProjectApp;
using namespace Testing;

TEST(StaticSettings, TakeTheirRowOrTheirDefault) {
    LogCapture log;
    SetRows<CommonVOModel>(R"([
        {"staticKey": "goldTime", "staticValue": 1},
        {"staticKey": "goldTime", "staticValue": "60"},
        {"staticKey": "buffHour", "staticValue": 1.5},
        {"staticKey": "tapTime", "staticValue": 1.5},
        {"staticKey": "guestArea", "staticValue": "[3,6]"},
        {"staticKey": "talentDesc", "staticValue": ["a", "b", "c"]},
        {"staticKey": "nobodysSetting", "staticValue": 1},
        {"staticValue": 1}])");

    // Of two rows with the same key the later one wins, and its text "60" is read as a number.
    EXPECT_EQ(CommonVOStatic::goldTime, 60);
    EXPECT_EQ(CommonVOStatic::buffHour, 0);
    EXPECT_EQ(CommonVOStatic::tapTime, 1.5f);
    EXPECT_EQ(CommonVOStatic::guestArea, (Ints{3, 6}));
    EXPECT_EQ(CommonVOStatic::talentDesc, (Texts{"a", "b", "c"}));
    EXPECT_EQ(CommonVOStatic::order_hcCookCount, Ints{1});
    EXPECT_TRUE(log.errors.empty());

    SetRows<CommonVOModel>("[]");
    // With the row gone the default is back, so nothing of the earlier 60 lingers.
    EXPECT_EQ(CommonVOStatic::goldTime, 120);

    SetRows<AppCommonVOModel>(R"([{"staticKey": "gpCardTips", "staticValue": "\"Quoted\""}])");
    EXPECT_EQ(AppCommonVOStatic::gpCardTips, "\"Quoted\"");
    EXPECT_EQ(AppCommonVOStatic::InviteReward, 800);
}

TEST(StaticSettings, AnUnusableListKeepsTheDefault) {
    for (const std::string value : {"null", "7", "[]", "[[1]]", "\"[1,\""}) {
        LogCapture log;
        // The value is spliced in as raw JSON, so the last case becomes a string that holds a
        // broken list. Each case must log exactly one error.
        SetRows<CommonVOModel>(R"([{"staticKey": "guestArea", "staticValue": )" + value + "}]");
        EXPECT_EQ(CommonVOStatic::guestArea, (Ints{30, 60})) << value;
        EXPECT_EQ(log.errors.size(), 1u) << value;
    }
}
