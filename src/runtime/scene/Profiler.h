// Times frames and named stretches of code, and writes them to a file as lines of "name milliseconds".
#pragma once

#include <filesystem>
#include <string>

#include "runtime/base/Format.h"
#include "runtime/base/Static.h"
#include "runtime/io/Files.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/FrameLoop.h"

namespace Runtime {

class Profiler : public Tracked {
public:
    static Profiler& Instance() { return Static<Profiler>(); }

    void StartCapture(std::filesystem::path file) {
        file_ = std::move(file);
        FrameLoop::On(Phase::EndOfFrame).Add({this, &Profiler::RecordFrame});
    }
    // The file is only written now, so that the disk does not disturb what is measured.
    void EndCapture() {
        FrameLoop::On(Phase::EndOfFrame).Remove({this, &Profiler::RecordFrame});
        if (!file_.empty()) Files::Replace(std::exchange(file_, {}), std::exchange(lines_, {}));
    }
    // Does nothing outside a capture.
    void Record(std::string_view name, double seconds) {
        if (!file_.empty()) lines_ += Format("{0} {1:f3}\n", name, seconds * 1000);
    }

private:
    void RecordFrame() { Record("frame", Clock::UnscaledDeltaTime()); }

    std::filesystem::path file_;
    std::string lines_;
};

// Times the stretches from each Begin to its End.
class Stopwatch {
public:
    explicit Stopwatch(std::string name) : name_(std::move(name)) {}

    void Begin() { start_ = Clock::RealTime(); }
    void End() { Profiler::Instance().Record(name_, Clock::RealTime() - start_); }

private:
    std::string name_;
    double start_ = 0;
};

}  // namespace Runtime
