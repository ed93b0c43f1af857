// The frame-rate and memory overlay, timed captures of the profiler, and markers for them.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "framework/core/ui/TopPanel.h"
#include "runtime/base/Log.h"
#include "runtime/scene/Profiler.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

class FrameRateMeter {
public:
    // Once a frame.
    void Tick();
    // "FPS:60", smoothed over the last few frames.
    std::string Text() const;

private:
    float frameSeconds_ = 0;
};

// One line near the bottom left, which turns red with the first error.
class AssistAppProfiler final : public Component {
public:
    static constexpr float offsetX = 50, offsetY = 10;
    static constexpr float updateTime = 1;

    bool allowDebugging = true;

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLog(LogLevel level, const std::string& text);

    TopPanel panel_;
    FrameRateMeter meter_;
    std::atomic<bool> hasSeenError_ = false;
    float deltaTime = 0;
};

struct ProfilerDostorer {
    // Counts down, records for five seconds, and shows where the file went. Does nothing during a capture.
    static void BeginRecord();
};

struct ProfilerSampler {
    static inline bool IsUseProfilerSampler = true;

    // Times the call under that name, also when it throws.
    static void Atuo(const std::string& name, const Action& func);
    static std::optional<Stopwatch> GetCustom(const std::string& name);
    // It has not begun.
    static std::optional<Stopwatch> BeginCustom(const std::string& name, const Tracked* /*obj*/ = nullptr) {
        return GetCustom(name);
    }
    // These three do nothing, so that calls of them can stay in the code at no cost.
    static void EndCustom(const std::optional<Stopwatch>& /*sampler*/) {}
    static void BeginSample(std::string_view /*name*/, const Tracked* /*obj*/ = nullptr) {}
    static void EndSample() {}
};

}  // namespace Corvel
