// The facade of the running application, and its requests to the loading, wait and tips windows.
#pragma once

#include <optional>
#include <string>

#include "framework/core/app/AppConst.h"
#include "runtime/base/Delegate.h"

namespace Corvel {

class FApplication;

// The value is the percent that the loading window shows.
enum class ProgressState {
    Unstart = -10,
    VersionUpdate = 0,
    AssetsInit = 20,
    PermanentAssetsInit = 25,
    ConnectLogin = 30,
    PreferencesInit = 60,
    ConfigInit = 70,
    PreloadStart = 80,
    ShowScene = 100,
};

struct UserInfo {
    std::string userId;
};

// The parameter of AppMsg::UI_ShowAffirmUI.
struct AffirmRequest {
    std::string contentInfo;
    std::string affirmInfo;
    std::string cancelInfo;
    Action affirmFunc;
    Action cancelFunc;
};

class App {
public:
    // Empty until a login has succeeded.
    static inline std::optional<Corvel::UserInfo> UserInfo;

    static void InitApplication(FApplication& application);
    // Null when no application runs.
    static FApplication* Current();
    static bool IsAppFocus();
    static bool IsAppPause();
    static void Restart();
    static void Quit();

    static const std::string& GetAppName() { return Project::AppName; }
    static const std::string& GetPackageName() { return Project::PackageName; }
    static const std::string& GetAESKey() { return Project::AESKey; }
    static const std::string& GetAESIVector() { return Project::AESIVector; }
    static const std::string& GetWebSocketUrl() { return Project::WebSocketUrl; }
    static const std::string& GetWebSocketTestUrl() { return Project::WebSocketTestUrl; }
    static const std::string& GetDomain() { return Project::Domain; }
    static const std::string& GetSDKApiPrefix() { return Project::SDKApiPrefix; }
    static const std::string& GetCrashReportAppIDForAndroid() { return Project::CrashReportAppIDForAndroid; }
    static const std::string& GetCrashReportAppIDForiOS() { return Project::CrashReportAppIDForiOS; }
    static bool GetIsWeakNetwork() { return Project::IsWeakNetwork; }
    static std::shared_ptr<BaseChannel> GetCustomChannel() { return Project::CustomChannel; }

    static ProgressState GetCurrProgressState();
    static int GetCurrProgressStateValue() { return static_cast<int>(GetCurrProgressState()); }

    static void DisplayLoadingUI();
    static void HideLoadingUI(bool isDelay = false);
    // Makes it the current stage, and shows its name and percent.
    static void SetLoadingUI(ProgressState state, bool isDelay = false);
    static void SetLoadingUI(const std::string& info, int progress, bool isDelay = false);
    static void SetLoadingUIInfo(const std::string& info);
    // Delayed steps arrive in call order, a thirtieth of a second apart, so that each is seen.
    static void SetLoadingUIProgress(int progress, bool isDelay = false);
    static void SetLoadingUIProgressComplete(bool isDelay = false);

    static void DisplayWaitTimeUI(float funcTime, Action func);
    static void DisplayWaitUI();
    static void HideWaitUI();
    static void ShowTipsUI(const std::string& text);
    static void ShowAffirmUI(std::string contentInfo, std::string affirmInfo, std::string cancelInfo, Action affirmFunc,
                             Action cancelFunc);
    static void ShowPlatformTipsUI(const std::string& text);

private:
    using Project = AppProjectInfo_Frame;
};

}  // namespace Corvel
