// Preloaded into a program of the build, kills it as it is about to write a file for the Nth time since a test armed it,
// as a crash or the system would between two writes:
//     PEXA_KILL_AT_WRITE=NAME:ARMING_FILE
// Every file we keep is written to a temporary file and renamed over its name (Files::Replace). While ARMING_FILE holds
// a number N, the Nth rename onto a file called NAME stops the program with SIGKILL instead, so that write never lands.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Whether `path` names a file called `name`, which the environment ends with a ':'.
bool IsCalled(const char* path, const char* name, std::size_t length) {
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    return std::strlen(base) == length && std::strncmp(base, name, length) == 0;
}

// The number in the arming file; 0 while there is none.
long Armed(const char* file) {
    const int descriptor = open(file, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    char digits[24] = {};
    const ssize_t count = read(descriptor, digits, sizeof digits - 1);
    close(descriptor);
    return count > 0 ? std::strtol(digits, nullptr, 10) : 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    static std::atomic<long> writes = 0;
    const char* setting = std::getenv("PEXA_KILL_AT_WRITE");
    const char* colon = setting ? std::strchr(setting, ':') : nullptr;
    if (colon && IsCalled(to, setting, static_cast<std::size_t>(colon - setting))) {
        const long armed = Armed(colon + 1);
        if (armed > 0 && ++writes == armed) {
            kill(getpid(), SIGKILL);
            for (;;) pause();  // Never returns to the rename.
        }
    }
    return real(from, to);
}
