/*
 * Applies the log switch, prints the hardware facts, then creates the profiler overlay and the
 * console as objects of their own. Each tool needs debug mode and its own switch, so either can
 * run without the other.
 */
#include "framework/debug/AssistDebugMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/app/DeviceConst.h"
#include "framework/debug/AssistAppConsole.h"
#include "framework/debug/Profiling.h"
#include "framework/engine/EngineConst.h"
#include "runtime/io/SystemInfo.h"
#include "runtime/render/Screen.h"

namespace Corvel {

// The log switch is applied first, so that it already governs the device report and the lines that
// the tools log as they are made.
void AssistDebugMgr::Init() {
    EnableDebugLog();
    PrintDeviceInfo();
    AssistSetting();
}

void AssistDebugMgr::EnableDebugLog() {
    LogUtil::EnableLog(AppConst::IsEnabledDebugLog);
}

void AssistDebugMgr::PrintDeviceInfo() {
    LogUtil::LogFormat(
        "[AssistDebugMgr]DeviceInfo\n"
        "CPU硬件:{0}\nCPU核心数量:{1}\nCPU频率:{2}MHz\n"
        "GPU硬件:{3}\nGPU渲染模式:{4}\n"
        "系统内存:{5}MB\n屏幕分辨率:{6}x{7}\n是否是小端字节序:{8}\n"
        "电池电量:{9}\n电池状态:{10}",
        SystemInfo::ProcessorName(), Device::ProcessorCount(), SystemInfo::ProcessorMegahertz(),
        DeviceConst::GraphicsDeviceName(), DeviceConst::GraphicsDeviceType(), SystemInfo::MemoryMegabytes(),
        Screen::kWidth, Screen::kHeight, NetConst::IsLittleEndian, SystemInfo::BatteryLevel(),
        SystemInfo::BatteryStatus());
}

// Does nothing unless both switches are on. The component goes on a new object on the UI layer,
// made with this manager's object.
void AssistDebugMgr::SetAssistProfiler() {
    if (!AppConst::IsDebugMode || !AppConst::IsEnableAssistAppProfiler) return;
    LogUtil::Log("[AssistDebugMgr]Init AssistAppProfiler");
    SceneObject& holder = SceneObject::Create("AssistAppProfiler", &Object());
    holder.SetLayer(LayerMaskConst::UI);
    holder.AddComponent<AssistAppProfiler>();
}

void AssistDebugMgr::SetAssistConsole() {
    if (!AppConst::IsDebugMode || !AppConst::IsEnableAssistAppConsole) return;
    LogUtil::Log("[AssistDebugMgr]Init AssistConsole");
    SceneObject::Create("AssistConsole", &Object()).AddComponent<AssistAppConsole>();
}

// Call it once: neither step looks for a tool that already exists, so another call would make a
// second of each.
void AssistDebugMgr::AssistSetting() {
    SetAssistProfiler();
    SetAssistConsole();
}

}  // namespace Corvel
