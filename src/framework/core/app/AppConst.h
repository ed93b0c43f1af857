// What the application knows about itself: its build, its identity, its settings and its run-time flags.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/DateTime.h"

namespace Corvel {

// The bare declaration is enough here, because a shared_ptr can be held and copied without the
// full type.
class BaseChannel;

enum class ChannelType { LocalDebug = 0, NetCheck = 1, NetRelease = 2 };
enum class PlatformOSType { None = 0, Window = 1, Android = 2, iOS = 3 };

// Read at launch from the application information resource. The platform channel then overwrites ChannelType.
struct AppInfoConst {
    // AppInfoParser assigns these one after another, and each key is required. A key missing
    // halfway leaves the earlier fields already changed.
    static inline std::string AppName;
    static inline Corvel::ChannelType ChannelType = Corvel::ChannelType::LocalDebug;
    static inline std::string ChannelName;
    static inline bool IsRelease = false;
    static inline std::string AppVersion;
    static inline std::int64_t BundleVersionCode = 0;
};

// The project's identity, filled in by the game before the application starts.
struct AppProjectInfo_Frame {
    static inline std::string AppName;
    static inline std::string PackageName;
    static inline std::string AESKey;
    static inline std::string AESIVector;
    static inline std::string WebSocketUrl;
    static inline std::string WebSocketTestUrl;
    static inline std::string Domain;
    static inline std::string SDKApiPrefix;
    static inline std::string CrashReportAppIDForAndroid;
    static inline std::string CrashReportAppIDForiOS;
    static inline bool IsWeakNetwork = false;
    static inline std::shared_ptr<BaseChannel> CustomChannel;
};

// The constexpr members are fixed at build time. The others are plain statics that change at run
// time with no lock around them.
struct AppConst {
    using Versions = std::vector<std::string>;

    static constexpr const char* FrameVersion = "3.0.0";
    static constexpr const char* CommonModuleVersion = "3.0.0";
    static constexpr bool IsResourcesMode_Default = true;
    static constexpr bool IsSyncLoadMode_Default = false;
    static constexpr bool IsDevelopmentBuild = false;
    static constexpr bool IsShowNetDebugLog = false;
    static constexpr bool IsShowNetProtoDebugLog = true;
    static constexpr int EnabledFilterLogType = 7;  // Every kind of line.
    static constexpr bool IsRunInBG = true;
    static constexpr int SleepTimeoutMode = -1;  // Never.
    static constexpr int AntiAliasing = 0;
    static constexpr int FrameRate = 30;
    static constexpr int HighFrameRate = 60;
    static constexpr float HDViewScale = 1;
    static constexpr float PPU = 100;
    // The 1.f keeps the division in floating point; 1 / 30 in integers would be 0.
    static constexpr float FrameRate30Timestep = 1.f / 30;
    static constexpr float LoadingDelayTime = 0.01f;
    static constexpr const char* ABExtName = ".bytes";

    static inline std::string PackageName;
    static inline bool IsDebugVersion = true;
    static inline std::string PackageVersion;  // The build's version, set at launch.
    static inline std::string ConfigHash;
    static inline std::string ConfigInternalVersion;
    static inline std::string ConfigServerVersion;
    static inline bool IsDevelopMode = true;
    static inline bool IsDebugMode = true;
    static inline bool IsHotUpdateMode = false;
    static inline bool IsEnabledEngineProfiler = false;
    static inline bool IsEnableAssistAppProfiler = false;
    static inline bool IsEnableAssistAppConsole = false;
    static inline bool IsEnabledEngineDebugLog = true;
    static inline bool IsEnabledDebugLog = true;
    // Seconds for each frame. It stays 0 until UpdateFrameRate has run, so nothing may divide by
    // it before then.
    static inline float FrameRateTimestep = 0;
    static inline bool HasAssetPackage = true;
    // Stays false until AfterInit copies the real value, even in a release build, so earlier code
    // should not decide by it.
    static inline bool IsReleaseApp = false;
    // The type is written with its namespace because this member has the same name and hides the
    // enum inside the struct.
    static inline Corvel::ChannelType ChannelType = Corvel::ChannelType::LocalDebug;
    // Empty until AfterInit, so check the size before indexing.
    static inline Versions AppVersions;
    static inline Versions DefaultAssetVersions{"0", "0", "0"};
    // A copy, so a later change to the defaults does not reach it. It must stay below
    // DefaultAssetVersions: these statics are initialised in order of declaration, and placed
    // above it this one would copy an empty list.
    static inline Versions LocalAssetVersions = DefaultAssetVersions;
    static inline Versions ServerAssetVersions = DefaultAssetVersions;
    static inline DateTime LaunchDateTime;

    static void Init();
    // Once the managers have started.
    static void AfterInit();
    // Reads the frame loop's target at the moment of the call, so it has to run again after the
    // target changes.
    static void UpdateFrameRate();
};

// These statics outlive an in-place restart of the application: a flag set in one run is still set
// in the next unless some code resets it.
struct AppGlobal {
    static inline bool IsLoginSucceed = false;
    static inline bool IsGameStart = false;
    static inline bool IsShowDisconnectionTips = true;
};

}  // namespace Corvel
