/*
 * Turns the readings of one source into per-frame times. BeginFrame samples the source once and
 * updates the deltas, totals and frame count in one shared state; the frame getters merely return
 * these, so they agree throughout a frame. RealTime and UnixSeconds ask the source itself.
 */
#include "runtime/scene/Clock.h"

#include <algorithm>
#include <chrono>

#include "runtime/base/Static.h"

namespace Runtime {
namespace {

constexpr double kMaxDeltaTime = 1.0 / 3;

class SystemClock final : public ClockSource {
public:
    explicit SystemClock(double unixOffset) : unixOffset_(unixOffset) {}

    // Setting the system's calendar does not disturb the steady clock, though it does move
    // UnixSeconds.
    double Seconds() const override { return InSeconds(std::chrono::steady_clock::now() - start_); }
    double UnixSeconds() const override {
        return InSeconds(std::chrono::system_clock::now().time_since_epoch()) + unixOffset_;
    }

private:
    static double InSeconds(std::chrono::duration<double> duration) { return duration.count(); }

    const double unixOffset_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

struct ClockState {
    std::shared_ptr<ClockSource> source = MakeSystemClock();
    double frameStart = 0;
    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

ClockState& State() {
    return Static<ClockState>();
}

}  // namespace

std::shared_ptr<ClockSource> MakeSystemClock(double unixOffset) {
    return std::make_shared<SystemClock>(unixOffset);
}

// Restarts the frame at the new source's reading, as sources count from different starts: going
// from 500 s to a fresh source at 0 would otherwise give a delta of -500. The source must not be
// null.
void Clock::Use(std::shared_ptr<ClockSource> source) {
    State().frameStart = source->Seconds();
    State().source = std::move(source);
}

std::shared_ptr<ClockSource> Clock::Source() {
    return State().source;
}

double Clock::Time() {
    return State().time;
}

double Clock::UnscaledTime() {
    return State().unscaledTime;
}

float Clock::DeltaTime() {
    return static_cast<float>(State().deltaTime);
}

float Clock::UnscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}

std::int64_t Clock::FrameCount() {
    return State().frameCount;
}

double Clock::RealTime() {
    return State().source->Seconds();
}

double Clock::UnixSeconds() {
    return State().source->UnixSeconds();
}

float Clock::TimeScale() {
    return State().timeScale;
}

void Clock::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.f);
}

void Clock::BeginFrame() {
    ClockState& state = State();
    const double now = RealTime();
    state.unscaledDeltaTime = now - state.frameStart;
    // The cap comes before the scale: a 2 s stall at scale 0.5 adds 2 s of unscaled time but a
    // sixth of a second of scaled time.
    state.deltaTime = std::min(state.unscaledDeltaTime, kMaxDeltaTime) * state.timeScale;
    state.frameStart = now;
    state.unscaledTime += state.unscaledDeltaTime;
    state.time += state.deltaTime;
    ++state.frameCount;
}

}  // namespace Runtime
