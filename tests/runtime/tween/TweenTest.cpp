/*
 * Runs tweens on the test clock and checks their values, loops, completion calls and the ways they
 * end early.
 */
#include "runtime/scene/SceneObject.h"
#include "runtime/tween/Tween.h"
#include "support/Testing.h"

namespace Runtime {
namespace {

using Testing::RunSeconds;

TEST(Tween, EasesLoopsAndEndsOnItsValue) {
    float value = -1;
    int completions = 0;
    Tween::Value(0.f, 10.f, 1, [&](float v) { value = v; }).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    RunSeconds(0.5);
    // The default ease is ahead of linear: 1 - 0.5 * 0.5 = 0.75 of the way to 10. The second loop
    // then runs back to exactly 0.
    EXPECT_NEAR(value, 7.5, 0.01);
    RunSeconds(2);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, EveryEaseIsContinuous) {
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        for (int step = 0; step < 1000; ++step) {
            // Steps of 0.001 may differ by 0.02 at most, so a slope up to 20 passes and a jump
            // fails.
            ASSERT_NEAR(Eased(Ease(ease), step / 1000.f), Eased(Ease(ease), (step + 1) / 1000.f), 0.02) << ease;
        }
    }
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
}

TEST(Tween, CallsFollowTheirClockAndCanKillThemselves) {
    int scaled = 0, unscaled = 0;
    Clock::SetTimeScale(2);
    Tween::Repeat(1, [&] { ++scaled; });
    // Declared before it is assigned, so that the callback can refer to it.
    Tween loop;
    loop = Tween::Repeat(1, [&] {
               if (++unscaled == 2) loop.Kill();
           }).Unscaled();
    RunSeconds(3.1);
    // At double speed 3.1 s count as 6.2, hence six calls.
    EXPECT_EQ(scaled, 6);
    EXPECT_EQ(unscaled, 2);
}

TEST(Tween, KillCompletesOnlyWhenAskedAndATargetTakesItsTweensAlong) {
    SceneObject& object = SceneObject::Create("object");
    int completions = 0;
    const Action count = [&] { ++completions; };
    Tween::Move(object, {1, 0, 0}, 1).OnComplete(count).Kill();
    // Kill(true) jumps to the end value and completes; the plain Kill above does neither.
    Tween::Move(object, {0, 5, 0}, 1).OnComplete(count).Kill(true);
    EXPECT_EQ(object.Position(), Vec3(0, 5, 0));

    Tween::Scale(object, Vec3(2), 1).OnComplete(count);
    object.Destroy();
    RunSeconds(2);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Runtime
