// In debug versions, mirrors the log into files under "Log/". Each run replaces the files of the last.
#pragma once

#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "framework/core/managers/Managers.h"
#include "runtime/base/Log.h"
#include "runtime/scene/Clock.h"

namespace Corvel {

enum class LogKind { Error, Assert, Warning, Log, Exception };

class LogMgr final : public BaseMgr<LogMgr> {
public:
    ~LogMgr() override { Close(); }

    void Init() override;
    void Dispose() override;

    // Both are safe on any thread. Only an exception's entry shows the stack trace.
    void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogKind kind);
    void OnUnhandledException(const std::string& message);

private:
    static void OnTerminate();
    void OnLogLine(LogLevel level, const std::string& text);
    void Write(std::ofstream& file, const char* tag, const char* name, const std::string& text);
    void Close();

    std::mutex mutex_;
    std::ofstream logFileWriter;
    std::ofstream exceptionLogFileWriter;
    std::shared_ptr<ClockSource> clock_;
    std::terminate_handler nextTerminate_ = nullptr;
};

}  // namespace Corvel
