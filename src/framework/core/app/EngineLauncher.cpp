/*
 * Runs the launch as one chain inside the creation of EngineLauncher: log and viewer, then pointer
 * events, then the application information, then the game's entry function. The entry function is
 * kept in static storage, so it has to be set before the component is created. LogViewer listens
 * to the log while it is enabled and keeps a bounded list, which other code reads as a copy.
 */
#include "framework/core/app/EngineLauncher.h"

#include "framework/core/LogUtil.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/app/AppObjConst.h"
#include "framework/debug/LogViewerWindow.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/io/Resources.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/SceneTemplate.h"

namespace Corvel {
namespace {

constexpr const char* kAppInfoPath = "Preset/VersionMgr/AppInfo";
constexpr const char* kEventSystemPath = "Preset/EngineEventSystem/EngineEventSystem";

struct EntryPoint {
    Action enterAppMain;
};

// The null check comes before the conversion so that the error can name the missing key. The field
// is untouched when this throws.
template <class T>
void ReadRequired(const JsonValue& info, std::string_view key, T& field) {
    if (info[key].IsNull()) throw JsonError(Format("\"{0}\" is missing", key));
    field = info[key].As<T>();
}

float Uptime() {
    return static_cast<float>(Clock::UnscaledTime());
}

}  // namespace

void LogViewer::SetGestureCount(int count) {
    if (const Handle<LogViewer> viewer = EngineLauncher::Viewer()) viewer->gestureCount_ = count;
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<LogViewer::Line> LogViewer::Lines() const {
    const std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

// Lines logged while the viewer is disabled are not kept, nor are those from before it existed.
void LogViewer::OnEnable() {
    Log::AddHandler({this, &LogViewer::Keep});
}

void LogViewer::OnDisable() {
    Log::RemoveHandler({this, &LogViewer::Keep});
}

// With 500 lines stored, the next one pushes out the oldest, so the list never grows past
// kMaxLines.
void LogViewer::Keep(LogLevel level, const std::string& text) {
    const std::lock_guard lock(mutex_);
    if (lines_.size() == kMaxLines) lines_.pop_front();
    lines_.push_back({level, text});
}

// When the preset is missing, the three handles stay empty and the launch goes on without pointer
// events from it.
void EngineEventSystem::OnCreate() {
    SceneSingletonSimple::OnCreate();
    const auto preset = Resources::Load<SceneTemplate>(kEventSystemPath);
    if (!preset) return LogUtil::LogErrorFormat("[EngineEventSystem]{0} is missing", kEventSystemPath);
    eventObj = preset->Instantiate(&Object());
    eventSystem = eventObj->GetComponentInChildren<EventSystem>();
    inputModule = eventObj->GetComponentInChildren<InputModule>();
    LogUtil::Log("[EngineEventSystem]Init");
}

void PreApp::InitEngineEventSystem() {
    SceneObject::Create(AppObjConst::EngineEventSystemGoName).AddComponent<EngineEventSystem>();
    LogUtil::Log("[PreApp]InitEngineEventSystem");
}

void AppInfoParser::InitAppInfoConst() {
    const auto resource = Resources::Load<TextAsset>(kAppInfoPath);
    if (!resource) throw std::runtime_error("the resource is missing");

    const JsonValue info = JsonValue::Parse(resource->text);
    ReadRequired(info, "AppName", AppInfoConst::AppName);
    ReadRequired(info, "ChannelType", AppInfoConst::ChannelType);
    ReadRequired(info, "ChannelName", AppInfoConst::ChannelName);
    ReadRequired(info, "IsRelease", AppInfoConst::IsRelease);
    ReadRequired(info, "AppVersion", AppInfoConst::AppVersion);
    ReadRequired(info, "BundleVersionCode", AppInfoConst::BundleVersionCode);
    AppConst::PackageVersion = AppInfoConst::AppVersion;
    LogUtil::LogFormat("[AppInfo]AppInfo:\n{0}", resource->text);
}

void EngineLauncher::SetEnterAppMainFunc(Action callback) {
    Static<EntryPoint>().enterAppMain = std::move(callback);
}

// Empty before the launcher has registered itself in OnCreate, and also when SetUpLog made no
// viewer.
Handle<LogViewer> EngineLauncher::Viewer() {
    return Instance() ? Instance()->viewer_ : nullptr;
}

// The base call comes first because it publishes Instance(), which Viewer() depends on. The log is
// set up next so that the viewer can catch the lines of the later steps.
void EngineLauncher::OnCreate() {
    SceneSingletonSimple::OnCreate();
    SetUpLog();
    LogUtil::LogFormat("[EngineLauncher]Launch Time:{0}", Uptime());
    PreApp::InitEngineEventSystem();
    StartLauncher();
}

void EngineLauncher::SetUpLog() {
    LogUtil::EnableLog(LauncherConst::IsEnabledDebugLog);
    if (!LauncherConst::IsShowLogViewer) return;

    SceneObject& viewerGo = SceneObject::Create("LogViewer", &Object());
    // Done before the components are added, so with the log disabled they are added to an object
    // that is already inactive.
    viewerGo.SetActive(LauncherConst::IsEnabledDebugLog);
    viewer_ = viewerGo.AddComponent<LogViewer>();
    viewerGo.AddComponent<LogViewerWindow>();
    // Finds the viewer through Viewer(), so viewer_ must be assigned by now; otherwise the count
    // would be silently dropped.
    LogViewer::SetGestureCount(LauncherConst::ShowLogViewerCount);
    LogUtil::Log("[EngineLauncher]Init LogViewer");
}

// On a failed read the entry function is not called, and only the quit request remains.
void EngineLauncher::StartLauncher() {
    try {
        AppInfoParser::InitAppInfoConst();
    } catch (const std::runtime_error& error) {
        LogUtil::LogErrorFormat("[EngineLauncher]Cannot start without {0}: {1}", kAppInfoPath, error.what());
        return FrameLoop::RequestQuit();
    }
    LogUtil::LogFormat("[EngineLauncher]ParseAppInfo Time:{0}", Uptime());
    Static<EntryPoint>().enterAppMain();
}

}  // namespace Corvel
