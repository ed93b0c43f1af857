// What every test gets: a stepped clock, an empty data folder, seeded random numbers, and statics freed afterwards.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// Collects the log lines written while it lives.
class LogCapture : public Runtime::Tracked {
public:
    LogCapture();

    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

}  // namespace Testing
