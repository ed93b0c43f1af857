// Typed access to the settings store, with a debug line for each read and write.
#pragma once

#include <optional>
#include <string>

#include "framework/utils/SerializeUtil.h"
#include "runtime/base/Payload.h"

namespace Corvel {

namespace PrefsConst {
inline constexpr bool BoolDefault = false;
inline constexpr int IntDefault = 0;
inline constexpr int IntTrue = 1;
inline constexpr int IntFalse = 2;  // Not 0, which is what a missing integer reads as.
}  // namespace PrefsConst

namespace PrefsKeyConst {
inline constexpr const char* Application_isHDMode = "Application_isHDMode";
inline constexpr const char* Application_isHFRMode = "Application_isHFRMode";
inline constexpr const char* VersionUpdateMgr_beforeInstallCode = "VersionUpdateMgr_beforeInstallCode";
inline constexpr const char* AudioMgr_isOpenBGM = "AudioMgr_isOpenBGM";
inline constexpr const char* AudioMgr_isOpenEffect = "AudioMgr_isOpenEffect";
inline constexpr const char* Channel_newAidTest = "Channel_newAidTest";
inline constexpr const char* RedDotDispatcher_beforeRedDotRecords = "RedDotDispatcher_beforeRedDotRecords";
inline constexpr const char* Common_isOpenVibration = "Common_isOpenVibration";
}  // namespace PrefsKeyConst

struct KeyValue {
    std::string key;
    Payload value;
};

class PrefsUtil {
public:
    static void WriteInt(const std::string& key, int data);
    static void WriteBool(const std::string& key, bool data);
    static void WriteString(const std::string& key, const std::string& data);
    template <class T>
    static void WriteObject(const std::string& key, const T& data) {
        WriteJsonText(key, SerializeUtil::ToJson(data));
    }

    static int ReadInt(const std::string& key, int defalutValue = PrefsConst::IntDefault);
    static bool ReadBool(const std::string& key, bool defalutValue = PrefsConst::BoolDefault);
    static std::string ReadString(const std::string& key);
    // Nothing for a missing key or an empty value. Throws JsonError for a value that is no T.
    template <class T>
    static std::optional<T> ReadObject(const std::string& key) {
        const std::string json = ReadJsonText(key);
        return json.empty() ? std::nullopt : SerializeUtil::ToObject<std::optional<T>>(json);
    }

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

private:
    static void WriteJsonText(const std::string& key, const std::string& json);
    static std::string ReadJsonText(const std::string& key);
};

}  // namespace Corvel
