// Single tuning values, each filled from the row of the Common or AppCommon table that bears its name.
// They read zero or empty until that table is parsed. content/tables/Common.json describes each one.
#pragma once

#include "game/data/EconomyRows.h"

namespace ProjectApp {

// SETTING(type, name, the value when no row names it). A pair is a range; times are in seconds.
// clang-format off
#define COMMON_SETTINGS(SETTING) \
    SETTING(int, defaultShopId, 101) \
    SETTING(int, MaxProductCount, 9999) \
    SETTING(int, CookClickAddCount, 1) \
    SETTING(int, tapExp, 1) \
    SETTING(float, tapTime, 5) \
    SETTING(int, tapTimeMax, 6) \
    SETTING(int, tapDiamond, -300) \
    SETTING(int, buffReward, 100) \
    SETTING(float, guestCountTime, 60) \
    SETTING(float, guestMinusValue, 1.5f) \
    SETTING(float, guestLeastValue, 30) \
    SETTING(Ints, guestArea, 30, 60) \
    SETTING(int, goldTime, 120) \
    SETTING(int, goldMinusValue, 1) \
    SETTING(int, goldLeaseValue, 30) \
    SETTING(Floats, goldArea, 4.3f, 6.5f) \
    SETTING(int, quickBuyTime, 60) \
    SETTING(int, quickBuyMax, 5) \
    SETTING(int, quickBuyDuration, 60) \
    SETTING(int, quickBalanceTime, 60) \
    SETTING(int, quickBalanceMax, 4) \
    SETTING(int, quickBalanceDuration, 30) \
    SETTING(float, EmojiMoveProb, 0.3f) \
    SETTING(float, EmojiQueueUpProb, 0.3f) \
    SETTING(float, EmojiAngerExitProb, 1) \
    SETTING(float, EmojiMoveTime, 3) \
    SETTING(float, EmojiQueueUpTime, 5) \
    SETTING(float, EmojiAngerExitTime, 7) \
    SETTING(int, firstReward, 10) \
    SETTING(int, secondReward, 30) \
    SETTING(Ints, diamondArea, 0, 1) \
    SETTING(Floats, buffChance, 0.7f, 0.3f) \
    SETTING(int, baseCoin, 5000) \
    SETTING(int, defaultHour, 2) \
    SETTING(int, buffHour, 10) \
    SETTING(int, order_maxCarCount, 4) \
    SETTING(float, order_carSpeed, 4) \
    SETTING(Floats, order_carTime, 5, 10) \
    SETTING(Ints, order_hcCookTypeCount, 1) \
    SETTING(Ints, order_hcCookLv, 2, 5) \
    SETTING(Ints, order_hcCookCount, 1) \
    SETTING(float, order_goldCount, 100) \
    SETTING(float, order_goldFactor, 0.1f) \
    SETTING(Ints, order_diamondCount, 5, 10) \
    SETTING(int, offlineDiamond, -30) \
    SETTING(float, guestBuyRatio, 10) \
    SETTING(int, buffCdTime, 180) \
    SETTING(Floats, shopPeopleBusSpeed, 4, 6) \
    SETTING(Floats, roadCarSpeed, 4, 6) \
    SETTING(float, buffDiamondsTime, 60) \
    SETTING(float, waitTime, 180) \
    SETTING(Texts, talentDesc, "Unlocked price drops:", "Purchase price drops:", "Profit increase:") \
    SETTING(Ints, magerExe, 2, 3, 4, 5, 10, 15, 20, 50, 100) \
    SETTING(Floats, InputInviteCodePayPalCardReward, 0, 2) \
    SETTING(Ints, refreshInterval, 180, 300) \
    SETTING(int, everydayMax, 15) \
    SETTING(int, continuityMax, 2) \
    SETTING(float, redChance, 0.6f) \
    SETTING(float, customerCreateTime, 5) \
    SETTING(float, tapSpeed, 0.2f) \
    SETTING(Floats, firstPayple, 2.1f, 3.2f) \
    SETTING(Floats, secondlyPayple, 0.3f, 0.8f) \
    SETTING(Floats, goldPayple, 0.5f, 1.1f) \
    SETTING(Floats, adPayple, 0.7f, 1.5f) \
    SETTING(int, adMax, 30) \
    SETTING(Floats, orderValue, 1.2f, 1.9f) \
    SETTING(Floats, ppArea, 0.5f, 1.1f) \
    SETTING(Floats, ppSection, 0.41f, 0.85f) \
    SETTING(int, doubleMoneyTime, 1800) \
    SETTING(int, doubleMoneyAdTime, 60) \
    SETTING(int, upPpSecond, 7)

// Entries have the same form as above and are expanded three times: to declare the members, to
// define them and to fill them. The name also becomes the key of the row, so renaming an entry
// changes which row it reads. Every line but the last must end in a backslash, and a // comment
// inside the list would swallow the entries after it, because lines are joined before comments are
// removed. Commas inside a quoted text don't split it, and adjacent quoted pieces join into one
// string.
#define APP_COMMON_SETTINGS(SETTING) \
    SETTING(int, InviteReward, 800) \
    SETTING(std::string, ShareContentWhiteList, \
            "The Best Mobile Game. Free Cash Rewards, just on {0}! Then Download and Input My Referral Code: " \
            "{1} to Win Cash!") \
    SETTING(std::string, ShareContentBlackList, \
            "The Best Mobile Game. Free Cash Rewards, just on {0}! Then Download and Input My Referral Code: " \
            "{1} to Win Cash!") \
    SETTING(std::string, ShareContentPayPalTrial, \
            "Come help me get a $1 PayPal card. Free Cash Rewards, just on {0}! Then Download and Input My " \
            "Referral Code: {1} to Win Cash!") \
    SETTING(int, gpCardRewardDailyMaxCount, 20) \
    SETTING(std::string, gpCardTips, "Insufficient amount of exchange!") \
    SETTING(std::string, gpCardExchangeTip, "Play free games go get $$,\nWin $100 Goolgle Gift card!") \
    SETTING(std::string, PrivacyPolicyLink, "https://example.com/privacy") \
    SETTING(std::string, ServiceAgreement, "https://example.com/tos") \
    SETTING(std::string, PrivacyPolicyContent, \
            "By clicking ‘I AGREE’ you agree that your data which include payment email address may be " \
            "provided to this application for its use. The payment email address will be used to send you a " \
            "payment, and it also will be used to contact you to confirm your identity. For more information," \
            " please visit our Privacy Policy.")
// clang-format on

#define DECLARE_SETTING(Type, name, ...) static Type name;

// Each entry of the list becomes a static member, so a value is read without an object, as in
// CommonVOStatic::tapTime. The declaration drops the built-in value: SETTING(Ints, guestArea, 30,
// 60) turns into static Ints guestArea, which stays empty until InitStaticField assigns either the
// list from the row or {30, 60}. CommonVOModel calls that from InitVOStaticField, and a copy taken
// earlier keeps the old value. A list from the table has at least one element but may differ in
// length from the built-in one.
struct CommonVOStatic {
    COMMON_SETTINGS(DECLARE_SETTING)
    static void InitStaticField();
};

// Kept apart from the Common settings because InitStaticField looks these names up in
// AppCommonVOModel alone. An entry whose row is in the other table finds nothing here and quietly
// takes its built-in value, since Setting reports a cell it can't read but not an absent row.
// AppCommon comes before Common in GAME_TABLES, so on the first load these are filled while the
// Common ones still read zero or empty, and the fill can't depend on them.
struct AppCommonVOStatic {
    APP_COMMON_SETTINGS(DECLARE_SETTING)
    static void InitStaticField();
};

#undef DECLARE_SETTING

}  // namespace ProjectApp
