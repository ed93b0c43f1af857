/*
 * Runs a small shop application through its whole life: launch, restart, quitting, focus changes,
 * keys, the loading screen and scene switches. The launcher creates the application, which adds
 * managers, scenes and modules, starts them and enters scene 0; that scene's completion sends the
 * message on which the controller starts its timer. Modules, managers and scenes write each step
 * into one shared trace, and TakeTrace empties it, so each comparison covers the steps since the
 * last. Closing the frame loop in TearDown must log no error.
 */
#include "framework/core/DateTimeMgr.h"
#include "framework/core/Trace.h"
#include "framework/core/app/App.h"
#include "framework/core/app/DeviceConst.h"
#include "framework/core/app/EngineLauncher.h"
#include "framework/core/app/FApplication.h"
#include "framework/core/managers/TickUpdateMgr.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/scenes/SceneMgr.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/core/ui/UIMgr.h"
#include "framework/engine/CameraMgr.h"
#include "framework/engine/ResMgr.h"
#include "framework/engine/VersionMgr.h"
#include "runtime/input/Input.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/tween/Tween.h"

namespace Corvel::ApplicationTest {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

struct ShopModel : BaseModel {
    void OnInit() override { Trace("model"); }
    void OnDispose() override { Trace("~model"); }
};

// Stands for a feature with running work. Its timer and routine begin only with Game_Start, so the
// trace shows whether the start message arrived, and sales shows how long the game has run.
struct ShopCtrl : BaseCtrl, ModuleInstance<ShopCtrl> {
    void AddListener() override {
        Listen(CtrlMsg::Game_Start, {this, &ShopCtrl::OnGameStart});
        Listen(AppMsg::App_Quit, Tracing("quit"));
    }
    void OnInit() override { Trace("ctrl"); }
    void OnDispose() override { Trace("~ctrl"); }

    void OnGameStart() {
        // Adds one sale per full second of game time: 3.5 seconds give 3, which the save manager
        // later reports.
        TimerUtil::GlobalTimer().AddLoopTimer(1, {this, [this] { ++sales; }});
        RoutineMgr::Instance().WaitForFrames(2, Tracing("routine"));
    }

    int sales = 0;
};

// A manager that lives as a component on a scene object, so its end depends on the scene as well
// as on the managers.
struct ClockMgr : BaseComponentMgr<ClockMgr> {
    void Init() override { Trace("clock.init"); }
    void StartUp() override { Trace("clock.start"); }
    void Dispose() override { Trace("~clock"); }
};

// Like the last save, it needs a disposed module and a component singleton.
struct SaveMgr : BaseMgr<SaveMgr> {
    void Init() override { Trace("save.init"); }
    void StartUp() override { Trace("save.start"); }
    void DisposeBefore() override { Trace("save.before"); }
    void Dispose() override {
        BaseMgr::Dispose();
        // Writes nothing if the clock is already gone, so a "saved" step proves that the component
        // still existed. The number comes from the controller after its OnDispose.
        if (ClockMgr::TryInstance()) Trace("saved" + std::to_string(ShopCtrl::Instance().sales));
    }
};

// A scene whose index marks its steps in the trace.
struct TracedScene : BaseScene {
    explicit TracedScene(int index) : index(index) {}

    int SceneIdx() const override { return index; }
    int PreLoadId() const override { return index; }
    AssetLoader& GetLoader() override { return loader; }
    void Dispose() override { loader.Dispose(); }
    void OnEnter() override { Trace("enter" + std::to_string(index)); }
    void OnLeave() override { Trace("leave" + std::to_string(index)); }
    void OnSwitchSceneComplete(const Payload&) override {
        Trace("complete" + std::to_string(index));
        // Only scene 0 starts the game, so entering scene 1 starts no second timer or routine.
        if (index == 0) Send(CtrlMsg::Game_Start);
    }

    int index;
    AssetLoader loader;
};

// Sets up the managers, scenes and modules on launch and again on each restart.
struct ShopApplication : FApplication {
    void Enable() override {
        FApplication::Enable();
        // ClockMgr is listed twice on purpose: the expected trace has a single "clock.init", so a
        // repeated manager is not started again.
        GlobalMgr::Instance()
            .AddMgrs<CameraMgr, DateTimeMgr, DispatcherMgr, GameMgr, ModuleMgr, ResMgr, SceneMgr, VersionMgr,
                     RoutineMgr, SceneSwitchMgr, TimerMgr, UIMgr, ClockMgr, SaveMgr, ClockMgr>();
        // Scene 0 is added last but entered first, which shows that scenes are found by index and
        // not by order.
        for (const int index : {1, 0}) SceneMgr::Instance().AddScene(std::make_shared<TracedScene>(index));
        ModuleMgr::Instance().Register<ShopModel, ShopCtrl>();
        // Comes after the managers, scenes and modules have been added. In the trace, the modules
        // come first, then each traced manager's Init, and only then the first StartUp.
        GlobalMgr::Instance().StartUp();
        AppConst::AfterInit();
        IsRestart() ? GameMgr::Instance().EnterMain() : GameMgr::Instance().InitialMain();
    }
};

// A launch and a restart must both give exactly these steps.
constexpr const char* kStart = "model ctrl clock.init save.init clock.start save.start enter0";

class Application : public testing::Test {
protected:
    void SetUp() override {
        // Set before the launcher exists, because adding the launcher component already runs the
        // whole start, without a frame.
        EngineLauncher::SetEnterAppMainFunc([] {
            App::InitApplication(SceneObject::Create(AppObjConst::ApplicationGoName).AddComponent<ShopApplication>());
        });
        SceneObject::Create(AppObjConst::LauncherGoName).AddComponent<EngineLauncher>();
        ASSERT_EQ(TakeTrace(), kStart);
        // Enough frames for the scene to complete and for the two-frame routine that it sets off.
        RunFrames(3);
        ASSERT_EQ(TakeTrace(), "complete0 routine");
    }

    void TearDown() override {
        // Shuts down before the check, so errors logged while closing count too. A test that
        // expects errors must take them out of the log first.
        FrameLoop::Shutdown();
        EXPECT_THAT(log.errors, IsEmpty());
    }

    LogCapture log;
    Subscriber ears;
};

TEST_F(Application, LaunchesRunsRestartsInPlaceAndQuits) {
    EXPECT_THAT(AppConst::AppVersions, testing::SizeIs(3));
    EXPECT_TRUE(EngineEventSystem::Instance()->eventSystem);
    EXPECT_EQ(EngineLauncher::Viewer()->GestureCount(), 10);
    EXPECT_THAT(EngineLauncher::Viewer()->Lines(),
                testing::Contains(testing::Field(&LogViewer::Line::text, "[GlobalMgr]StartUp End")));
    EXPECT_EQ(ClockMgr::Instance().Object().Path(), "[EngineSingleton]/[Manager]/ClockMgr");
    RunSeconds(3.5);

    const Handle<SceneObject> world = SceneObject::Create("World");
    const Handle<ClockMgr> firstClock = ClockMgr::Instance();
    const Handle<ShopModel> firstModel = GetModel<ShopModel>();
    // This tween must die with the restart: "tween" appears in neither of the later traces, though
    // 1.5 seconds pass.
    Tween::Delay(0.1f, Tracing("tween"));
    GameMgr::Instance().RestartGame();
    // A second request before the restart has begun adds nothing, as the restart count of 1 shows.
    GameMgr::Instance().RestartGame();
    // The restart takes two frames: this one closes the old application and the next builds the
    // new one.
    RunFrames();
    // The modules close first and the save comes last, with the three sales of the first 3.5
    // seconds.
    EXPECT_EQ(TakeTrace(), "~model ~ctrl save.before ~clock saved3");
    // The plain object "World" is destroyed as well, not only what the application made.
    EXPECT_FALSE(world || firstClock || firstModel);
    RunFrames();
    EXPECT_EQ(TakeTrace(), kStart);
    RunSeconds(1.5);
    EXPECT_EQ(TakeTrace(), "complete0 routine");
    EXPECT_EQ(App::Current()->RestartCount(), 1);
    EXPECT_EQ(ClockMgr::Instance().Object().Path(), "[EngineSingleton]/[Manager]/ClockMgr");

    GameMgr::Instance().QuitGame();
    // QuitGame only asks for the end; the closing happens in FrameLoop::Quit.
    ASSERT_TRUE(FrameLoop::IsQuitRequested());
    FrameLoop::Quit();
    // The controller is a new one, so its count began again and the 1.5 seconds give one sale.
    EXPECT_EQ(TakeTrace(), "quit ~model ~ctrl save.before ~clock saved1");
    EXPECT_TRUE(FApplication::IsAppQuit());
    RunFrames();
    // A frame after the end must not bring the singleton back.
    EXPECT_EQ(ClockMgr::TryInstance(), nullptr);
}

// An exception from one module must not keep the managers from closing. No full second has passed,
// so the save reports 0.
TEST_F(Application, AModuleThatFailsToCloseDoesNotCostTheLastSave) {
    struct FaultyCtrl : BaseCtrl {
        void OnDispose() override { Fail(); }
    };
    ModuleMgr::Instance().Register<FaultyCtrl>();
    FrameLoop::Quit();
    EXPECT_THAT(TakeTrace(), testing::EndsWith("saved0"));
    // Takes the expected error out of the log, or the check in TearDown would fail.
    EXPECT_EQ(std::exchange(log.errors, {}).size(), 1u);
}

TEST_F(Application, LosingFocusIsHeardAtOnceAndRegainingItInTheNextFrame) {
    ears.Listen(AppMsg::App_Focus_False, Tracing("lost"));
    ears.Listen(AppMsg::App_Pause_True, Tracing("paused"));
    ears.Listen(MainThreadMsg::App_Focus_True, Tracing("regained"));
    ears.Listen(MainThreadMsg::App_Pause_False, Tracing("resumed"));
    DateTimeMgr::Instance().SetServerCurrTimestamp(1'800'000'000);

    // Leaves and returns without a frame in between. The loss is heard inside the calls, while the
    // return waits for the next frame.
    for (const bool away : {true, false}) {
        FrameLoop::SetFocus(!away);
        FrameLoop::SetPaused(away);
    }
    EXPECT_EQ(TakeTrace(), "lost paused");
    // The moment of losing focus is kept in server time, which was set just above.
    EXPECT_EQ(App::Current()->LastFocusFlaseTime(), 1'800'000'000);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "regained resumed");
}

TEST_F(Application, OnlyAndroidKeysBecomeMessages) {
    ears.Listen(AppMsg::KeyCode_Escape, Tracing("back"));
    for (const bool isAndroid : {true, false}) {
        DeviceConst::HasAndroidKeys = isAndroid;
        Input::PushKey(Key::Escape);
        RunFrames(2);
        EXPECT_EQ(TakeTrace(), isAndroid ? "back" : "");
    }
}

TEST_F(Application, DelayedLoadingRequestsArriveInOrderAndHidingOnlyOnce) {
    const auto tracePercent = [](const Payload& percent) { Trace(std::to_string(percent.Get<int>())); };
    ears.Listen(AppMsg::UI_SetLoadingUIInfo, [](const Payload& text) { Trace(text.Get<std::string>()); });
    ears.Listen(AppMsg::UI_SetLoadingUIProgress, tracePercent);
    ears.Listen(AppMsg::UI_LoadingUIProgressComplete, tracePercent);
    ears.Listen(AppMsg::UI_HideLoadingUI, Tracing("hide"));

    // Asked for first and once more below, yet "hide" must appear once and after everything else.
    App::HideLoadingUI(true);
    App::SetLoadingUI(ProgressState::AssetsInit, true);
    App::SetLoadingUIProgress(50, true);
    App::SetLoadingUIProgressComplete(true);
    // The requests are spread out over time: after three frames only the first has arrived, here
    // as a text and a percentage.
    RunFrames(3);
    EXPECT_EQ(TakeTrace(), "AssetsInit 20");
    App::HideLoadingUI(true);
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "50 100 hide");

    App::SetLoadingUIProgress(10, true);
    RunFrames(3);
    EXPECT_EQ(TakeTrace(), "10") << "the running delay starts afresh";
}

TEST_F(Application, SwitchesScenesOnGameTimeAndRefusesBadIndexes) {
    ears.Listen(AppMsg::UI_DisplayLoadingUI, Tracing("loading"));
    ears.Listen(AppMsg::Scene_Switch, [](const Payload& index) { Trace("at" + std::to_string(index.Get<int>())); });
    SceneMgr& scenes = SceneMgr::Instance();

    // Scene 0 is the current one, so this is refused with one error. The unknown index 5 gives
    // two.
    scenes.SwitchScene(0);
    scenes.SwitchScene(5);
    EXPECT_THAT(std::exchange(log.errors, {}),
                ElementsAre("[SceneMgr]Set Scene Failed: Switch Repetitive Scene", "[SceneMgr]No Have This Scene: 5",
                            "[SceneMgr]Set Scene Failed: Scene Is Null"));

    // With game time stopped, the switch gets as far as entering the new scene, but its completion
    // waits however much real time passes.
    Clock::SetTimeScale(0);
    scenes.SwitchScene(1);
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "leave0 loading enter1");
    Clock::SetTimeScale(1);
    // The rest of the switch takes less than 0.3 seconds of game time.
    RunSeconds(0.3);
    EXPECT_EQ(TakeTrace(), "at1 complete1");
}

}  // namespace Corvel::ApplicationTest
