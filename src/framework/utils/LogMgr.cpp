#include "framework/utils/LogMgr.h"

#include <atomic>
#include <stdexcept>

#include "framework/core/DateTime.h"
#include "framework/core/app/AppConst.h"
#include "framework/utils/PathUtil.h"
#include "runtime/base/Format.h"
#include "runtime/io/Files.h"

namespace Corvel {
namespace {

// In the order of LogKind.
constexpr struct {
    const char* name;
    const char* tag;
} kKinds[] = {{"Error", "ERROR"}, {"Assert", "DEBUG"}, {"Warning", "WARN"}, {"Log", "INFO"}, {"Exception", "ERROR"}};

// The manager whose files are open. A terminate handler gets no argument, and runs on any thread.
std::atomic<LogMgr*> writingMgr = nullptr;

std::ofstream CreateLogFile(const char* suffix) {
    const std::string name = DateTime::FromUnixSeconds(Clock::UnixSeconds()).ToString("yyyy-MM-dd HH.mm.ss") + suffix;
    Files::CreatePrivate(PathConst::LogDir() + name);
    std::ofstream file(PathConst::LogDir() + name);
    if (!file) throw std::runtime_error("Cannot create the log file " + PathConst::LogDir() + name);
    return file;
}

std::string UnhandledMessage() {
    try {
        if (const std::exception_ptr thrown = std::current_exception()) std::rethrow_exception(thrown);
        return "The program was terminated";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Exception of an unknown kind";
    }
}

}  // namespace

void LogMgr::Init() {
    if (!AppConst::IsDebugVersion) return;

    Close();
    PathUtil::ClearDir(PathConst::LogDir());
    logFileWriter = CreateLogFile(PathConst::ReceivedLogSuffix);
    exceptionLogFileWriter = CreateLogFile(PathConst::UnhandledLogSuffix);
    clock_ = Clock::Source();

    writingMgr = this;
    Log::AddHandler({this, &LogMgr::OnLogLine});
    nextTerminate_ = std::set_terminate(OnTerminate);
}

void LogMgr::Dispose() {
    BaseMgr::Dispose();
    Close();
}

void LogMgr::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogKind kind) {
    const auto& [name, tag] = kKinds[static_cast<int>(kind)];
    const bool showsTrace = kind == LogKind::Exception && !stackTrace.empty();
    Write(logFileWriter, tag, name, showsTrace ? condition + "\n" + stackTrace : condition);
}

void LogMgr::OnUnhandledException(const std::string& message) {
    Write(exceptionLogFileWriter, "ERROR", "UnresolvedException", message);
}

void LogMgr::OnTerminate() {
    if (LogMgr* mgr = writingMgr) {
        mgr->OnUnhandledException(UnhandledMessage());
        mgr->nextTerminate_();
    }
    std::abort();
}

void LogMgr::OnLogLine(LogLevel level, const std::string& text) {
    if (level != LogLevel::Error) {
        return OnLogMessageReceived(text, {}, level == LogLevel::Warning ? LogKind::Warning : LogKind::Log);
    }
    // That is how Log::CurrentException begins its lines.
    OnLogMessageReceived(text, {}, text.starts_with("Exception") ? LogKind::Exception : LogKind::Error);
}

void LogMgr::Write(std::ofstream& file, const char* tag, const char* name, const std::string& text) {
    const std::scoped_lock lock(mutex_);
    if (!file.is_open()) return;
    const std::string time = DateTime::FromUnixSeconds(clock_->UnixSeconds()).ToString("HH:mm:ss");
    file << Format("[{0}] [{1}] ({2}): {3}", time, tag, name, text) << std::endl;
}

void LogMgr::Close() {
    if (writingMgr != this) return;
    std::set_terminate(nextTerminate_);
    Log::RemoveHandler({this, &LogMgr::OnLogLine});
    writingMgr = nullptr;

    const std::scoped_lock lock(mutex_);
    logFileWriter.close();
    exceptionLogFileWriter.close();
}

}  // namespace Corvel
