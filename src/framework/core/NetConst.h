// The addresses of the game's servers, and whether the device is online.
#pragma once

#include <bit>
#include <string>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"

namespace Corvel {

struct NetConst {
    static constexpr bool IsLittleEndian = std::endian::native == std::endian::little;

    static inline std::string WebSocketReleaseUrl;
    static inline std::string WebSocketTestUrl;
    // The web server behind the next two. The name is reserved, so nothing answers until a project sets its own.
    static inline std::string WebServerUrl = "http://assets.pexa.invalid";

    static inline std::string AssetsWebUrl;
    static inline std::string LoginWebUrl;
    static inline std::string WebSocketCurrUrl;

    // Answers IsNetAvailable. The socket manager points it at the platform channel.
    static inline Delegate<bool()> AskNetAvailable;

    // Picks the three addresses above by the build's channel type.
    static void AfterInit();

    static bool IsNetAvailable() { return !AskNetAvailable || AskNetAvailable(); }
    static bool IsWssUrl() { return WebSocketCurrUrl.find("wss:") != std::string::npos; }
};

}  // namespace Corvel
