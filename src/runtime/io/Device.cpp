/*
 * Asks the system about the machine afresh on each call and caches nothing.
 */
#include "runtime/io/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <thread>

#include "runtime/base/Format.h"
#include "runtime/io/Files.h"

namespace Runtime {
namespace {

utsname SystemNames() {
    // Zeroed, so that the names are empty strings if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

std::string Device::Identifier() {
    // A missing id file counts as empty and leaves the host name alone to identify the machine.
    const std::string source = Files::Read("/etc/machine-id").value_or("") + SystemNames().nodename;
    return ToText(std::hash<std::string>()(source), "x16");
}

std::string Device::Model() {
    const utsname names = SystemNames();
    return Format("{0} {1}", names.sysname, names.machine);
}

int Device::ProcessorCount() {
    // The library returns 0 when it cannot tell.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool Device::HasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool isUp = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // One running interface besides the loopback is enough; it need not reach the internet.
        isUp |= (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return isUp;
}

}  // namespace Runtime
