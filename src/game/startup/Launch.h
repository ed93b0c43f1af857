// The game's first code: who it is, and how the framework's launcher reaches it.
#pragma once

#include <string>

#include "framework/Corvel.h"
#include "runtime/io/CipherKey.h"

namespace ProjectApp {

namespace AppProjectInfo {
inline constexpr char AppName[] = "pexa3";
inline constexpr char PackageName[] = "com.lorbit.pexa3";
inline constexpr char SDKApiPrefix[] = "pexa3";
inline constexpr char CrashReportAppIDForAndroid[] = "7e3a5c10d4";
inline constexpr char ConfigInternalVersion[] = "20200313212150";
inline constexpr bool IsWeakNetwork = true;
}  // namespace AppProjectInfo

// The part of the identity that whoever deploys the game supplies.
struct Deployment {
    std::string serverUrl;  // Whole, and used by debug and release builds alike.
    CipherKey cipherKey;
};

namespace MainLauncher {

// Starts the game; from then on the frame loop carries it. Call it once.
void Main(const Deployment& deployment);

}  // namespace MainLauncher
}  // namespace ProjectApp
