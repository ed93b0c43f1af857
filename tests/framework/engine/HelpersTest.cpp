/*
 * Tests the small helpers around scene objects and animation: tree searches, single-axis
 * transforms, timed behaviours, clip playback and version parsing. The tree tests share MakeTree,
 * and the animation tests build a figure whose nodes "arm" and "leg" are moved by different clips,
 * so one coordinate tells which clip ran and how far. Most tests act, let a chosen time pass, and
 * compare positions or counts.
 */
#include "framework/engine/AnimHelpers.h"
#include "framework/engine/SceneBehaviours.h"
#include "framework/engine/TransformExtend.h"
#include "framework/engine/VersionMgr.h"
#include "runtime/anim/Figure.h"
#include "runtime/render/Model.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;
using testing::ElementsAre;

namespace {

// A(B(D), C), each with a marker.
SceneObject& MakeTree() {
    SceneObject& a = SceneObject::Create("A");
    // B is created before C, and the expected search orders depend on that.
    SceneObject::Create("D", &SceneObject::Create("B", &a));
    SceneObject::Create("C", &a);
    a.Visit([](SceneObject& node) { node.AddComponent<CubeGizmos>(); });
    return a;
}

TEST(TransformExtend, WalksInItsThreeOrders) {
    using namespace TransformExtend;
    SceneObject& a = MakeTree();
    std::string seen;
    // Returning true stops a walk. All walks append to the same string, so "BD" ends the second
    // one at D, before it reaches C.
    const auto note = [&](SceneObject& node, const char* stopAt) { return (seen += node.Name()).ends_with(stopAt); };
    EXPECT_FALSE(BFSVisit(a, note, "?", false));
    EXPECT_TRUE(DFSVisit(a, note, "BD", false));
    for (const auto* marker : FindComponentsInChildren<CubeGizmos>(a, true, true)) seen += marker->Object().Name();
    // Breadth first gives ABCD, depth first gives ABD up to its stop, and the component search
    // lists children before their parent, DBCA.
    EXPECT_EQ(seen,
              "ABCD"
              "ABD"
              "DBCA");

    a.Find("B")->SetActive(false);
    EXPECT_EQ(FindComponentsInChildren<CubeGizmos>(a, true, false).size(), 2u);
    // D is a grandchild under the inactive B, so both flags have to be true to reach it.
    EXPECT_FALSE(GetChildByName(a, "D", true, false) || GetChildByName(a, "D", false, true));
    EXPECT_EQ(GetChildByName(a, "D", true, true), a.Find("B/D"));
    // The search starts with the given object itself, not with its children.
    EXPECT_EQ(FindChild_ByTag(a, "Untagged"), &a);
}

TEST(TransformExtend, SearchesSayWhatTheyMissed) {
    using namespace TransformExtend;
    LogCapture log;
    SceneObject& a = MakeTree();
    EXPECT_TRUE(FindComponent<CubeGizmos>(a, "B/D") && FindComponent_DFS<CubeGizmos>(a, "D"));
    // Every search must return null, or the next would not run. Four searches leave three messages
    // because the one passed false stays silent. A plain "D" is not found since FindComponent
    // takes a path, here "B/D".
    EXPECT_FALSE(FindComponent<CubeGizmos>(a, "D", false) || FindComponent<CubeGizmos>(a, "D") ||
                 FindComponent_BFS<EffectTask>(a, "D") || FindComponent_BFS<CubeGizmos>(a, "E"));
    EXPECT_THAT(log.errors, ElementsAre("Transform is null, name = D", "Component is null, type = EffectTask",
                                        "cann't find child transform E in A"));
}

TEST(TransformExtend, SetsOneAxisAndKeepsTheOthers) {
    SceneObject& node = *MakeTree().Child(0);
    node.Parent()->SetPosition({1, 1, 1});
    // The parent is at y = 1, so a world height of 5 becomes a local height of 4, while x and z
    // stay at 0.
    TransformExtend::SetPositionY(node, 5);
    EXPECT_EQ(node.LocalPosition(), Vec3(0, 4, 0));
    TransformExtend::SetEulerAngleY(node, 40);
    // Angles read back within one turn: -30 + 360 = 330 and 725 - 720 = 5. The sum below also
    // checks that the y angle stays at 40.
    for (const auto& [given, taken] : {std::pair{-30.f, 330.f}, {725, 5}}) {
        TransformExtend::SetLocalEulerAngleZ(node, given);
        EXPECT_LT(glm::distance(node.LocalEulerAngles().z, taken) + glm::distance(node.EulerAngles().y, 40.f), 0.01);
    }
}

TEST(SceneBehaviours, AShakeFromAModelRunsOnceAndEndsAtHome) {
    // The model names its component by a string, so the behaviours must be registered before it is
    // added.
    RegisterSceneBehaviours();
    SceneObject& box = SceneObject::Create("box");
    AddModelComponent(box, JsonValue::Parse(R"({"type": "ShakePosition", "direction": [0, 1, 0], "magnitude": 2})"));
    auto& shake = *box.GetComponent<ShakePosition>();
    RunFrames();
    shake.Shake();
    RunSeconds(0.25);
    EXPECT_NEAR(box.LocalPosition().y, 1, 0.15);
    // Called while the first shake is still running; the box must still be home, with the flag
    // cleared, 0.35 s later.
    shake.Shake();
    RunSeconds(0.35);
    EXPECT_EQ(box.LocalPosition(), Vec3(0));
    EXPECT_FALSE(shake.isInShake);
}

TEST(SceneBehaviours, ATaskKeepsItsTimeUntilItIsReset) {
    int runs = 0;
    auto& task = SceneObject::Create("effect").AddComponent<EffectTask>();
    task.taskFunc = [&] { ++runs; };
    RunSeconds(1.9);
    EXPECT_EQ(runs, 0);
    RunSeconds(3);
    // The waiting time has passed by 4.9 s and was not reset, so Execute runs the task without a
    // new wait.
    task.Execute();
    RunFrames();
    EXPECT_EQ(runs, 2);

    // After Reset the wait starts over. Disabling the task one second into it drops the pending
    // run, and enabling does not bring it back.
    task.Reset();
    task.Execute();
    RunSeconds(1);
    task.SetEnabled(false);
    task.SetEnabled(true);
    RunSeconds(3);
    EXPECT_EQ(runs, 2);
    task.duration = 0;
    task.Execute();
    RunFrames();
    EXPECT_EQ(runs, 3);
}

TEST(SceneBehaviours, AFillShowsOnlyOnceItIsApplied) {
    auto& mesh = SceneObject::Create("cup").AddComponent<MeshRenderer>();
    auto& fill = mesh.Object().AddComponent<MPBFillColor>();
    // The value is only stored here. ApplyPropertyBlock hands it to the material together with the
    // colour.
    fill.SetProperty(0.5f);
    EXPECT_EQ(mesh.material.GetFloat(MPBFillColor::FillPhase), 0);
    fill.ApplyPropertyBlock(Color{1, 0, 0, 1});
    EXPECT_EQ(mesh.material.GetFloat(MPBFillColor::FillPhase), 0.5);
    EXPECT_EQ(mesh.material.GetColor(MPBFillColor::FillColor), (Color{1, 0, 0, 1}));
}

TEST(AnimUtil, MeasuresClipsAndPlaysThemBackwards) {
    auto& animator = MakeFigure<Animator>();
    EXPECT_EQ(AnimUtil::GetClipLength(&animator, "Down"), 2);
    // An unknown clip and a missing animator both measure 0.
    EXPECT_EQ(AnimUtil::GetClipLength(&animator, "Fly") + AnimUtil::GetClipLength(nullptr, "Down"), 0);
    EXPECT_FLOAT_EQ(AnimUtil::GetAnimTimeByAnimFrame(15, 30), 0.5);
    AnimUtil::PlayReverseAnim(animator, "Down");
    RunSeconds(0.5);
    EXPECT_TRUE(AnimUtil::IsPlayingAnim(animator, "Down"));
    // Half a second backwards through a clip of 2 s stands at 1.5 s.
    EXPECT_NEAR(XOf(animator, "leg"), 3, 0.001);
}

TEST(SkeletonAnimHelper, FreezesOneTrackWhileOthersRun) {
    using namespace SkeletonAnimHelper;
    auto& com = MakeFigure<SkeletonAnimation>();
    PlayDefaultAnim(com.Object());
    com.Play("Down", 1, 1);
    // Idle and Down run on separate tracks: Idle is held at frame 15, which the arm shows, while
    // the leg shows that Down went on. A held track still counts as playing.
    StopCurrAnimJumpToFrame(com, 15);
    PauseAnim(com);
    RunSeconds(1);
    ResumePlayAnim(com, 3);
    RunSeconds(1);
    EXPECT_NEAR(XOf(com, "arm"), 5, 0.001);
    EXPECT_NEAR(XOf(com, "leg"), 2, 0.001);
    EXPECT_TRUE(IsPlayingAnim(com, "Idle"));

    // The bones are spawned before the pose is cleared, so finding the arm at its rest position,
    // -1, shows that they follow the figure.
    SceneObject& bones = SpawnBoneHierarchy(com);
    ClearAnimPose(com);
    RunFrames();
    EXPECT_EQ(bones.Find("body/arm")->Position().x, -1);
    EXPECT_TRUE(IsPlayingAnim(com, ""));
}

TEST(SkeletonAnimHelper, FlipsAndTintsOnTopOfWhatTheFigureHas) {
    using namespace SkeletonAnimHelper;
    auto& com = MakeFigure<SkeletonAnimation>();
    com.Object().SetLocalScale(Vec3(100));
    // Flipping twice to the same side must not turn the figure back, and the scale keeps its size
    // of 100.
    for (int i = 0; i < 2; ++i) SetFlipX(com, true);
    EXPECT_EQ(com.Object().LocalScale(), Vec3(-100, 100, 100));

    // The reference is bound to the material's own colour, so later changes show through it. The
    // tint multiplies it: 0.5 * 1 = 0.5 for red and 1 * 0 = 0 for green and blue.
    Color& color = com.FindNode("leg")->AddComponent<MeshRenderer>().material.color = {0.5, 1, 1, 1};
    SetColor(com, {1, 0, 0, 1});
    SetRawColorAlpha(com, 0.5);
    EXPECT_EQ(color, (Color{0.5, 0, 0, 0.5}));
}

TEST(ArmatureAnimHelper, FadesInStopsAndGoesOn) {
    using namespace ArmatureAnimHelper;
    auto& com = MakeFigure<Armature>();
    int loops = 0, completions = 0;
    AddLoopCompleteEvent(com, [&] { ++loops; });
    AddCompleteEvent(com, [&] { ++completions; });
    FadeInPlayAnim(com, "Idle");
    RunSeconds(0.05);
    // Halfway through the fade, the arm is at the mean of its rest position -1 and the clip's 0.5,
    // which is -0.25.
    EXPECT_NEAR(XOf(com, "arm"), (-1 + 0.5) / 2, 0.001);

    StopAnim(com);
    RunSeconds(5);
    // A stopped animation counts as neither playing nor completed, however long it waits.
    EXPECT_FALSE(IsPlayingAnim(com, "Idle") || IsCompletedPlayingAnim(com, "Idle"));
    ContinuePlayAnim(com, 3);
    RunSeconds(5);
    EXPECT_TRUE(IsCompletedPlayingAnim(com, "Idle"));
    // Three rounds raise three loop events, the last round included, but only one completion.
    EXPECT_EQ(std::pair(loops, completions), std::pair(3, 1));
}

TEST(VersionMgr, SplitsTheVersionAndReadsWhatIsNoNumberAsZero) {
    // The text must be set before Init, which splits it.
    AppInfoConst::AppVersion = "1.20.beta";
    VersionMgr::Instance().Init();
    const auto& version = VersionMgr::Instance().AppVersions();
    EXPECT_EQ(VersionMgr::GetSubVersion(version), 20);
    // "beta" is no number, and {"7"} has no third part; both read as 0. The joined text below
    // still keeps "beta".
    EXPECT_EQ(VersionMgr::GetSmallVersion(version) + VersionMgr::GetSmallVersion({"7"}), 0);
    EXPECT_EQ(VersionMgr::GetVersionJoinText(version), "1.20.beta");
}

}  // namespace
