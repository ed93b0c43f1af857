/*
 * Checks two kinds of timers: the simple one, which knows an entry by its action, and the one that
 * hands out a handle for each entry. Time moves only through the test clock, by running frames or
 * by one large jump, so the traces show exactly which pass a call belongs to. Several tests change
 * the timers from inside a callback, where the order of the entries in the pass decides the
 * outcome.
 */
#include "framework/core/Trace.h"
#include "framework/core/timers/TimerUtil.h"

namespace Corvel {
namespace {

using namespace Testing;

struct Bell : Tracked {
    void Ring() { Trace("ring"); }
};

TEST(SimpleTimer, AnEqualActionMovesItsDueTime) {
    Bell bell;
    SimpleTimer& timer = TimerUtil::GlobalSimpleTimer();
    timer.AddTimer(0.5f, {&bell, &Bell::Ring});
    RunSeconds(0.3);
    // An equal action is not added twice but moved: due at 0.5 at first, now at 0.8. Nothing has
    // rung at 0.7, and only one ring follows.
    timer.AddTimer(0.5f, {&bell, &Bell::Ring});
    RunSeconds(0.4);
    EXPECT_EQ(TakeTrace(), "");
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "ring");

    timer.AddTimer(0.1f, {&bell, &Bell::Ring});
    timer.RemoveTimer({&bell, &Bell::Ring});
    // A delay of zero calls the action inside AddTimer, before a frame has run.
    timer.AddTimer(0, Tracing("now"));
    EXPECT_EQ(TakeTrace(), "now");
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "");
}

// Each action leaves the table just before it is called.
TEST(SimpleTimer, AnActionMayComeBackButNotOneThatIsDueInTheSamePass) {
    struct Pair : Tracked {
        void First() {
            Trace("first");
            // First has already left the table, so this adds it anew: it runs at about 0.5, 1 and
            // 1.5 seconds, and the third call stops adding.
            if (++calls < 3) TimerUtil::GlobalSimpleTimer().AddTimer(0.5f, {this, &Pair::First});
            // In the first pass Second is due as well and is still called right after First, in
            // spite of the new delay. The later calls of First move its due time on each occasion,
            // so it runs once more, about 5 seconds after the last of them.
            TimerUtil::GlobalSimpleTimer().AddTimer(5, {this, &Pair::Second});
        }
        void Second() { Trace("second"); }
        int calls = 0;
    } pair;
    TimerUtil::GlobalSimpleTimer().AddTimer(0.5f, {&pair, &Pair::First});
    TimerUtil::GlobalSimpleTimer().AddTimer(0.5f, {&pair, &Pair::Second});
    RunSeconds(0.6);
    EXPECT_EQ(TakeTrace(), "first second");
    RunSeconds(3);
    EXPECT_EQ(TakeTrace(), "first first");
    RunSeconds(10);
    EXPECT_EQ(TakeTrace(), "second");
}

TEST(SimpleTimer, OnlyTheGamePlayClockStopsWithTheTimeScale) {
    Clock::SetTimeScale(0);
    TimerUtil::GamePlaySimpleTimer().AddTimer(0.5f, Tracing("scaled"));
    TimerUtil::GlobalSimpleTimer().AddTimer(0.5f, Tracing("unscaled"));
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "unscaled");
    Clock::SetTimeScale(1);
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "scaled");
}

TEST(Timer, RepeatsItsCountWithTheHandleDropped) {
    // Three repeats, 1 second apart. The count goes down before the call, so the callback sees 2,
    // 1 and 0. The returned handle is not kept, and the timer runs on without it.
    TimerUtil::GlobalTimer().AddRepeatTimer(
        3, 1, [](TimerInfo& info) { Trace(info.args.at(0).Get<std::string>() + std::to_string(info.repeatCount)); },
        {"left"});
    // A loop with no interval is called once, straight away, and is not kept: ten seconds bring no
    // second "atOnce".
    TimerUtil::GlobalTimer().AddLoopTimer(0, Tracing("atOnce"));
    RunSeconds(10);
    EXPECT_EQ(TakeTrace(), "atOnce left2 left1 left0");
}

TEST(Timer, NeverCatchesUpAndResumesWithAFullInterval) {
    const TimerHandle loop = TimerUtil::GlobalTimer().AddLoopTimer(1, Tracing("tick"));
    // Five intervals pass in one jump, but a late timer fires once and starts a new interval from
    // there.
    TestClock().Advance(5);
    RunSeconds(0.9);
    EXPECT_EQ(TakeTrace(), "tick");

    loop->SetActive(false);
    RunSeconds(3);
    // Time spent inactive does not count: the next tick comes a full second after this call, not
    // at the 0.9 checked first.
    loop->SetActive(true);
    RunSeconds(0.9);
    EXPECT_EQ(TakeTrace(), "");
    RunSeconds(0.2);
    EXPECT_EQ(TakeTrace(), "tick");
}

TEST(Timer, APassRunsInAddingOrderAndOnlyClearAllCutsItShort) {
    Timer& timer = TimerUtil::GlobalTimer();
    TimerHandle second;
    // Due later than the others but added first, so it is the first to be called once the jump
    // makes everything due.
    timer.AddTimer(2, [&] {
        Trace("first");
        // Disposing an entry does not take it out of the pass that is under way: "second" still
        // fires once, and not again in the 3 seconds after.
        DisposeTimer(second);
    });
    second = timer.AddLoopTimer(1, Tracing("second"));
    timer.AddTimer(1, [&] { timer.ClearAll(); });
    timer.AddTimer(1, Tracing("cleared"));

    TestClock().Advance(5);
    RunSeconds(3);
    EXPECT_EQ(TakeTrace(), "first second");
}

TEST(Timer, EntriesAfterOneThatThrowsFireInTheNextPass) {
    LogCapture log;
    TimerUtil::GlobalTimer().AddTimer(0.01f, &Fail);
    TimerUtil::GlobalTimer().AddTimer(0.01f, Tracing("later"));
    RunFrames();
    // The exception ends the pass, so "later" is not reached in this frame. The entry that failed
    // is not called again, which keeps the errors at one.
    EXPECT_EQ(TakeTrace(), "");
    RunFrames(3);
    EXPECT_EQ(TakeTrace(), "later");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(Timer, LetsGoOfLoopsWhoseOwnerOrComponentHasGone) {
    auto bell = std::make_unique<Bell>();
    // Holds the timer weakly, so expired() tells whether the timer list has let go of it after the
    // bell has gone.
    const std::weak_ptr orphan = TimerUtil::GlobalTimer().AddFrameUpdateTimer({bell.get(), &Bell::Ring});
    RunFrames(2);
    bell.reset();
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "ring ring");
    EXPECT_TRUE(orphan.expired());

    const TimerHandle lost = TimerUtil::GlobalTimer().AddLoopTimer(1, Tracing("lost"));
    TimerMgr::Instance().Object().Destroy();
    RunFrames();
    // The handle outlives the component that ran its timer, so Dispose has to cope with that. The
    // next GlobalTimer call then has to provide a working timer again.
    lost->Dispose();
    TimerUtil::GlobalTimer().AddTimer(1, Tracing("fresh"));
    RunSeconds(2);
    EXPECT_EQ(TakeTrace(), "fresh");
}

}  // namespace
}  // namespace Corvel
