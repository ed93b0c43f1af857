// Scaled, unscaled and real time, all read from one source that tests and scripted runs can step.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Runtime {

// Safe to read from any thread.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Since the source was made; never goes back.
    virtual double Seconds() const = 0;
    virtual double UnixSeconds() const = 0;
};

// The machine's clock, with its calendar moved by `unixOffset` seconds.
std::shared_ptr<ClockSource> MakeSystemClock(double unixOffset = 0);

// Stands still until it is advanced.
class SteppedClock final : public ClockSource {
public:
    explicit SteppedClock(double unixStart) : unixStart_(unixStart) {}

    void Advance(double seconds) { seconds_ = seconds_ + seconds; }
    double Seconds() const override { return seconds_; }
    double UnixSeconds() const override { return unixStart_ + seconds_; }

private:
    const double unixStart_;
    std::atomic<double> seconds_ = 0;
};

enum class TimeBase { Scaled, Unscaled };

// Main thread only; other threads keep the Source().
class Clock {
public:
    static void Use(std::shared_ptr<ClockSource> source);
    static std::shared_ptr<ClockSource> Source();

    // These stand still during a frame. A long stall moves scaled time by at most a third of a second.
    static double Time();
    static double UnscaledTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float DeltaTime(TimeBase base) { return base == TimeBase::Scaled ? DeltaTime() : UnscaledDeltaTime(); }
    static std::int64_t FrameCount();
    static constexpr float kFixedDeltaTime = 0.02f;

    // These are read from the source at each call.
    static double RealTime();
    static double UnixSeconds();

    static float TimeScale();
    static void SetTimeScale(float scale);

    // For the frame loop.
    static void BeginFrame();
};

}  // namespace Runtime
