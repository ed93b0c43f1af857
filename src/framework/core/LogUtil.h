// The one way to write to the log, and the one rule for keeping personal data out of it.
#pragma once

#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Format.h"
#include "runtime/base/Json.h"

namespace Corvel {

// Debug lines go through a switch; warnings and errors are always written.
class LogUtil {
public:
    using Serializer = Delegate<std::string(const JsonValue&)>;

    // Without a serializer, objects are written as compact JSON.
    static void EnableLog(bool isEnableLog, Serializer serializeFunc = {});
    static bool IsEnableLog();

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (IsEnableLog()) Log(Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(Format(format, args...));
    }

    // The prefix, then on a new line the record with its secrets masked.
    template <class T>
    static void LogObject(std::string_view prefix, const T& object) {
        if (IsEnableLog()) LogJson(prefix, JsonValue::From(object));
    }

    // Whether a field or setting of this name holds a user id, token, address, phone number or verification code.
    static bool IsSecret(std::string_view name);
    // What the log shows in place of a secret.
    static std::string Mask(std::string_view text);
    // The value as the log may show it under that name.
    static std::string MaskIfSecret(std::string_view name, std::string_view value);
    // The document with its secrets masked at every depth. Of text that is not JSON only the length is given.
    static std::string MaskJson(std::string_view jsonText);

private:
    static void LogJson(std::string_view prefix, JsonValue object);
};

}  // namespace Corvel
