// Starts the crash-report agent.
#pragma once

#include <string>

#include "framework/Corvel.h"
#include "runtime/base/Log.h"

namespace Corvel {

// The service's plug-in. A port implements this.
class CrashReportAgent : public Tracked {
public:
    struct Settings {
        bool debugMode = false;
        std::string channel, version, user;
        int delay = 0;
        LogLevel autoReportLevel = LogLevel::Error;
        bool autoQuit = false;
    };

    // Set before the application starts. Without one, nothing is reported.
    static inline Handle<CrashReportAgent> Current;

    virtual void Configure(const Settings& settings) = 0;
    virtual void Start(const std::string& appId) = 0;
    virtual void EnableExceptionHandler() = 0;
    virtual void SetUserId(const std::string& user) = 0;
    virtual void SetScene(int sceneId) = 0;
};

namespace CrashReportSDK {

void SetInfo(std::string channelName, std::string appVersion, std::string user);
// An id that is empty, or a placeholder containing "No", leaves the game without crash reports.
void Init(const std::string& appIdForAndroid, const std::string& appIdForiOS);

}  // namespace CrashReportSDK
}  // namespace Corvel
