/*
 * Feeds callbacks to the per-frame managers, runs whole frames and compares the trace the
 * callbacks leave, so the order of the calls and the absence of a call are both checked.
 */
#include "framework/core/managers/TickUpdateMgr.h"

#include "framework/core/Trace.h"

namespace Corvel {
namespace {

using namespace Testing;

TEST(TickUpdateMgr, RunsTheGeneralListThenEachPriorityGuarded) {
    LogCapture log;
    auto& ticks = TickUpdateMgr::Instance();
    ticks.Add(Tracing("late"), TickUpdateType::LateUpdate, 0);
    ticks.Add(Tracing("4"), TickUpdateType::Update, 4);
    ticks.Add(Tracing("9"), TickUpdateType::Update, 9);
    ticks.Add(&Fail, TickUpdateType::Update, 0);
    ticks.Add(Tracing("0"), TickUpdateType::Update, 0);
    ticks.Add(Tracing("negative"), TickUpdateType::Update, -1);
    // Neither this type nor the negative priority above gets a call, and neither logs: the one
    // expected error comes from Fail, after which "0" still runs.
    ticks.Add(Tracing("unknown"), TickUpdateType{0}, 0);
    ticks.AddUpdate(Tracing("general"));

    RunFrames();
    EXPECT_EQ(TakeTrace(), "general 0 4 9 late");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(TickUpdateMgr, ACallbackThatRemovesItselfSkipsNobody) {
    auto& ticks = TickUpdateMgr::Instance();
    Action once;
    once = [&] {
        // Removing the running entry must not shift "next" out of its turn. "added" already runs
        // in the frame that adds it.
        ticks.RemoveUpdate(once);
        ticks.AddUpdate(Tracing("added"));
    };
    ticks.AddUpdate(once);
    ticks.AddUpdate(Tracing("next"));
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "next added next added");
}

TEST(RoutineMgr, WaitsTheGivenFrames) {
    RoutineMgr::Instance().WaitForFrames(3, Tracing("three"));
    RoutineMgr::Instance().WaitForFrames(0, Tracing("none"));
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "none");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "three");
}

}  // namespace
}  // namespace Corvel
