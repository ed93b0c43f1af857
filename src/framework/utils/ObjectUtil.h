// Reusable value holders, object helpers, the collector's switch and stack traces for the log. Main thread only.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <source_location>

#include "framework/core/ObjectPool.h"
#include "runtime/base/Json.h"
#include "runtime/base/Payload.h"
#include "runtime/io/SystemInfo.h"
#include "runtime/scene/Clock.h"

namespace Corvel {

// One untyped holder for each kind of number, which the next call for that kind overwrites.
class BoxingGCUtil {
public:
    static void Init() {}  // The holders are writable from the start.
    static const std::any& GetInt(std::int32_t value) { return Hold(value); }
    static const std::any& GetUInt(std::uint32_t value) { return Hold(value); }
    static const std::any& GetFloat(float value) { return Hold(value); }
    static const std::any& GetDouble(double value) { return Hold(value); }

private:
    template <class T>
    static const std::any& Hold(T value) {
        static std::any holder;
        return holder = value;
    }
};

class BoxingGCUpdateUtil {
public:
    static void Init() { s_UpdateParam[0] = 0.f; }
    // Always the same argument list, with this frame's time step in it.
    static const std::array<std::any, 1>& GetDeltaTime() {
        s_UpdateParam[0] = Clock::DeltaTime();
        return s_UpdateParam;
    }

private:
    static inline std::array<std::any, 1> s_UpdateParam;
};

using ArrayListPool = ListPool<Payload>;

// There is no collector, so the mode does nothing: it is only remembered and logged.
class GCUtil {
public:
    static void EnableGC() { SetEnabled(true); }
    static void DisableGC() { SetEnabled(false); }
    static void LogGCMode() { LogUtil::LogFormat("[GCUtil]GCMode: {0}", ModeName()); }

private:
    static const char* ModeName() { return isEnabled_ ? "Enabled" : "Disabled"; }
    static void SetEnabled(bool enabled) {
        if (std::exchange(isEnabled_, enabled) != enabled) LogUtil::LogFormat("[GCUtil]GCModeChanged: {0}", ModeName());
    }

    static inline bool isEnabled_ = true;
};

namespace ObjectUtil {

// Of a record's listed fields, and of all that they point to. The record must not point back at itself.
template <class T>
T DeepCopy(const T& object) {
    return JsonValue::From(object).template As<T>();
}

template <class T>
std::weak_ptr<T> GetWeakReference(const std::shared_ptr<T>& object) {
    return object;
}

}  // namespace ObjectUtil

namespace AnalyzeUtil {

inline void PrintExtractStackTrace() {
    LogUtil::LogFormat("[AnalyzeUtil]PrintExtractStackTrace:\n{0}\nEND", SystemInfo::StackTrace());
}

inline void PrintCurrStackTrace(const std::source_location caller = std::source_location::current()) {
    const std::string trace = Format("at {0} in {1}:{2}", caller.function_name(), caller.file_name(), caller.line());
    LogUtil::LogFormat("[AnalyzeUtil]PrintCurrStackTrace:\n{0}\nEND",
                       Format("当前堆栈跟踪级别:{0}\n文件:{1}\n方法:{2}\n行号:{3}\n列号:{4}", trace, caller.file_name(),
                              caller.function_name(), caller.line(), caller.column()));
}

}  // namespace AnalyzeUtil
}  // namespace Corvel
