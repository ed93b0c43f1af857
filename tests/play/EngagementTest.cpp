// Achievements, the check-in, the ticker, the activities, the rating prompts and the popups of the game's start.
#include "framework/core/app/AppConst.h"
#include "game/data/GameData.h"
#include "game/economy/CommonGlobal.h"
#include "game/engagement/check_in/CheckIn.h"
#include "game/engagement/tasks/TaskAchievement.h"
#include "net/info/InfoModel.h"
#include "net/reconnect/NetworkError.h"
#include "platform/ChannelMgr.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;
using testing::ElementsAre;

constexpr std::int64_t kDay = 86400;
const Arguments kCheckInOn = {"--switch", "CheckInUI=on"};
constexpr char kCheckIn[] = "tap CheckInUI/com_bottomStatus/btn_get\n";
// Ends only when both the popup and the reward's transition are closed, so a balance read after it
// comes after the payout has played out. The closing newline lets further commands be appended
// directly.
constexpr char kCollect[] =
    "until open CommonCongratulationUI\nwait 1.5\ntap CommonCongratulationUI/btn_get\n"
    "until closed CommonCongratulationUI\nuntil closed RewardTransitionUI\nwait 0.1\n";

// Runs the game inside the test's own process, so a test can mix scripted taps with direct reads
// and writes of the models. The CheckIn test below needs a restart between its days and drives
// separate game processes instead.
class Engagement : public GameTest {
protected:
    void Begin(const Arguments& arguments = {}) {
        Launch(arguments);
        ReachMainScreen();
    }
    static double Diamonds() { return CommonGlobal::Instance().Diamonds(); }
    // Gives the step that the dictionary holds under the key at the moment of the call. Once a
    // step is claimed, the same key can give its successor, so a test that needs both keeps the
    // first reference and asks again.
    static const TaskVO* Step(int kind, const char* key) {
        return GetModel<TaskAchievementConfigModel>()->TaskDic[kind].GetOr(key);
    }
    // The record is written before the message goes out, so whatever handles the message finds the
    // new values.
    void SetCheckIn(int day, int nextTime) {
        GetModel<InfoModel>()->basic()->daily_check_in = BasicDailyCheckIn{day, nextTime};
        Run("send ctrl 7");
    }
    // Building the payload as Json keeps it well formed for an empty text or one with quotes.
    void Announce(int priority, const std::string& text) {
        Run("send ctrl 190012 " + Json{{"pri", priority}, {"msg", {{"def", text}}}}.dump());
    }
    // Every text that the ticker shows until it closes.
    std::vector<std::string> ReadTicker() {
        std::vector<std::string> seen;
        // Samples both text fields once a second of play, because a text may stand in either. It
        // first waits for the ticker to open, so call it only when something is due to show.
        for (Run("until open BroadcastUI"); IsOpen("BroadcastUI"); Run("wait 1")) {
            for (const int field : {1, 2}) {
                const std::string text =
                    Dump()["texts"].value(Format("BroadcastUI/com_broad/text_broadcast{0}", field), "");
                // A text stays up over several samples, so it is kept only the first time. The
                // result is in order of first appearance, and a text shown twice is listed once.
                if (!text.empty() && std::ranges::count(seen, text) == 0) seen.push_back(text);
            }
        }
        return seen;
    }
};

TEST_F(Engagement, AnAchievementIsCountedInPlayAndPaidOnce) {
    Begin();
    const TaskVO& first = *Step(TaskVO::kAchievement, "Watch_N_videos");
    const double before = Diamonds();
    const std::string tap = "tap TaskAchievenmentUI/list_item/0\nwait 0.1\nuntil closed RewardTransitionUI\n";
    // The first tap comes before any video is watched. The balance check further down also proves
    // that this early tap paid nothing.
    Run("send ui 10027\n" + tap + "send ui 10028");
    for (int i = 0; i < first.value; ++i) {
        ChannelMgr::Instance().ShowVideoAd([] {});
        Run("wait 4");
    }
    Run("set claim_achievements {\"Landing_account\": {\"1\": {}}}");
    GetModel<InfoModel>()->infoData.personal->email = "ann@example.com";
    Run("send ui 10027\nwait 0.1");
    Shot("TaskAchievenmentUI");

    GetModel<NetworkErrorModel>()->isNoLongerPrompt = true;
    GetModel<NetworkErrorModel>()->isStrongConnect = false;
    // The login flag is down only for this tap, so the claim is made offline: the step is marked
    // as claimed while the balance stays as it was.
    AppGlobal::IsLoginSucceed = false;
    Run(tap);
    AppGlobal::IsLoginSucceed = true;
    EXPECT_TRUE(first.IsClaim()) << "claimed offline, its reward waits for the next login";
    EXPECT_EQ(Diamonds(), before);

    Game().StopServer();
    BringServerBack();
    // After the new login come two more taps and a claim message with the first step's id. The
    // balance must still have risen by exactly one reward.
    Run(tap + tap + Format("send ctrl 190003 {0}\nwait 0.1", first.id));
    EXPECT_EQ(Diamonds(), before + first.reward);
    const TaskVO& next = *Step(TaskVO::kAchievement, "Watch_N_videos");
    EXPECT_EQ(next.id, first.joinId);
    // The count carries over into the next step: the videos already watched stand against the new,
    // higher target instead of starting from zero.
    EXPECT_TRUE(Shows(Format("{0}/{1}", first.value, next.value)));
}

TEST_F(Engagement, ANewDayForgetsOnlyTheDailyTasks) {
    Begin();
    const TaskVO& daily = *Step(TaskVO::kDaily, "Have_N_share");
    const double before = Diamonds();
    // Saves the whole target at once, which finishes the task without playing it through.
    TaskAchievementGlobal::SaveTask(daily.taskKey, daily.value);
    EXPECT_TRUE(TaskAchievementGlobal::Instance().FinishTaskDetect());
    Run(Format("send ctrl 190003 {0}\n", daily.id) + kCollect);
    EXPECT_EQ(Diamonds(), before + daily.reward);
    EXPECT_TRUE(daily.IsClaim());

    Run("send ctrl 100 5\nsend ctrl 100 3\nsend ctrl 190001");
    EXPECT_FALSE(daily.IsClaim() || daily.IsFinish());
    // The lifetime counts outlive the new day. Of the reports 5 and then 3 the save keeps 5, so a
    // lower report neither replaces the count (3) nor adds to it (8).
    EXPECT_EQ(Save()["life"], (Json{{daily.taskKey, daily.value}, {"Invite_N_Friends", 5}}));
}

TEST(CheckIn, PaysOnceOnEachOfTwoDays) {
    const Json rows = ShippedRows("CheckIn").Tree();
    for (int day = 0; day < 2; ++day) {
        // Each day is a fresh start of the game with its clock moved on by whole days, so the
        // second round also proves that the first check-in was kept.
        GameProcess game(kCheckInOn + Later(day * kDay));
        game.ReachMainScreen();
        // Only the second start has time away behind it, and its offline profit popup must be
        // closed before the check-in is opened.
        if (day > 0) game.Run("until open OfflineProfitUI\nwait 0.4\ntap OfflineProfitUI/btn_close\nwait 2");
        game.Run("send ui 10003\nwait 0.1");
        EXPECT_EQ(game.Text("CheckInUI/text_progress"), Format("{0}/{1}", day, rows.size()));
        game.Shot("CheckInUI_fristWeek");
        game.Run(kCheckIn + std::string("until open CommonCongratulationUI\nwait 1"));
        EXPECT_TRUE(game.Shows(Format("You've got {0} Diamonds", rows[day]["reward"].get<int>())));

        // Collects, then reopens the window and taps again on the same day. The progress must read
        // day + 1, so the second tap counted nothing.
        game.Run(kCollect + std::string("send ui 10003\n") + kCheckIn + "wait 0.2");
        EXPECT_EQ(game.Text("CheckInUI/text_progress"), Format("{0}/{1}", day + 1, rows.size()));
        EXPECT_EQ(game.Stop(), 0);
        EXPECT_EQ(game.Complaints(), "");
    }
}

TEST_F(Engagement, AVideoDayChecksInOnlyAfterTheVideoAndIsAnnounced) {
    Begin(kCheckInOn + Arguments{"--gifts", "off"});
    const auto& days = CheckInVOModel::Instance().GetList();
    const CheckInVO& day = *std::ranges::find(days, 1, &CheckInVO::video);
    const double before = Diamonds();
    // The server's account and the game's model are both set to the day before the video day, so
    // that the two agree on which day is next.
    PatchAccount({{"daily_check_in", {{"day", day.id - 1}}}});
    SetCheckIn(day.id - 1, 0);
    Run("send ui 10003\nwait 0.1");
    Shot("CheckInUI_video");
    Run(kCheckIn + std::string("wait 0.5\ntap TestAdvert/btn_skip\nwait 0.5"));
    EXPECT_TRUE(Shows("Play video fail,Can't check in"));

    // This time the video runs to its end. The balance is compared with the one from before the
    // skipped attempt, so that attempt is shown to have paid nothing either.
    Run(kCheckIn + std::string(kCollect));
    EXPECT_EQ(Diamonds(), before + day.reward);
    EXPECT_THAT(ReadTicker(),
                ElementsAre("Congratulations on " + CommonGlobal::Instance().GetUserName() + " get 18000 diamonds"));
}

TEST_F(Engagement, TheCheckInCountStopsAtTheLastDay) {
    Begin(kCheckInOn);
    const int n = CheckInGlobal::GetCheckInAllDays();
    const struct {
        // The first two fields are the record, the others what must follow from it. A nextTime of
        // 1 means today's check-in is done: day 5 gives 6 taken, with today 6 and tomorrow 7. With
        // 0 it is still open: n - 3 leaves today at n - 2. Tomorrow never passes n, and once all n
        // are taken both are 0, even for a stored day of n + 5.
        int day, nextTime, taken, today, tomorrow;
    } cases[] = {
        {5, 1, 6, 6, 7},         {n - 3, 0, n - 3, n - 2, n - 1},
        {n - 1, 0, n - 1, n, n}, {n - 1, 1, n, 0, 0},
        {n, 0, n, 0, 0},         {n + 5, 1, n, 0, 0},
    };
    for (const auto& [day, nextTime, taken, today, tomorrow] : cases) {
        SCOPED_TRACE(day);
        SetCheckIn(day, nextTime);
        EXPECT_EQ(CheckInGlobal::Instance().GetTodayReward(), CheckInGlobal::GetReward(today));
        EXPECT_EQ(CheckInGlobal::Instance().GetTomorrowReward(), CheckInGlobal::GetReward(tomorrow));
        Run("send ui 10039");
        EXPECT_EQ(Text("ActivityUI/list_activity/0/text_downTime"), Format("In {0} Days", n - taken));
        Run("tap ActivityUI/list_activity/0/btn_letGo\nwait 0.1");
        EXPECT_EQ(IsOpen("CheckInUI"), taken < n);
        // The activity's button no longer opens the window once every day is taken, so the message
        // opens it here and the progress can be read in each case.
        Run("send ui 10040\nsend ui 10003");
        EXPECT_EQ(Text("CheckInUI/text_progress"), Format("{0}/{1}", taken, n));
        if (today == n) Shot("CheckInUI_lastDay");
        Run("send ui 10004");
    }
}

TEST_F(Engagement, TheGreetingShowsOnceAndTakesNoTaps) {
    Begin();
    Run("wait 2");
    Shot("BroadcastUI");
    const Heard closed(CtrlMsg::NextGameStartProcess);
    // The tap goes to a point on the screen where the ticker covers the raffle's close button. The
    // message is heard only if the tap passes through the ticker.
    Run("set raffleGuide_Game true\nsend ui 10019\nuntil open RaffleRewardPopUI\nsend ui 10024\nwait 0.5\ntap 670 190");
    EXPECT_EQ(closed.Count(), 1) << "the raffle's close button lies under the ticker";
    EXPECT_THAT(ReadTicker(), ElementsAre(testing::HasSubstr("play money")));
}

TEST_F(Engagement, BroadcastsWaitForFocusAndShowByPriority) {
    Begin({"--gifts", "off"});
    Run("focus off");
    // Sent out of order on purpose: higher priorities come first, and the two of priority 3 keep
    // their order of arrival. The empty text has the highest priority and must not hold up the
    // rest.
    for (const auto& [priority, text] : {std::pair{1, "d"}, {3, "a"}, {9, ""}, {3, "b"}, {2, "Check In"}}) {
        Announce(priority, text);
    }
    Run("wait 0.5");
    EXPECT_FALSE(IsOpen("BroadcastUI"));
    Run("focus on");
    EXPECT_THAT(ReadTicker(), ElementsAre("a", "b", "Check In", "d"));
}

TEST_F(Engagement, TheTickerLosesNothingToAnEmptyOpeningOrItsSlideOut) {
    Begin({"--gifts", "off"});
    Run("send ui 10001\nwait 1");
    Announce(0, "first");
    Run("wait 3");
    ASSERT_TRUE(Shows("first"));
    while (Shows("first")) Run("wait 0.1");
    // The text has gone but the window is still open, which is the moment of the slide-out.
    // Without this check the next message might arrive after the closing and test nothing.
    ASSERT_TRUE(IsOpen("BroadcastUI"));
    Announce(0, "late");
    Run("until closed BroadcastUI");
    EXPECT_THAT(ReadTicker(), ElementsAre("late"));
}

TEST_F(Engagement, ActivitiesOpenOnlyWebLinks) {
    // One web link with a known target, one link that is no web address, and one web link with an
    // unknown target. Only the first may be opened. The table is written before the launch that is
    // pointed at its folder.
    Files::Replace(Folder("tables") / "ShareConfig.json", R"([
        {"id": 1, "jump": "Twitter", "androidLink": "https://example.com/news"},
        {"id": 2, "jump": "Youtube", "androidLink": "file:///etc/passwd"},
        {"id": 3, "jump": "Newsletter", "androidLink": "https://example.com/unknown"}])");
    Begin(kCheckInOn + Arguments{"--tables", Folder("tables"), "--switch", "InviteUI=on", "--verbose"});
    AllowErrors();
    const Heard invitations(UICtrlMsg::C_OpenInviteUI);
    Run("send ui 10039\nwait 0.1");
    Shot("ActivityUI");
    EXPECT_TRUE(Shows("Daily Check in Activity To Win $1 Cash"));
    // Row 0 is the check-in and is left alone. The other four are the invitation and the three
    // rows of the table.
    for (const int row : {4, 3, 2, 1}) Run(Format("tap ActivityUI/list_activity/{0}/btn_letGo", row));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("Open link")).Times(1));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("Open link https://example.com/news")));
    EXPECT_EQ(invitations.Count(), 1);
}

TEST_F(Engagement, OnlyFiveStarsLeadToTheStore) {
    Begin();
    // The list counts from 0, so index 3 is the fourth star and leads to the feedback window,
    // while index 4 is the fifth and leads to the rating window.
    for (const auto& [star, window, button] :
         {std::tuple{3, "FeedBackUI", "btn_feedback"}, {4, "FullRateUI", "btn_rateUs"}}) {
        Run("send ui 10011");
        Shot("RateUsUI");
        Run(Format("tap RateUsUI/list_star/{0}\nuntil closed RateUsUI", star));
        Shot(window);
        Run(Format("tap {0}/{1}\nwait 0.2", window, button));
        EXPECT_EQ(Text("HostToast/text_message"), "That needs a phone.");
        // Waits for the toast to go as well, or the next round could read this round's message.
        Run(Format("tap {0}/btn_close\nuntil closed {0}\nuntil closed HostToast", window));
    }
}

TEST_F(Engagement, TheStartSequenceShowsItsPopupsOneAfterAnother) {
    Begin(kCheckInOn);
    // Read after the launch, so that only the two start messages sent below are counted.
    const int starts = Save()["gameStartCount"];
    Run("set raffleGuide_Game true\nset loginGameTodayTimes 2\nset offline_timestamp 0\nsend ctrl 190020");
    EXPECT_TRUE(IsOpen("CheckInUI"));
    EXPECT_FALSE(IsOpen("RaffleUI"));
    Run("tap CheckInUI/btn_close\nuntil open RaffleUI\nsend ui 10020\nsend ctrl 190015");
    EXPECT_FALSE(IsOpen("RaffleUI"));

    // Marks today's check-in as done, so the second run of the sequence has no reason to offer
    // that window.
    SetCheckIn(0, 1);
    Run("set loginGameTodayTimes 3\nsend ctrl 190020");
    EXPECT_FALSE(IsOpen("CheckInUI") || IsOpen("RaffleUI"));
    EXPECT_EQ(Save()["gameStartCount"], starts + 2);
}

}  // namespace
}  // namespace Testing
