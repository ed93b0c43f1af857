// What the debug tools show about the machine and this process. A fact that cannot be had is "Unknown", or 0.
#pragma once

#include <cstdint>
#include <string>

namespace Runtime::SystemInfo {

std::string OperatingSystem();
std::string HostName();
std::string ProcessorName();
int ProcessorMegahertz();
std::int64_t MemoryMegabytes();

std::string GraphicsDeviceId();
std::string GraphicsVendorId();
std::string GraphicsVendor();
std::int64_t GraphicsMegabytes();

float BatteryLevel();  // From 0 to 1; -1 without a battery.
std::string BatteryStatus();

// In whole megabytes.
struct MemoryUse {
    std::int64_t reserved, allocated, heapSize, heapUsed;
};
MemoryUse ProcessMemory();
// Gives the heap's unused pages back to the system.
void TrimHeap();

// The calls that led here, innermost first, one to a line.
std::string StackTrace();

}  // namespace Runtime::SystemInfo
