// The object that stands for the platform whose bridge the game speaks.
#pragma once

#include "framework/core/app/AppConst.h"
#include "framework/core/app/AppObjConst.h"

namespace Corvel {

class BasePlatformOS : public Component {};
class AndroidPlatformOS final : public BasePlatformOS {};
class WindowPlatformOS final : public BasePlatformOS {};
class iOSPlatformOS final : public BasePlatformOS {};

struct PlatformOS {
    static inline PlatformOSType CurrType = PlatformOSType::None;
    static inline Handle<BasePlatformOS> Current;
    static inline Handle<SceneObject> PlatformOSRoot;

    // Always Android: on a desktop a stand-in host answers the same bridge.
    static void Init() {
        AppObjConst::PlatformOSGo = PlatformOSRoot = SceneObject::Create(AppObjConst::PlatformOSGoName);
        CurrType = PlatformOSType::Android;
        Current = PlatformOSRoot->AddComponent<AndroidPlatformOS>();
    }
    static void Dispose() { Current = nullptr; }
    static PlatformOSType GetPlatformOSId() { return CurrType; }
};

}  // namespace Corvel
