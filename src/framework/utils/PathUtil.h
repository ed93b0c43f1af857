// Where the app's files lie, and folder operations. Folder paths end with "/"; file-system failures throw.
#pragma once

#include <string>

#include "framework/Corvel.h"

namespace Corvel {

namespace PathUtil {

std::string RawDataPath();          // Writable.
std::string ProjectPath();          // The program's folder.
std::string StreamingAssetsPath();  // Packaged, read-only.
// Where bundles are read from: the packaged assets in develop mode, else the writable folder.
std::string DataPath();
std::string PlatformSubDataPath();
inline std::string PlatformDataPath() {
    return DataPath() + PlatformSubDataPath();
}
inline std::string FileProtoStreamingAssetsPath() {
    return "file:///" + StreamingAssetsPath();
}
inline std::string FileProtoPlatformDataPath() {
    return "file:///" + PlatformDataPath();
}

void NoExistsCreateDir(const std::string& folder);
// Leave the folder, or the folder that `path` lies in, existing and empty.
void ClearDir(const std::string& folder);
void ClearPath(const std::string& path);

}  // namespace PathUtil

namespace PathConst {

inline std::string DataDir() {
    return PathUtil::RawDataPath() + "Data/";
}
inline std::string ConfigDir() {
    return DataDir() + "Config/";
}
inline std::string CacheDir() {
    return DataDir() + "Cache/";
}
inline std::string WssConfigDir() {
    return ConfigDir() + "WssConfig/";
}
inline std::string ObsoleteConfigDir() {
    return ConfigDir() + "ObsoleteConfig/";
}
inline std::string OperationConfigPath() {
    return ConfigDir() + "OperationConfig.bytes";
}
inline std::string CacheS2CLoginMsgPath() {
    return CacheDir() + "CacheLogin.bytes";
}
inline std::string CacheServerPreferencesPath() {
    return CacheDir() + "CacheServerPreferences.bytes";
}
inline std::string CacheLocalPreferencesPath() {
    return CacheDir() + "CacheLocalPreferences.bytes";
}
inline std::string LogDir() {
    return PathUtil::RawDataPath() + "Log/";
}

inline constexpr const char* WssGameConfigFilePrefix = "W";
inline constexpr const char* ReceivedLogSuffix = "_Received.log";
inline constexpr const char* UnhandledLogSuffix = "_Unhandled.log";
inline std::string WssGameConfigPath;  // The login sets it when it stores a configuration.

}  // namespace PathConst

namespace IOUtil {
void DeleteTargetFolderTheAllFileAndFolder(const std::string& folder);  // The folder itself stays.
}

}  // namespace Corvel
