/*
 * Keeps the crash reporter's settings in one shared object and starts the agent with them on
 * Android and iOS. SetInfo has to run before Init, which hands the settings over once.
 */
#include "platform/CrashReport.h"

#include "framework/core/LogUtil.h"
#include "framework/core/app/PlatformOS.h"
#include "runtime/base/Static.h"

namespace Corvel {

void CrashReportSDK::SetInfo(std::string channelName, std::string appVersion, std::string user) {
    // Replaces the whole object, so the fields not named here return to their defaults.
    Static<CrashReportAgent::Settings>() = {
        .channel = std::move(channelName), .version = std::move(appVersion), .user = std::move(user)};
}

void CrashReportSDK::Init(const std::string& appIdForAndroid, const std::string& appIdForiOS) {
    constexpr int kSceneId = 3450;
    const PlatformOSType platform = PlatformOS::CurrType;
    if (platform != PlatformOSType::Android && platform != PlatformOSType::iOS) return;
    const std::string& appId = platform == PlatformOSType::Android ? appIdForAndroid : appIdForiOS;
    CrashReportAgent* agent = CrashReportAgent::Current.Get();
    // The search for "No" is case-sensitive and matches anywhere in the id.
    if (!agent || appId.empty() || appId.find("No") != std::string::npos) return;

    const auto& settings = Static<CrashReportAgent::Settings>();
    agent->Configure(settings);
    agent->Start(appId);
    agent->EnableExceptionHandler();
    agent->SetUserId(settings.user);
    agent->SetScene(kSceneId);
    LogUtil::Log("[CrashReportSDK]Init Done AppID: " + appId);
}

}  // namespace Corvel
