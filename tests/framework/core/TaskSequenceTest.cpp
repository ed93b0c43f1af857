/*
 * Checks the order, delays, cancelling and lifetime of a task sequence. Steps add their letter to
 * a trace and the end callback adds a dot. A step either completes at once or is held until the
 * test completes it, so a run can be stopped midway.
 */
#include "framework/core/TaskSequence.h"

#include "support/Testing.h"

namespace Corvel {
namespace {

using Testing::RunSeconds;

class TaskSequenceTest : public testing::Test {
protected:
    TaskFunc Instant(char name) {
        return [this, name](const TaskProcedurePtr& step) {
            trace_ += name;
            step->InvokeComplete();
        };
    }
    TaskFunc Held(char name) {
        return [this, name](const TaskProcedurePtr& step) {
            trace_ += name;
            held_ = step;
        };
    }

    std::string trace_;
    TaskProcedurePtr held_;
    TaskSequence sequence_{[this] { trace_ += '.'; }};
};

TEST_F(TaskSequenceTest, RunsTheChosenStepsInOrder) {
    // An empty sequence does not even call the end callback.
    sequence_.Run();
    EXPECT_EQ(trace_, "");

    // A false condition skips a lone step or picks the second of two. The zero delay needs no
    // frame, so "ab" is there at once.
    sequence_.Add(Instant('a')).Add(false, Instant('x')).AddDelay(0).Add(false, Instant('x'), Held('b')).Run();
    sequence_.Add(true, Instant('c'));
    EXPECT_EQ(trace_, "ab");
    held_->InvokeComplete();
    EXPECT_EQ(trace_, "ab.") << "a step added during a run waits for the next one";

    sequence_.Run();
    held_->InvokeComplete();
    EXPECT_EQ(trace_, "ab.abc.");
}

TEST_F(TaskSequenceTest, WaitsIgnoreTheTimeScaleAndRestartInsteadOfDoubling) {
    Clock::SetTimeScale(0);
    sequence_.Add(Instant('a')).Add(1, Instant('b')).Run();
    RunSeconds(0.6);
    // Each Run replaces the one before. The run with 0.1 s starts at 0.7 s and reaches b at 1.7 s,
    // so at 1.5 s only the second a has been added.
    sequence_.Run(5).Run(0.1f);
    RunSeconds(0.9);
    EXPECT_EQ(trace_, "aa");
    RunSeconds(6);
    EXPECT_EQ(trace_, "aab.");
}

TEST_F(TaskSequenceTest, NothingRunsOnceItIsCancelledOrGone) {
    sequence_.Add(Held('a')).Add(Instant('x')).Run();
    sequence_.Cancel();
    // The late completion must not start x.
    held_->InvokeComplete();
    EXPECT_EQ(sequence_.Add(Instant('x')).Run(), nullptr);

    // The temporary sequence dies at the end of this statement, before its delay is over.
    TaskSequence().Add(0.1f, Instant('x')).Run();
    RunSeconds(1);
    EXPECT_EQ(trace_, "a");
}

TEST_F(TaskSequenceTest, TheEndCallbackMayFreeTheSequence) {
    // The callback destroys the sequence that is calling it, so the sequence may not touch its own
    // members afterwards.
    std::unique_ptr<TaskSequence> owned = std::make_unique<TaskSequence>([&] { owned.reset(); });
    owned->AddDelay(0.1f).Add(Instant('a')).Run();
    RunSeconds(1);
    EXPECT_EQ(trace_, "a");
    EXPECT_FALSE(owned);
}

}  // namespace
}  // namespace Corvel
