/*
 * Checks the life of scene objects from creation to destruction: the order of component hooks,
 * templates and clones, parented transforms, and routines tied to an owner. The tests build
 * objects, let RunFrames drive the loop, then compare a recorded trace or a list of frame numbers
 * with the expected one. Effects that come at once, as from AddComponent, are checked before the
 * first frame runs, and those put off, as by Destroy, after it.
 */
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/Routine.h"
#include "runtime/scene/SceneObject.h"
#include "support/Testing.h"

namespace Runtime {
namespace {

using testing::ElementsAre;
using Testing::RunFrames;
using Trace = std::vector<std::string>;

class Probe : public Component {
public:
    explicit Probe(Trace& trace) : trace_(&trace) {}

private:
    void OnCreate() override { trace_->push_back("create"); }
    void OnEnable() override { trace_->push_back("enable"); }
    void OnStart() override { trace_->push_back("start"); }
    void Update() override { trace_->push_back("update"); }
    void LateUpdate() override { trace_->push_back("late"); }
    void OnDisable() override { trace_->push_back("disable"); }
    void OnDestroy() override { trace_->push_back("destroy"); }

    // A cloned Probe records through the same pointer as its source, so the vector must outlive
    // both.
    Trace* trace_;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Scene, RunsHooksInOrderAndDestroysAtTheEndOfTheFrame) {
    Trace trace;
    SceneObject& parent = SceneObject::Create("parent");
    const Handle<Probe> probe = SceneObject::Create("child", &parent).AddComponent<Probe>(trace);
    EXPECT_THAT(trace, ElementsAre("create", "enable"));

    // Destroy waits for the end of the frame: the first frame still runs start, update and late
    // before the object goes, and the second adds nothing.
    parent.Destroy();
    EXPECT_TRUE(probe);
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("create", "enable", "start", "update", "late", "disable", "destroy"));
    EXPECT_FALSE(probe);
    EXPECT_TRUE(SceneObject::Roots().empty());
}

TEST(Scene, TemplatesAndInactiveObjectsRunNothing) {
    Trace trace;
    const auto model = SceneObject::CreateTemplate("van");
    SceneObject::Create("wheel", &SceneObject::Create("body", model.get())).AddComponent<Probe>(trace);
    RunFrames();
    EXPECT_TRUE(trace.empty());

    SceneObject& van = model->Clone();
    // Switched off before its first frame, the clone gets a disable but no start or update.
    van.SetActive(false);
    RunFrames();
    EXPECT_EQ(van.Find("body/wheel")->Path(), "van(Clone)/body/wheel");
    EXPECT_THAT(trace, ElementsAre("create", "enable", "disable"));
    // Ends the clone while trace still exists, because its OnDestroy writes there.
    van.DestroyNow();
}

TEST(Scene, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("oops"); }
    };
    Trace trace;
    Testing::LogCapture log;
    SceneObject& object = SceneObject::Create("object");
    object.AddComponent<Thrower>();
    // Added after the Thrower, so an "update" in the trace shows that the frame went on past the
    // exception.
    object.AddComponent<Probe>(trace);
    RunFrames();
    EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("oops")));
    EXPECT_THAT(trace, testing::Contains("update"));
    object.DestroyNow();
}

TEST(Scene, TransformsAreLeftHandedAndFollowTheirParents) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {0, 0, 1});

    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    // The local (0, 0, 1) is doubled to (0, 0, 2), then turned 90 degrees about y onto the x axis.
    // Unparenting below keeps this world position.
    ExpectNear(child.Position(), {2, 0, 0});
    child.SetParent(nullptr);
    ExpectNear(child.Position(), {2, 0, 0});
    ExpectNear(child.Forward(), kRight);

    ExpectNear(ToEuler(FromEuler({30, 200, 10})), {30, 200, 10});
    ExpectNear(ToEuler(LookRotation({0, -1, 1})), {45, 0, 0});
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
}

Routine Inner(std::vector<std::int64_t>* frames) {
    co_await Wait::EndOfFrame();
    frames->push_back(Clock::FrameCount());
    co_await Wait::EndOfFrame();
}

Routine Outer(std::vector<std::int64_t>* frames) {
    frames->push_back(Clock::FrameCount());
    co_await Wait::NextFrame();
    frames->push_back(Clock::FrameCount());
    co_await Inner(frames);
    frames->push_back(Clock::FrameCount());
    co_await Wait::Seconds(0.11);
    frames->push_back(Clock::FrameCount());
}

TEST(Routine, WaitsAsAskedAndEndsWithItsOwner) {
    std::vector<std::int64_t> frames, cutShort;
    Tracked owner;
    auto shortLived = std::make_unique<Tracked>();
    const RoutineHandle routine = StartRoutine(owner, Outer(&frames));
    StartRoutine(*shortLived, Outer(&cutShort));
    RunFrames();
    shortLived.reset();
    RunFrames(20);
    // Outer starts at once in frame 0. NextFrame gives 1, Inner's first wait the end of 1 and its
    // second the end of 2. The 0.11 s then take seven frames, which fits steps of 1/60 s: six make
    // 0.1, seven 0.117.
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 2, 9));
    // The owner went after frame 1, so Inner's second wait never returned.
    EXPECT_THAT(cutShort, ElementsAre(0, 1, 1));
    EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace Runtime
