/*
 * Drives the in-app debug tools the way a user would: the log console, the FPS overlay, the
 * profiler capture and the log viewer opened by a gesture. The fixture holds the stage root and a
 * log capture. A test calls Start to set the tool switches and initialise the manager, then taps,
 * drags or lets time pass, and reads labels by their path under the root. The switches are static,
 * so TearDown turns them off again for the next test.
 */
#include <thread>

#include "framework/core/app/AppConst.h"
#include "framework/debug/AssistAppConsole.h"
#include "framework/debug/AssistDebugMgr.h"
#include "framework/debug/LogViewerWindow.h"
#include "runtime/render/Display.h"
#include "runtime/render/Screen.h"
#include "runtime/widgets/WidgetTesting.h"

using namespace Corvel;
using namespace Testing;
using namespace testing;

namespace {

class DebugTools : public Test {
protected:
    void TearDown() override { SwitchTools(false); }

    static void SwitchTools(bool on) { AppConst::IsEnableAssistAppConsole = AppConst::IsEnableAssistAppProfiler = on; }
    // The switches are set before Init, which acts on them: started without tools, the root stays
    // empty.
    static void Start(bool withTools) {
        SwitchTools(withTools);
        AssistDebugMgr::Instance().Init();
        RunFrames();
    }
    static void Shot(const std::string& name) {
        // Pictures are written only when PEXA_SHOTS names a folder; other runs pass through here
        // without touching the disk.
        const char* folder = std::getenv("PEXA_SHOTS");
        if (!folder) return;
        Stage::Instance().StageCamera();
        Display::Instance().SavePng(Format("{0}/{1}.png", folder, name));
    }
    void Press(const std::string& path) { Tap(At(root, path)); }
    TextField& Label(const std::string& path) { return At<TextField>(root, path); }

    Container& root = Stage::Instance().Root();
    LogCapture log;
};

TEST_F(DebugTools, StayOffUnlessSwitchedOn) {
    Start(false);
    // One matcher in ElementsAre also proves that nothing else was logged. The text stops at the
    // battery label because the level may vary.
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("屏幕分辨率:720x1280\n是否是小端字节序:True\n电池电量:")));
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST_F(DebugTools, TheConsoleListsFiltersAndClears) {
    Start(true);
    RunSeconds(1.1);
    EXPECT_THAT(Label("overlay/text_info").Text(), StartsWith("FPS:60 总内存"));
    Shot("AssistAppConsole_collapsed");
    const Color calm = Label("console/btn_fps/title").TextColor();
    Log::Info("plain");
    Log::Warning("low on stock");
    // Logs from a second thread. The join guarantees that the entry exists, after the warning,
    // before the console is opened.
    std::thread([] { Log::Error("till jammed"); }).join();
    SceneObject::FindInScene("AssistConsole")->GetComponent<AssistAppConsole>()->Record("no way", "", LogKind::Assert);

    Press("console/btn_fps");
    EXPECT_LT(Label("console/btn_fps/title").TextColor().g, 0.5f);
    EXPECT_EQ(Label("overlay/text_info").TextColor(), (Color{1, 0, 0}));
    EXPECT_EQ(Label("console/btn_filter2/title").Text(), "Fatal [1]");
    auto& list = At<List>(root, "console/list_log");
    // Four messages were recorded above, yet three rows show, with the error second. Pressing
    // btn_filter0 further down moves it to the first row.
    EXPECT_EQ(list.ItemCount(), 3);
    Press("console/list_log/1");
    EXPECT_THAT(Label("console/list_detail/0").Text(), StartsWith("till jammed\r\n\r\n"));
    Shot("AssistAppConsole_log");

    Press("console/btn_filter0");
    EXPECT_THAT(Label("console/list_log/0/title").Text(), MatchesRegex(R"(\[Error\] \[..:..:..\] till jammed)"));
    Press("console/btn_clear");
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(Label("console/btn_fps/title").TextColor(), calm);
}

TEST_F(DebugTools, TheConsoleIsDraggedByItsTitleAndItsTabsAct) {
    Start(true);
    Press("console/btn_fps");
    Drag({300, 10}, {360, 210});
    // The first drag moves the window by (60, 200). This one starts 70 below its new top edge,
    // outside the title, and must not move it.
    Drag({300, 270}, {400, 600});
    EXPECT_EQ(At(root, "console").Position(), Vec2(60, 200));

    for (const std::string tab : {"memory", "system", "screen", "environment", "quality"}) {
        Press("console/btn_" + tab);
        EXPECT_THAT(Label("console/text_heading").Text(), StrCaseEq(tab + " Information"));
        Shot("AssistAppConsole_" + tab);
    }
    // The loop above ends on the quality tab, so these presses act there. Reordering the tabs
    // would send them to another button.
    for (int i = 0; i < 3; ++i) Press("console/btn_action0");
    EXPECT_EQ(Label("console/list_facts/0").Text(), "图形质量：Low [最低]");
    EXPECT_LT(Screen::Settings().bufferScale.x, 1);
    Press("console/btn_environment");
    Press("console/btn_action0");
    EXPECT_TRUE(FrameLoop::IsQuitRequested());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(DebugTools, ACaptureRecordsItsMiddleFiveSeconds) {
    ProfilerDostorer::BeginRecord();
    ProfilerSampler::Atuo("early", [] {});
    RunSeconds(6.5);
    ProfilerDostorer::BeginRecord();
    // The second BeginRecord comes 6.5 s into the first capture. The countdown goes on, and the
    // log is finished five seconds later.
    EXPECT_EQ(Label("capture/text_info").Text(), "4s后结束保存Profiler日志");
    EXPECT_THROW(ProfilerSampler::Atuo("failing", [] { throw std::runtime_error(""); }), std::runtime_error);
    RunSeconds(5);

    const std::string shown = Label("capture/text_info").Text();
    EXPECT_THAT(shown, ContainsRegex("/Profiler/ProfilerDostorer_[0-9]{14}.log$"));
    // Cuts the label at its first slash to get the file path. A frame at 60 per second lasts 1000
    // / 60 = 16.667 ms, and the sample that threw is still written.
    EXPECT_THAT(Files::Read(shown.substr(shown.find('/'))),
                Optional(AllOf(HasSubstr("frame 16.667\n"), HasSubstr("failing "), Not(HasSubstr("early")))));
    RunSeconds(10);
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST_F(DebugTools, CirclesOpenTheLogViewer) {
    SceneObject::Create("Launcher").AddComponent<EngineLauncher>();
    LogViewer::SetGestureCount(3);
    for (int i = 0; i < 40; ++i) Log::Write(static_cast<LogLevel>(i / 19), Format("line {0}\nmore", i));
    const auto circle = [](int count) {
        Input::PushPointerDown({560, 640});
        // Each turn is 18 steps of 20 degrees around (360, 640) with radius 200, starting at the
        // point where the finger went down.
        for (int degrees = 0; degrees <= 360 * count; degrees += 20) {
            const float angle = glm::radians(static_cast<float>(degrees));
            Input::PushPointerMove(Vec2(360, 640) + 200.f * Vec2(std::cos(angle), std::sin(angle)));
            SettleInput();
        }
        Input::PushPointerUp({560, 640});
        SettleInput();
    };
    circle(2);
    // Two lots of two turns make four, more than the three asked for, but no single touch reaches
    // three.
    circle(2);
    EXPECT_FALSE(root.Child("log_viewer")) << "lifting the finger starts the count again";

    circle(3);
    Press(Format("log_viewer/list_log/{0}", At<List>(root, "log_viewer/list_log").ItemCount() - 1));
    EXPECT_EQ(Label("log_viewer/list_detail/0").Text(), "line 39\nmore");
    Shot("LogViewerWindow");
    Press("log_viewer/btn_close");
    EXPECT_FALSE(root.Child("log_viewer"));
}

}  // namespace
