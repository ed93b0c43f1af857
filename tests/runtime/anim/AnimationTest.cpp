/*
 * Plays the clips of the small figure on an Animator, a SkeletonAnimation and an Armature, and
 * compares node positions with values worked out by hand. "Idle" moves "arm" by 10 a second and
 * "Down" moves "leg" by 2 a second, so an expected x is the time played times that speed. A
 * looping Animator clip moves its nodes only when PoseAll is called, so those tests read through
 * DrawnX, while the skeleton tests read the nodes directly after running frames. Listeners and the
 * log capture show the order of events and which errors were reported.
 */
#include "runtime/anim/Animator.h"
#include "runtime/anim/Figure.h"
#include "runtime/anim/Skeleton.h"
#include "runtime/scene/SceneTemplate.h"
#include "support/Testing.h"

using namespace Runtime;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Room for the rounding that builds up when many frame times are added.
constexpr float kClose = 1e-3f;

// Poses every animator as drawing would and then reads the node. XOf alone shows where the node
// was left by the last pose.
float DrawnX(const Animator& animator, std::string_view node) {
    Animator::PoseAll();
    return XOf(animator, node);
}

// Writes down the skeleton's events in the order they come, as "start Idle". The listeners point
// back to this object, so it must stay in place as long as the skeleton can raise events.
struct Diary {
    std::vector<std::string> lines;

    explicit Diary(Skeleton& skeleton) {
        // Makes one listener for each word; the word is copied into it, because the argument is
        // gone by the time an event comes.
        const auto note = [this](std::string what) {
            return [this, what](const TrackEntry& entry) { lines.push_back(what + " " + entry.Name()); };
        };
        skeleton.onStart.Add(note("start"));
        skeleton.onLoop.Add(note("loop"));
        skeleton.onComplete.Add(note("complete"));
        skeleton.onEnd.Add(note("end"));
    }
};

TEST(AnimationChannel, HoldsItsEndsStepsAndTurnsTheShortWay) {
    AnimationChannel channel{.times = {1, 3}, .values = {Vec4(2), Vec4(6)}};
    // Before the first key and after the last the end values hold. Time 2 is halfway from 1 to 3,
    // so x is halfway from 2 to 6, which is 4.
    for (const auto& [time, x] : {std::pair{0.f, 2.f}, {1, 2}, {2, 4}, {3, 6}, {9, 6}}) {
        EXPECT_EQ(channel.Sample(time).x, x) << time;
    }
    // A stepped channel keeps the value of the last key passed, even just short of the next one.
    channel.stepped = true;
    EXPECT_EQ(channel.Sample(2.9f).x, 2);

    // These two are the same rotation.
    const AnimationChannel turn{{}, AnimationChannel::Property::Rotation, false, {0, 1}, {{0, 0, 0, 1}, {0, 0, 0, -1}}};
    // Blending the two as they stand would give zero at the middle, which is no rotation. One has
    // to be negated first, and then the result is the same all the way.
    EXPECT_EQ(turn.Sample(0.5f), Vec4(0, 0, 0, 1));
}

TEST(Animator, PosesALoopOnlyForDrawingAndASinglePlayEveryFrame) {
    auto& animator = MakeFigure<Animator>();
    RunSeconds(2.5);
    // The loop has not been drawn yet, so the arm is still at its rest position of -1. Progress
    // counts whole loops too: 2.5 is two loops and a half, and the half puts the arm at 5.
    EXPECT_EQ(XOf(animator, "arm"), -1);
    EXPECT_NEAR(animator.Progress(), 2.5, kClose);
    EXPECT_NEAR(DrawnX(animator, "arm"), 5, kClose);

    animator.Play(Animator::StateHash("Down"));
    RunSeconds(1);
    EXPECT_NEAR(XOf(animator, "leg"), 2, kClose);
    EXPECT_EQ(XOf(animator, "arm"), -1) << "what the last clip moved goes back to rest";
    // Four seconds into a clip of two, the leg stays exactly on the last key.
    RunSeconds(3);
    EXPECT_EQ(XOf(animator, "leg"), 4);
}

TEST(Animator, ChangesSpeedAndClockWithoutAJump) {
    auto& animator = MakeFigure<Animator>();
    RunSeconds(0.2);
    // 0.2 s at speed 1 and 0.1 s at speed 3 make 0.5 of the clip, so x is 5. Applying the new
    // speed to the whole 0.3 s would give 9.
    animator.SetSpeed(3);
    RunSeconds(0.1);
    EXPECT_NEAR(DrawnX(animator, "arm"), 5, kClose);

    Clock::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_NEAR(DrawnX(animator, "arm"), 5, kClose);
    // The unscaled clock runs on while the time scale is 0. Going back 0.7 from 0.5 gives -0.2,
    // which wraps to 0.8 of the loop, so x is 8.
    animator.SetTimeBase(TimeBase::Unscaled);
    animator.SetSpeed(-1);
    RunSeconds(0.7);
    EXPECT_NEAR(DrawnX(animator, "arm"), 8, kClose);
}

TEST(Animator, ClonesMoveTheirOwnNodesAndRestartWhenShownAgain) {
    auto& original = MakeFigure<Animator>();
    RunSeconds(0.5);
    Animator::PoseAll();
    // The copy starts its clip afresh: after 0.1 s it is at 1 while the original has gone on from
    // 5 to 6.
    auto& copy = *original.Object().Clone().GetComponent<Animator>();
    RunSeconds(0.1);
    EXPECT_NEAR(DrawnX(copy, "arm"), 1, kClose);
    EXPECT_NEAR(XOf(original, "arm"), 6, kClose);

    // The copy must not depend on the figure it came from. While hidden it keeps its pose, and
    // being shown again puts it at the start of the clip at once, without a frame.
    original.Object().Destroy();
    copy.Object().SetActive(false);
    RunSeconds(0.3);
    EXPECT_NEAR(DrawnX(copy, "arm"), 1, kClose);
    copy.Object().SetActive(true);
    EXPECT_EQ(DrawnX(copy, "arm"), 0);
}

TEST(Animator, LeavesASteeredRootAloneAndReportsWhatIsMissingOnce) {
    LogCapture log;
    auto& animator = MakeFigure<Animator>();
    // An unknown name leaves the current clip playing and logs one error.
    animator.Play("Fly");
    EXPECT_EQ(animator.CurrentClip()->name, "Idle");

    animator.SetRootMotion(false);
    animator.Object().SetLocalPosition({7, 0, 0});
    // "Drift" names no node and so moves the root, which must stay at 7 with root motion off.
    // "Wag" names a node that the figure lacks; it is posed for three frames but reported once.
    for (const auto& clip : {Slide("Drift", "", 1, 10), Slide("Wag", "tail", 1, 10)}) {
        animator.PlayClip(clip);
        for (int frame = 0; frame < 3; ++frame) {
            RunFrames();
            Animator::PoseAll();
        }
    }
    EXPECT_EQ(animator.Object().LocalPosition().x, 7);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Fly"), HasSubstr("tail")));
}

TEST(Animator, WalksAModelFromTheAssets) {
    SceneObject& shopper = Resources::Load<SceneTemplate>("Sample/Shopper")->Instantiate();
    RunSeconds(0.15);
    Animator::PoseAll();
    EXPECT_NEAR(shopper.Find("Body")->LocalPosition().y, 0.08, kClose);
    EXPECT_TRUE(Resources::Load<AnimatorController>("Sample/Shopper")->Find("Idle"));
    // A model without clips has no controller, and loading one gives null.
    EXPECT_FALSE(Resources::Load<AnimatorController>("Sample/Tree"));
}

TEST(Skeleton, AQueuedClipWaitsForTheEndOfTheLoopAndPlayReplacesAtOnce) {
    auto& skeleton = MakeFigure<SkeletonAnimation>();
    Diary diary(skeleton);
    skeleton.Play("Idle", TrackEntry::kForever);
    RunSeconds(1.5);
    // Idle's second loop ends at 2 s, so at 1.9 s it is still the current clip. Down then runs
    // from 2 s to 4 s. Idle, played forever, loops and ends but never completes.
    skeleton.Queue("Down");
    RunSeconds(0.4);
    EXPECT_EQ(skeleton.Current()->Name(), "Idle");
    RunSeconds(5);
    EXPECT_EQ(XOf(skeleton, "leg"), 4);
    skeleton.Play("Idle");
    // Read without running a frame: Play itself has already put the leg back.
    EXPECT_EQ(XOf(skeleton, "leg"), 0);
    EXPECT_THAT(diary.lines, ElementsAre("start Idle", "loop Idle", "loop Idle", "end Idle", "start Down", "loop Down",
                                         "complete Down", "end Down", "start Idle"));
}

TEST(Skeleton, AListenerMayPlayAnotherClipOrDestroyTheFigure) {
    LogCapture log;
    auto& skeleton = MakeFigure<SkeletonAnimation>();
    // A handle rather than a reference, so that the test can still ask about the figure after it
    // is destroyed.
    const Handle<SceneObject> figure = skeleton.Object();
    skeleton.onLoop.Add([&](const TrackEntry& entry) {
        if (entry.Name() == "Down") skeleton.Play("Idle", TrackEntry::kForever);
        if (entry.Name() == "Idle") figure->DestroyNow();
    });
    skeleton.Play("Down");
    RunSeconds(2.5);
    // Idle took over when Down looped at 2 s, so half a second later the arm is near 5. The wide
    // tolerance allows for the frame in which the change fell. Idle's own loop at about 3 s then
    // destroys the figure from inside its event.
    EXPECT_NEAR(XOf(skeleton, "arm"), 5, 0.2);
    RunSeconds(1);
    EXPECT_FALSE(figure);
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST(Skeleton, KeyedEventsComeOnceALoop) {
    auto& skeleton = MakeFigure<Armature>();
    std::vector<std::string> heard;
    skeleton.onEvent.Add([&](const TrackEntry&, const AnimationEvent& event) { heard.push_back(event.name); });
    skeleton.onSound.Add(
        [&](const TrackEntry&, const AnimationEvent& event) { heard.push_back("hear " + event.name); });
    skeleton.Play("Idle", 2);
    // Longer than the two plays of one second, to show that nothing follows them. "step" is keyed
    // as a sound and reaches onSound only.
    RunSeconds(4);
    EXPECT_THAT(heard, ElementsAre("lift", "hear step", "lift", "hear step"));
}

TEST(Skeleton, SwapsAttachmentsAndSkins) {
    auto& armature = MakeFigure<Armature>();
    SceneObject& hand = *armature.FindNode("arm");
    SceneObject::Create("cup", &hand);
    SceneObject::Create("bag", &hand).SetActive(false);
    armature.SetAttachment("arm", "bag");
    EXPECT_EQ(armature.SlotDisplay("arm")->Name(), "bag");
    armature.SetSlotsToSetupPose();
    EXPECT_EQ(armature.SlotDisplay("arm")->Name(), "cup");
    // Moves "bag" to the first place under the slot's node and shows it there.
    armature.ReplaceSlotDisplay("arm", "bag", 0);
    EXPECT_EQ(armature.SlotDisplay("arm"), hand.Child(0));
    EXPECT_EQ(hand.Child(0)->Name(), "bag");

    SceneObject& red = SceneObject::Create("Skin_red", &armature.Object());
    SceneObject& blue = SceneObject::Create("Skin_blue", &armature.Object());
    // Skins are children of the figure named "Skin_" and the skin's name; choosing one hides the
    // others.
    armature.SetSkin("blue");
    EXPECT_TRUE(blue.IsActiveSelf() && !red.IsActiveSelf());
}

}  // namespace
