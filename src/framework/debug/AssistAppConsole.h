// A draggable window that lists warnings and errors, and shows facts about the machine and the game.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "framework/debug/Profiling.h"
#include "framework/utils/LogMgr.h"

namespace Corvel {

// In the order of the layout's pages.
enum class DebugType { Log, Memory, System, Screen, Quality, Environment };

class AssistAppConsole final : public Component {
public:
    bool allowDebugging = true;

    // Safe on any thread. Plain lines are ignored.
    void Record(const std::string& message, const std::string& stackTrace, LogKind kind);

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum Severity { Warning, Error, Fatal, SeverityCount };
    struct LogData {
        std::string time;
        Severity type;
        std::string message, stackTrace;
    };

    void OnLog(LogLevel level, const std::string& text);
    void OpenWindow();
    void SetExpanded(bool expanded);
    void Clear();
    void Select(int index);
    void ShowLog();
    void FillRow(int row, Container& cell);
    void ShowFacts();

    std::mutex mutex_;
    std::vector<LogData> arrivals_;  // From any thread; the rest is the main thread's.
    std::shared_ptr<ClockSource> clock_ = Clock::Source();

    std::vector<LogData> _logInformations;
    std::vector<int> listed_;  // Those that pass the filters.
    std::array<int, SeverityCount> counts_{};
    int _currentLogIndex = -1;
    bool _expansion = false;
    double nextFactsTime_ = 0;
    FrameRateMeter meter_;
    TopPanel panel_;
};

}  // namespace Corvel
