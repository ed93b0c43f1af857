/*
 * Checks the timers that are addressed by string keys, one at a time or by a common prefix.
 * Handlers append a letter to fired_, so the string shows which timers fired and in what order.
 * Adding only queues a timer, and it starts with the next pass; a break takes a timer out with the
 * time it has left, and a resume puts it back.
 */
#include "framework/core/timers/HeavyTimer.h"

#include "framework/core/timers/TimerUtil.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

using Testing::RunFrames;
using Testing::RunSeconds;

class HeavyTimerTest : public testing::Test {
protected:
    HeavyTimer::Handler Note(char name) {
        return [this, name] { fired_ += name; };
    }

    HeavyTimer& timer_ = TimerUtil::UnscaleHeavy();
    std::string fired_;
};

TEST_F(HeavyTimerTest, AddsAndRemovalsWaitForTheNextPass) {
    timer_.AddTimer("key", 1, Note('x'));
    // Replaces the queued timer of the same key: "x" would have been due after 1 second, yet
    // nothing has fired at 1.9.
    timer_.AddTimer("key", 2, [this](const HeavyTimer::Args& args) { fired_ += args.at(0).Get<std::string>(); }, {"a"});
    EXPECT_FALSE(timer_.IsRunning("key") || timer_.RemoveTimer("key"));
    RunSeconds(1.9);
    EXPECT_EQ(fired_, "");
    RunSeconds(3);
    EXPECT_EQ(fired_, "a");
    EXPECT_FALSE(timer_.IsRunning("key"));

    timer_.AddRepeatTimer("key", 1, Note('x'));
    RunFrames();
    EXPECT_TRUE(timer_.RemoveTimer("key"));
    // Added in the same frame as the removal, and it must survive it: the pending removal concerns
    // the old timer, not the new one of that key.
    timer_.AddTimer("key", 1, Note('b'));
    RunSeconds(3);
    EXPECT_EQ(fired_, "ab");
}

TEST_F(HeavyTimerTest, ADurationOfZeroFiresAtOnceOrIsRefused) {
    Testing::LogCapture log;
    // Each call has to return false for the next to be made. The first returns false although its
    // handler has run, since no timer was started.
    EXPECT_FALSE(timer_.AddTimer("key", 0, Note('a')) || timer_.AddRepeatTimer("key", 0, Note('x')) ||
                 timer_.AddTimer("", 0, Note('x')));
    EXPECT_EQ(fired_, "a");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(HeavyTimerTest, ABreakIsAddedBackToTheTimersOfItsPrefix) {
    timer_.AddRepeatTimer("shop_1", 1, Note('s'));
    timer_.AddTimer("bank_1", 1, Note('b'));
    RunSeconds(0.4);
    timer_.BreakTimerWithPrefix("shop_");
    RunSeconds(3);
    EXPECT_EQ(timer_.GetTimerLeft("shop_1"), 0);

    timer_.ResumeTimerWithPrefix("shop_");
    // The break came 0.4 into an interval of 1, so 0.6 is left. After the resume "s" fires at 0.6
    // and again at 1.6: once within the first 1.5 seconds, twice after 1.7.
    EXPECT_NEAR(timer_.GetTimerLeftWithPrefix("shop_"), 0.6, 0.02);
    RunSeconds(1.5);
    EXPECT_EQ(fired_, "bs");
    RunSeconds(0.2);
    timer_.ClearTimerWithPrefix("shop_");
    RunSeconds(3);
    EXPECT_EQ(fired_, "bss");
}

TEST_F(HeavyTimerTest, AOneShotMayAddItsKeyAgainAndABreakStopsALaterTimerAtOnce) {
    timer_.AddTimer("a", 1, [this] {
        fired_ += 'a';
        timer_.AddTimer("a", 1, Note('A'));
        // "b" is due in the same pass, behind "a", and must be held back even so. It still counts
        // as running while broken, and as its time is used up, it fires in the first frame after
        // the resume.
        timer_.BreakTimer("b");
    });
    timer_.AddTimer("b", 1, Note('b'));
    RunSeconds(1.5);
    EXPECT_EQ(fired_, "a");
    EXPECT_TRUE(timer_.IsRunning("a") && timer_.IsRunning("b"));
    RunSeconds(1);
    EXPECT_EQ(fired_, "aA");
    timer_.ResumeTimer("b");
    RunFrames();
    EXPECT_EQ(fired_, "aAb");
}

TEST_F(HeavyTimerTest, ACallbackMayClearEverything) {
    // Clears the table in the middle of a pass, with "b" due in that pass and the repeating timer
    // itself still being called.
    timer_.AddRepeatTimer("a", 0.1f, [this] { timer_.ClearAll(); });
    timer_.AddTimer("b", 0.1f, Note('x'));
    RunSeconds(1);
    EXPECT_EQ(fired_, "");
    EXPECT_FALSE(timer_.IsRunning("a"));
}

}  // namespace
}  // namespace Corvel
