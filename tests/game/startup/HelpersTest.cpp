/*
 * Tests the small helpers for time texts, address checks, dragging, long presses and trigger
 * boxes. The text helpers are plain calls. The others live in the running stage or scene: pointer
 * events are queued through Input and take effect only once frames are run, so each test has to
 * run frames before it looks at the result.
 */
#include "game/startup/DateUtils.h"
#include "game/startup/Gestures.h"
#include "game/startup/Helpers.h"
#include "runtime/input/Input.h"
#include "runtime/widgets/Stage.h"
#include "support/Testing.h"

namespace ProjectApp {
namespace {

using Testing::RunFrames;

TEST(DateUtils, WritesCountdownsAndDates) {
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. The long form drops the seconds once
    // there are days, and GetTimeDiff drops the day. Likewise 3725 is 1:02:05, of which the last
    // helper keeps 02:05.
    const std::pair<std::string, std::string> cases[] = {
        {DateUtils::GetTimeDiffShowAll(90061), "1天01时01分"},
        {DateUtils::GetTimeDiffShowAll(3601), "01时00分01秒"},
        {DateUtils::GetTimeDiffShowAll(59), "59秒"},
        {DateUtils::GetTimeDiffShowAll(-4), "-4"},
        {DateUtils::GetTimeDiff(90061), "01:01:01"},
        {DateUtils::GetTimeDiffMinuteAndSecond(3725), "02:05"},
        {DateUtils::GetTimeDiff(-1), "0"},
        {DateUtil::GetShorthandDateString(DateUtil::GetDateTimeFromString("20210305")), "Mar 05, 2021"},
        {DateUtil::GetFullDateString(DateUtil::GetDateTimeFromString("")), "January 01, 2020"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(CheckMgr, KnowsAnAddressHoweverLong) {
    // The address of a million characters is there for matchers that recurse for each character,
    // which could run out of stack on it.
    for (const std::string& good : {std::string("a@b.c"), std::string("first.last+tag@mail-host.example.org"),
                                    std::string(1'000'000, 'a') + "@b.c"}) {
        EXPECT_TRUE(CheckMgr::IsEmail(good)) << good.substr(0, 40);
    }
    for (const char* bad : {"", "a@b", "@b.c", "a@", "a..b@c.d", "a@b..c", "a@b.c.", "a b@c.d", "a@b@c.d", "a@b+c.d"}) {
        EXPECT_FALSE(CheckMgr::IsEmail(bad)) << bad;
    }
}

Container& AddBox(Container& parent, Vec2 size) {
    Container& box = parent.AddChild(MakeWidget<Container>());
    box.SetSize(size);
    box.SetSolid(true);
    return box;
}

TEST(DragDropHelp, DropsOnTheNearestListenerAboveWhatIsUnderTheFinger) {
    Container& target = AddBox(Stage::Instance().Root(), {300, 300});
    // This inner box lies under the finger at the drop but has no listener, so the drop must climb
    // to its parent.
    AddBox(target, {100, 100});
    std::vector<int> dropped;
    target.onDrop.Add([&](WidgetEvent& event) { dropped.push_back(event.data.Get<int>()); });

    Input::PushPointerDown({500, 500});
    RunFrames();
    DragDropHelp::Instance().StartDrag(MakeWidget<Container>(), 7);
    // A second drag while one is running must be ignored, so only 7 arrives.
    DragDropHelp::Instance().StartDrag(MakeWidget<Container>(), 8);
    Input::PushPointerMove({50, 50});
    Input::PushPointerUp({50, 50});
    RunFrames(3);
    EXPECT_THAT(dropped, testing::ElementsAre(7));
    EXPECT_FALSE(DragDropHelp::Instance().dragging());
}

TEST(UiLongPress, RepeatsEverFaster) {
    UiLongPress press(AddBox(Stage::Instance().Root(), {300, 300}));
    std::vector<double> times;
    press.OnActionDel = [&] { times.push_back(Clock::UnscaledTime()); };
    Input::PushPointerDown({50, 50});
    Testing::RunSeconds(2);
    ASSERT_GT(times.size(), 5u);
    EXPECT_GT(times[0], 0.85);
    // The first gap must be more than one and a half times the second: 0.3 s followed by 0.15 s
    // passes, 0.2 s followed by 0.15 s doesn't.
    EXPECT_GT(times[1] - times[0], 1.5 * (times[2] - times[1]));
}

TEST(Com_BoxCollider2D, ReportsEnterStayAndExit) {
    std::string events;
    auto& trigger = SceneObject::Create("trigger").AddComponent<Com_BoxCollider2D>();
    trigger.SetSize(4, 4);
    trigger.onTriggerEnter = [&] { events += "<"; };
    trigger.onTriggerStay = [&] { events += "-"; };
    trigger.onTriggerExit = [&] { events += ">"; };
    SceneObject& visitor = SceneObject::Create("visitor");
    visitor.AddComponent<BoxCollider2D>();
    // The first two places touch the trigger and the third is clear of it. Several frames at each
    // let the stay event repeat.
    for (const float y : {2.f, -2.f, -9.f}) {
        visitor.SetPosition({2, y, 0});
        RunFrames(4);
    }
    // The pattern must match the whole text, so moving within the box may not cause a second enter
    // or an early exit.
    EXPECT_THAT(events, testing::MatchesRegex("<-+>"));
}

}  // namespace
}  // namespace ProjectApp
