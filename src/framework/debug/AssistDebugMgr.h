// The first manager: it sets up the log, and makes the on-screen tools that are switched on.
#pragma once

#include "framework/core/managers/Managers.h"

namespace Corvel {

class AssistDebugMgr final : public BaseComponentMgr<AssistDebugMgr> {
public:
    void Init() override;
    void EnableDebugLog();
    void PrintDeviceInfo();
    void SetAssistProfiler();
    void SetAssistConsole();
    void AssistSetting();
};

}  // namespace Corvel
