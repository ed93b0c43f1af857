// Facts about the device, and the limits that follow from them.
#pragma once

#include <string>
#include <thread>

#include "framework/engine/VibrationHelper.h"
#include "runtime/io/Device.h"
#include "runtime/render/Display.h"

namespace Corvel {

struct DeviceConst {
    static inline const std::thread::id EngineMainThread = std::this_thread::get_id();
    // Whether the device has Android's Home and Back keys. A host that has them says so before the launch.
    static inline bool HasAndroidKeys = false;

    static bool IsRunInMainThread() { return std::this_thread::get_id() == EngineMainThread; }
    static std::string DeviceIdentifier() { return Device::Identifier(); }
    static std::string DeviceModel() { return Device::Model(); }

    // The name is empty until something has been drawn.
    static std::string GraphicsDeviceName() { return Display::Instance().GraphicsName(); }
    static std::string GraphicsDeviceType() { return "OpenGLES3"; }
    static bool IsSupportOpenGLES3() { return true; }
    static bool IsSupportOpenGLES2() { return false; }
    static bool IsSupportsInstancing() { return true; }
    static bool IsAndroidSimulator() { return GraphicsDeviceName().find("MuMu") != std::string::npos; }

    // A desktop cannot tell a carrier's network from any other.
    static bool IsCanNetAvailable() { return Device::HasNetwork(); }
    static bool IsLocalAreaNetwork() { return IsCanNetAvailable(); }
    static bool IsCarrierDataNetwork() { return false; }
};

struct AppUtil {
    static int GetProcessorCount() { return Device::ProcessorCount(); }
    static int GetMaxLoadCount() { return GetProcessorCount() + 1; }
    static int GetPreMaxLoadCount() { return 5; }
    // One short buzz, on a device that has a motor.
    static void Vibrate() { VibrationHelper::EngineVibrate(); }
};

}  // namespace Corvel
