// The first framework code that runs: it sets up the log and pointer events, reads the application information and
// enters the game.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/managers/Singleton.h"
#include "runtime/base/Log.h"

namespace Runtime {
class EventSystem;
class InputModule;
}  // namespace Runtime

namespace Corvel {

struct LauncherConst {
    static constexpr bool IsEnabledDebugLog = true;
    static constexpr bool IsShowLogViewer = true;
    static constexpr int ShowLogViewerCount = 10;
};

// Keeps the latest log lines for the in-game viewer.
class LogViewer : public Component {
public:
    static constexpr size_t kMaxLines = 500;

    struct Line {
        LogLevel level;
        std::string text;
    };

    // How many circles drawn on the screen open the viewer. Setting it does nothing when there is no viewer.
    static void SetGestureCount(int count);
    int GestureCount() const { return gestureCount_; }

    // Oldest first.
    std::vector<Line> Lines() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Keep(LogLevel level, const std::string& text);

    mutable std::mutex mutex_;  // Any thread may log.
    std::deque<Line> lines_;
    int gestureCount_ = 0;
};

// Delivers pointer events to scene objects.
class EngineEventSystem : public SceneSingletonSimple<EngineEventSystem> {
public:
    Handle<SceneObject> eventObj;
    Handle<EventSystem> eventSystem;
    Handle<InputModule> inputModule;

    void OnCreate() override;
};

struct PreApp {
    static void InitEngineEventSystem();
};

struct AppInfoParser {
    // Throws, naming the fault, when the resource is missing or lacks a key.
    static void InitAppInfoConst();
};

// The whole start of the application runs inside this component's creation.
class EngineLauncher : public SceneSingletonSimple<EngineLauncher> {
public:
    // Before the component is created.
    static void SetEnterAppMainFunc(Action callback);
    // Empty when there is none.
    static Handle<LogViewer> Viewer();

    void OnCreate() override;
    // Asks the frame loop to quit when the application information cannot be read.
    void StartLauncher();

private:
    void SetUpLog();

    Handle<LogViewer> viewer_;
};

}  // namespace Corvel
