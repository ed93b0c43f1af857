/*
 * Reads facts about the machine from the text files Linux keeps under /proc and /sys, and takes
 * heap figures and stack traces from glibc. Fact finds the text and Number turns it into an
 * integer. Nothing is cached, so each call reads its files again.
 */
#include "runtime/io/SystemInfo.h"

#include <execinfo.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace Runtime {
namespace {

constexpr const char* kUnknown = "Unknown";
constexpr int kMaxStackDepth = 32;
const std::string kGraphicsCard = "/sys/class/drm/card0/device/";
const std::string kBattery = "/sys/class/power_supply/BAT0/";

// What follows "key:" in one of the system's files, or without a key its first line.
std::string Fact(const std::string& file, std::string_view key = {}) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (key.empty()) return line;
        // With the key "model name", the search starts behind the key and skips the tab, colon and
        // space before the value. The key is matched as a prefix and the first hit wins, so
        // /proc/cpuinfo answers for its first processor.
        const size_t start = line.find_first_not_of(": \t", key.size());
        if (line.starts_with(key) && start != line.npos) return line.substr(start);
    }
    return kUnknown;
}

std::int64_t Number(const std::string& file, std::string_view key = {}) {
    // Parsing stops at the first character that is no digit: "16384000 kB" gives 16384000,
    // "2400.5" gives 2400 and "Unknown" gives 0.
    return std::atoll(Fact(file, key).c_str());
}

}  // namespace

std::string SystemInfo::OperatingSystem() {
    return Fact("/proc/sys/kernel/ostype") + " " + Fact("/proc/sys/kernel/osrelease");
}

std::string SystemInfo::HostName() {
    return Fact("/proc/sys/kernel/hostname");
}

std::string SystemInfo::ProcessorName() {
    return Fact("/proc/cpuinfo", "model name");
}

int SystemInfo::ProcessorMegahertz() {
    return static_cast<int>(Number("/proc/cpuinfo", "cpu MHz"));
}

std::int64_t SystemInfo::MemoryMegabytes() {
    // The file counts in kB: 16384000 becomes 16000.
    return Number("/proc/meminfo", "MemTotal") >> 10;
}

std::string SystemInfo::GraphicsDeviceId() {
    return Fact(kGraphicsCard + "device");
}

std::string SystemInfo::GraphicsVendorId() {
    return Fact(kGraphicsCard + "vendor");
}

std::string SystemInfo::GraphicsVendor() {
    const std::map<std::string, std::string> names{{"0x1002", "AMD"}, {"0x10de", "NVIDIA"}, {"0x8086", "Intel"}};
    const auto found = names.find(GraphicsVendorId());
    return found == names.end() ? kUnknown : found->second;
}

std::int64_t SystemInfo::GraphicsMegabytes() {
    return Number(kGraphicsCard + "mem_info_vram_total") >> 20;
}

float SystemInfo::BatteryLevel() {
    // The text is checked first because Number would give 0 for a missing battery, just as for an
    // empty one.
    return Fact(kBattery + "capacity") == kUnknown ? -1 : static_cast<float>(Number(kBattery + "capacity")) / 100;
}

std::string SystemInfo::BatteryStatus() {
    return Fact(kBattery + "status");
}

SystemInfo::MemoryUse SystemInfo::ProcessMemory() {
    const struct mallinfo2 heap = mallinfo2();
    // The kernel gives these two in kB, while glibc counts bytes. Blocks that malloc maps
    // separately are in neither arena nor uordblks, so hblkhd is added to both sums.
    return {Number("/proc/self/status", "VmSize") >> 10, Number("/proc/self/status", "VmRSS") >> 10,
            static_cast<std::int64_t>((heap.arena + heap.hblkhd) >> 20),
            static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) >> 20)};
}

void SystemInfo::TrimHeap() {
    malloc_trim(0);
}

std::string SystemInfo::StackTrace() {
    void* frames[kMaxStackDepth];
    const int count = backtrace(frames, kMaxStackDepth);
    // The names and their pointer table are one block, so a single free releases them all. It is
    // null when memory runs out, and the trace is then empty.
    const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
    std::string trace;
    // Frame 0 is this function itself and is left out.
    for (int i = 1; names && i < count; ++i) trace += (i == 1 ? "" : "\n") + std::string(names.get()[i]);
    return trace;
}

}  // namespace Runtime
