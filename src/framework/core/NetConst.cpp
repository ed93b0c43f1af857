/*
 * Builds the asset and login addresses from the web server's address and picks the socket address,
 * all by the build's channel. The server addresses are read when AfterInit runs, so set them
 * first; a later change needs another call.
 */
#include "framework/core/NetConst.h"

#include "framework/core/app/AppConst.h"

namespace Corvel {

void NetConst::AfterInit() {
    const auto use = [](const char* assetsPath, const char* loginPath, const std::string& socketUrl) {
        AssetsWebUrl = WebServerUrl + assetsPath;
        LoginWebUrl = WebServerUrl + loginPath;
        WebSocketCurrUrl = socketUrl;
    };
    switch (AppConst::ChannelType) {
        case ChannelType::LocalDebug: return use("/assets/debug/", "/Test/server_list.php", WebSocketTestUrl);
        case ChannelType::NetCheck: return use("/assets/check/", "/LoginServer/server_list.php", WebSocketReleaseUrl);
        case ChannelType::NetRelease: return use("/assets/release/", "/TapTest/server_list.php", WebSocketReleaseUrl);
    }
}

}  // namespace Corvel
