/*
 * Gives each test a fresh runtime: its own data folder, a stepped clock at a fixed start and a
 * fixed random seed, all in place before the fixture is built. Running frames advances that clock
 * before each step of the loop, so game time follows the frame count and not the machine's speed.
 */
#include <cstdlib>
#include <filesystem>

#include "runtime/base/Random.h"
#include "runtime/io/Files.h"
#include "runtime/scene/FrameLoop.h"
#include "support/Testing.h"

using namespace Runtime;

namespace Testing {
namespace {

std::shared_ptr<SteppedClock> testClock;

class FreshRuntime : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        folder_ = std::filesystem::temp_directory_path() / "pexa-test-XXXXXX";
        // mkdtemp writes the real name over the Xs, so folder_ then names the folder to remove.
        if (!mkdtemp(folder_.data())) throw std::runtime_error("Cannot make " + folder_);
        Paths::SetData(folder_);
        testClock = std::make_shared<SteppedClock>(kStartTime);
        Clock::Use(testClock);
        Random::Seed(1);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        FrameLoop::Shutdown();
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
};

}  // namespace

SteppedClock& TestClock() {
    return *testClock;
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        testClock->Advance(kFrameSeconds);
        FrameLoop::Step();
    }
}

void RunSeconds(double seconds) {
    // Rounded to the nearest frame; cutting off a quotient such as 11.9999 would lose one.
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

LogCapture::LogCapture() {
    Log::AddHandler({this,
                     [this](LogLevel level, const std::string& text) {
                         const std::lock_guard lock(mutex_);
                         lines.push_back(text);
                         if (level == LogLevel::Error) errors.push_back(text);
                     }},
                    true);
}

// Empties the list, so errors that a test expects and takes do not fail GameTest's check in
// TearDown.
std::vector<std::string> LogCapture::TakeErrors() {
    const std::lock_guard lock(mutex_);
    return std::exchange(errors, {});
}

void LogCapture::ClearLines() {
    const std::lock_guard lock(mutex_);
    lines.clear();
}

}  // namespace Testing

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Testing::FreshRuntime);
    return RUN_ALL_TESTS();
}
