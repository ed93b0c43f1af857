// What every test gets: a stepped clock, an empty data folder, seeded random numbers, and statics freed afterwards.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/scene/Clock.h"

namespace Testing {

inline constexpr double kFrameSeconds = 1.0 / 60;
// 2026-03-02 12:00:00 UTC: where the clock stands when a test begins.
inline constexpr double kStartTime = 1772452800;

Runtime::SteppedClock& TestClock();
void RunFrames(int count = 1);
void RunSeconds(double seconds);

// Collects the log lines written while it lives. A server inside the test's process logs from its own thread: while it
// may be running, empty the lists with TakeErrors and ClearLines, which hold them still meanwhile.
class LogCapture : public Runtime::Tracked {
public:
    LogCapture();

    std::vector<std::string> TakeErrors();
    void ClearLines();

    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    std::mutex mutex_;
};

}  // namespace Testing
