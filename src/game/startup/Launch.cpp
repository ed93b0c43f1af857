/*
 * Starts the process in two steps. Main sets the launch time and the screen's orientation, hands
 * the framework a start function and creates the launcher object. When the launcher calls that
 * function, the project's identity is copied into the framework's fields, and then the application
 * object is made and initialised. The copying has to come first, because the application's
 * start-up already depends on those fields.
 */
#include "game/startup/Launch.h"

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/app/EngineLauncher.h"
#include "framework/utils/EncryptUtil.h"
#include "game/startup/ProjectApplication.h"
#include "platform/Velmora.h"
#include "runtime/io/Network.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/Clock.h"

namespace ProjectApp {
namespace {

// The framework reads the project's identity only from its own copies.
void RedirectStaticFields(const Deployment& deployment) {
    using Frame = AppProjectInfo_Frame;
    Frame::AppName = AppProjectInfo::AppName;
    Frame::PackageName = AppConst::PackageName = AppProjectInfo::PackageName;
    Frame::AESKey = EncryptConst::AES_Key = deployment.cipherKey.key;
    Frame::AESIVector = EncryptConst::AES_IVector = deployment.cipherKey.vector;
    Frame::WebSocketUrl = NetConst::WebSocketReleaseUrl = deployment.serverUrl;
    Frame::WebSocketTestUrl = NetConst::WebSocketTestUrl = deployment.serverUrl;
    // Only the host of the server address goes here; an address that does not parse gives the host
    // of an empty Url.
    Frame::Domain = Url::Parse(deployment.serverUrl).value_or(Url()).host;
    Frame::SDKApiPrefix = AppProjectInfo::SDKApiPrefix;
    Frame::CrashReportAppIDForAndroid = AppProjectInfo::CrashReportAppIDForAndroid;
    Frame::IsWeakNetwork = AppProjectInfo::IsWeakNetwork;
    Frame::CustomChannel = std::make_shared<VelmoraChannel>();  // Last: it reads the method prefix.
    AppConst::ConfigInternalVersion = AppProjectInfo::ConfigInternalVersion;
}

void AppMain(const Deployment& deployment) {
    LogUtil::LogFormat("[AppMain]Main Time:{0}", static_cast<float>(Clock::UnscaledTime()));
    RedirectStaticFields(deployment);
    App::InitApplication(*ProjectApplication::Instance());
}

}  // namespace

void MainLauncher::Main(const Deployment& deployment) {
    AppConst::LaunchDateTime = DateTime::FromUnixSeconds(Clock::UnixSeconds());
    Screen::Settings().orientation = ScreenOrientation::Portrait;
    Screen::Settings().autoRotate = false;
    // The lambda keeps its own copy of the deployment, since the caller's may be gone by the time
    // it runs. It is set before the launcher that calls it exists.
    EngineLauncher::SetEnterAppMainFunc([deployment] { AppMain(deployment); });
    SceneObject::Create(AppObjConst::LauncherGoName).AddComponent<EngineLauncher>();
}

}  // namespace ProjectApp
