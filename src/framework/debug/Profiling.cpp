/*
 * An overlay shows a smoothed frame rate and memory use, a timed recording saves a profiler
 * capture to disk, and small helpers time single pieces of code. The overlay measures every frame
 * but rewrites its text only at intervals. The recording runs as a routine on a component of its
 * own, which destroys itself at the end.
 */
#include "framework/debug/Profiling.h"

#include "framework/core/DateTime.h"
#include "framework/engine/ScreenConst.h"
#include "runtime/io/SystemInfo.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/SceneObject.h"
#include "runtime/widgets/Text.h"

namespace Corvel {
namespace {

constexpr float kSmoothing = 0.2f;
constexpr float kOverlayFontSize = 20;
constexpr const char* kCaptureObjectName = "[ProfilerDostorer]";
constexpr int kCountdownSeconds = 5;
constexpr int kResultSeconds = 10;
constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

// Recording starts as soon as the component is created: five seconds of warning, five of capture,
// then ten with the file's path on display.
class ProfilerDostorer_InternalBehaviour final : public Component {
public:
    void OnCreate() override { StartRoutine(*this, Capture()); }
    void OnDestroy() override { panel_.Close(); }

private:
    Routine Capture() {
        panel_.Open("capture");
        co_await CountDown("{0}s后开始保存Profiler日志", kBlue);
        const std::string time = DateTime::FromUnixSeconds(Clock::UnixSeconds()).ToString("yyyyMMddhhmmss");
        const std::string file = Paths::Data() / ("Profiler/ProfilerDostorer_" + time + ".log");
        Profiler::Instance().StartCapture(file);
        co_await CountDown("{0}s后结束保存Profiler日志", kRed);
        Profiler::Instance().EndCapture();
        Show(Format("保存完毕:{0}", file), kWhite);
        co_await Wait::Seconds(kResultSeconds);
        Destroy();
    }

    // Shows 5 down to 1 for a second each and never 0, so it also serves as the wait. The format
    // pointer is used across suspensions and must outlive the routine, as the callers' literals
    // do.
    Routine CountDown(const char* format, Color color) {
        for (int left = kCountdownSeconds; left > 0; --left) {
            Show(Format(format, left), color);
            co_await Wait::Seconds(1);
        }
    }

    void Show(const std::string& info, Color color) {
        // Without its panel the capture still runs, only with no text.
        if (!panel_.IsOpen()) return;
        auto& label = panel_.At<TextField>("text_info");
        label.SetText(info);
        label.SetTextColor(color);
    }

    TopPanel panel_;
};

}  // namespace

// Each frame moves the average a fifth of the way: 0.020 s followed by a frame of 0.010 s gives
// 0.018 s, shown as 56 FPS. The first frame is taken whole, so that the average does not climb
// from zero.
void FrameRateMeter::Tick() {
    frameSeconds_ = std::lerp(frameSeconds_, Clock::UnscaledDeltaTime(), frameSeconds_ > 0 ? kSmoothing : 1);
}

std::string FrameRateMeter::Text() const {
    return Format("FPS:{0:f0}", frameSeconds_ > 0 ? 1 / frameSeconds_ : 0);
}

void AssistAppProfiler::OnStart() {
    panel_.Open("overlay");
    auto& label = panel_.At<TextField>("text_info");
    TextLook look = label.Look();
    // The size follows the screen height: a ratio of 1.5 gives 30.
    look.fontSize = std::trunc(ScreenConst::Instance().HeightRatio * kOverlayFontSize);
    label.SetLook(look);
    panel_.Root().SetPosition({offsetX, Screen::kHeight - offsetY - look.fontSize});
    if (allowDebugging) Log::AddHandler({this, &AssistAppProfiler::OnLog});
}

void AssistAppProfiler::OnDestroy() {
    Log::RemoveHandler({this, &AssistAppProfiler::OnLog});
    panel_.Close();
}

// Only a flag is set here; Update colours the label. One error is enough to turn it red.
void AssistAppProfiler::OnLog(LogLevel level, const std::string&) {
    if (level == LogLevel::Error) hasSeenError_ = true;
}

void AssistAppProfiler::Update() {
    if (!panel_.IsOpen()) return;
    auto& label = panel_.At<TextField>("text_info");
    if (hasSeenError_) label.SetTextColor(kRed);
    meter_.Tick();
    deltaTime += Clock::DeltaTime();
    // The meter has already ticked by now, so the frames between two texts still count towards the
    // average.
    if (deltaTime < updateTime) return;

    deltaTime = 0;
    const SystemInfo::MemoryUse use = SystemInfo::ProcessMemory();
    label.SetText(Format("{0} 总内存{1}M-占用{2}M 堆内存{3}M-占用{4}M", meter_.Text(), use.reserved, use.allocated,
                         use.heapSize, use.heapUsed));
}

// A call during a recording finds the same object and component and starts nothing new, because
// the routine starts only when the component is created.
void ProfilerDostorer::BeginRecord() {
    SceneObject* holder = SceneObject::FindInScene(kCaptureObjectName);
    if (!holder) holder = &SceneObject::Create(kCaptureObjectName);
    holder->GetOrAddComponent<ProfilerDostorer_InternalBehaviour>();
}

// The marker is ended even when func throws, and the caller gets the same exception.
void ProfilerSampler::Atuo(const std::string& name, const Action& func) {
    Stopwatch marker(name);
    marker.Begin();
    try {
        func();
    } catch (...) {
        marker.End();
        throw;
    }
    marker.End();
}

// The stopwatch is handed over unstarted, so the caller must begin and end it, after checking for
// the empty result that comes when sampling is off.
std::optional<Stopwatch> ProfilerSampler::GetCustom(const std::string& name) {
    if (!IsUseProfilerSampler) return std::nullopt;
    return Stopwatch(name);
}

}  // namespace Corvel
