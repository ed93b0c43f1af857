// The player information's merges, and the usage reports.
#include "framework/utils/PrefsUtil.h"
#include "net/Client.h"
#include "net/info/InfoModel.h"
#include "net/info/UserSessionCtrl.h"

namespace Testing {
namespace {

using enum CtrlMsg;
using testing::IsEmpty;
using testing::SizeIs;

using PlayerInfo = ScriptedClientTest;

// A login and four pushed messages go through the same merge. Each step clears what was heard
// before, so the expected list covers just the messages of that step.
TEST_F(PlayerInfo, AMessageChangesOnlyWhatItCarriesEvenWhenThatIsZero) {
    Launch();
    Record(Module_InviteCountChange, Module_GiftSwitchChange, Module_RankCommissionChange, Info_Updated);
    LogIn(R"({"extra_fields": {"invite": {"count": 2}, "basic": {"IDP": 30}}})");
    const S2C_info_data& info = GetModel<InfoModel>()->infoData;
    EXPECT_THAT(heard, Are(Info_Updated));
    EXPECT_EQ(info.basic->IDP, 30);

    heard.clear();
    // The switch is pushed twice, but its change is announced once: the second push finds the same
    // value and yields only Info_Updated. The third message carries an error, so it announces
    // nothing and its IDP of 0 is dropped; IDP is still 30 further down.
    const std::string gifts = R"({"type":"S2C_info","data":{"basic":{"gifts_switch":true}}})";
    Receive(gifts);
    Receive(gifts);
    Receive(R"({"type":"S2C_info","err":"no","data":{"basic":{"IDP":0}}})");
    EXPECT_THAT(heard, Are(Module_GiftSwitchChange, Info_Updated, Info_Updated));
    EXPECT_EQ(info.basic->USD, 1.5);
    EXPECT_EQ(info.invite->count, 2);

    heard.clear();
    // A zero that is present counts as a value, so USD falls from 1.5 to 0, while the absent IDP
    // keeps its 30. An empty commission list is still announced. The second Info_Updated belongs
    // to S2C_invited, which sets one personal field and leaves the email beside it.
    Receive(R"({"type":"S2C_info","data":{"basic":{"USD":0},"invite":{"count":3},"rank_commision":[]}})");
    Receive(R"({"type":"S2C_invited","data":{"invited":1}})");
    EXPECT_THAT(heard, Are(Module_InviteCountChange, Module_RankCommissionChange, Info_Updated, Info_Updated));
    EXPECT_EQ(info.basic->USD, 0);
    EXPECT_EQ(info.basic->IDP, 30);
    EXPECT_EQ(info.basic->SPEC_COIN->PP, 2);
    EXPECT_EQ(info.personal->invited, 1);
    EXPECT_EQ(info.personal->email, "someone@example.com");
}

using UserSession = ScriptedClientTest;

TEST_F(UserSession, ReportsTheLatestValuesAndTheCountsOnce) {
    Launch();
    LogIn();
    StartGame();
    // A state keeps its last value and an event adds up: levels 5 and 6 become one entry "6", and
    // two merges become "times":2.
    for (const int level : {5, 6}) {
        UserSessionCtrl::Instance().StatisticState("user_lv", level);
        UserSessionCtrl::Instance().StatisticEvent("store_merge");
    }
    // Nothing has gone out after 31 seconds; by 71 seconds there has been one report of each kind.
    RunSeconds(31);
    EXPECT_THAT(Socket().Sent("C2S_user_event"), IsEmpty());
    RunSeconds(40);

    ASSERT_THAT(Socket().Sent("C2S_user_status"), SizeIs(1));
    ASSERT_THAT(Socket().Sent("C2S_user_event"), SizeIs(1));
    EXPECT_EQ(Socket().Sent("C2S_user_status")[0].Text(), R"({"status":[{"name":"user_lv","value":"6"}]})");
    EXPECT_EQ(Socket().Sent("C2S_user_event")[0].Text(),
              R"({"session_time":1772452800,"events":[{"e":"store_merge","times":2}]})");
}

TEST_F(UserSession, WhatCannotBeSentAtQuitIsSentInTheNextRun) {
    Launch();
    LogIn();
    StartGame();
    UserSessionCtrl::Instance().StatisticEvent("store_merge");
    // With the connection gone before the quit, the event has to wait in the preferences for the
    // next run.
    LoseConnection();
    Quit();

    Launch();
    EXPECT_FALSE(PrefsUtil::HasKey("UserSessionCtrl_status"));
    // An unreadable status entry must not keep the stored events from being sent, nor log an
    // error.
    PrefsUtil::WriteString("UserSessionCtrl_status", "damaged");
    LogIn();
    StartGame();
    EXPECT_THAT(Socket().Sent("C2S_user_event"), SizeIs(1));
    EXPECT_FALSE(PrefsUtil::HasKey("UserSessionCtrl_events"));

    UserSessionCtrl::Instance().StatisticEvent("store_sale");
    Quit();
    EXPECT_FALSE(PrefsUtil::HasKey("UserSessionCtrl_events"));
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace Testing
