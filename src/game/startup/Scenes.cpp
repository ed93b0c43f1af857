/*
 * Takes the game from the splash screen into play and loads the scenes entered by name. The main
 * scene is a chain of stages: each listens for a completion message, starts its work, and lets the
 * message's handler begin the next, from assets through login, preferences and configuration to
 * preloading. Login can succeed online or, after a delay, offline, and both ways lead to the same
 * handler. A named scene has one stage: it preloads, then shows itself.
 */
#include "game/startup/Scenes.h"

#include "framework/core/LogUtil.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/engine/AudioMgr.h"
#include "framework/engine/LoadPipelineMgr.h"
#include "framework/engine/ResMgr.h"
#include "framework/engine/VersionUpdateMgr.h"
#include "framework/utils/ConfigMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/startup/ProjectApplication.h"
#include "net/info/InfoCtrl.h"
#include "net/login/LoginCtrl.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "platform/CrashReport.h"
#include "runtime/render/Display.h"

namespace ProjectApp {
namespace {

constexpr float kSplashSeconds = 0.5f;
constexpr float kOfflineStartSeconds = 6;
constexpr float kGameStartDelay = 0.5f;
constexpr double kMaxLoadingMilliseconds = 120000;

// The event, and on the first run after installation its twin for new users.
std::vector<std::string> EventAndTwin(const std::string& event) {
    // On a first run "loading_time" gives "loading_time" and "new_user_loading_time". Starting and
    // ending a timed event both use this list, so each event started has its end.
    if (ProjectApplication::Instance()->isNewInstall) return {event, "new_user_" + event};
    return {event};
}

}  // namespace

AssetLoader& PreLoadingScene::GetLoader() {
    if (!loader_) loader_ = std::make_shared<AssetLoader>();
    return *loader_;
}

void PreLoadingScene::OnLeave() {
    StopListening();
    LoadPipelineMgr::Instance().UnloadPreLoad(PreLoadId());
}

void PreLoadingScene::Dispose() {
    if (loader_) loader_->Dispose();
    // The loader itself is kept until the frame ends, although its assets are let go just above.
    FreeAtEndOfFrame(std::move(loader_));
}

// Dropping the earlier listeners first means that a late or repeated message cannot run an old
// stage again. Call this before starting the stage's work: if the work completes at once, its
// message would otherwise be missed.
template <class Msg>
void MainScene::BeginStage(ProgressState stage, Msg done, void (MainScene::*next)()) {
    StopListening();
    Listen(done, {this, next});
    App::SetLoadingUI(stage, true);
}

void MainScene::OnEnter() {
    AppGlobal::IsGameStart = false;
    App::SetLoadingUI(ProgressState::VersionUpdate, true);
}

void MainScene::OnSwitchSceneComplete(const Payload&) {
    for (const std::string& event : EventAndTwin("loading_time")) ChannelMgr::Instance().StartStatisticTimeEvent(event);
    ChannelMgr::Instance().SendStatisticEvent("init_loading_page");
    StartUpAppProcess();
    // The splash page stays for another half second, over the start of the loading process. The
    // timer needs nothing from the scene.
    TimerUtil::GlobalSimpleTimer().AddTimer(kSplashSeconds, [] { Channel::Current().hideSplashPage(); });
}

void MainScene::StartUpAppProcess() {
    LogUtil::Log("[MainScene]Start Up App Process");
    BaseChannel& channel = Channel::Current();
    CrashReportSDK::SetInfo((channel.debug() ? "debug_" : "") + channel.lang(), channel.ver(), channel.aid());
    CrashReportSDK::Init(App::GetCrashReportAppIDForAndroid(), "");
    // Development mode skips the version update; otherwise InitAssets runs as that update's
    // callback.
    if (AppConst::IsDevelopMode) return InitAssets();
    VersionUpdateMgr::Instance().StartUpProcess({this, &MainScene::InitAssets});
}

void MainScene::InitAssets() {
    LogUtil::Log("[MainScene]Init Assets");
    BeginStage(ProgressState::AssetsInit, AppMsg::System_AssetsInitComplete, &MainScene::OnAssetsInitComplete);
    ResMgr::Instance().InitAssets();
}

void MainScene::OnAssetsInitComplete() {
    BeginStage(ProgressState::PermanentAssetsInit, AppMsg::System_PermanentAssetsInitComplete,
               &MainScene::OnPermanentAssetsInitComplete);
    ResMgr::Instance().InitPermanentAssets();
}

void MainScene::OnPermanentAssetsInitComplete() {
    BeginStage(ProgressState::ConnectLogin, CtrlMsg::Login_Succeed, &MainScene::OnLoginSucceed);
    // Added after BeginStage, which would have removed it. Whichever login succeeds first starts
    // the next stage, and that drops both listeners, so the other cannot start it twice.
    Listen(CtrlMsg::WeakNetwork_LoginSucceed, {this, &MainScene::OnLoginSucceed});
    LoginCtrl::Instance().InitLogin();
    LoginCtrl::Instance().ConnectLogin();
    if (App::GetIsWeakNetwork()) {
        TimerUtil::GlobalSimpleTimer().AddTimer(kOfflineStartSeconds, {this, &MainScene::AttemptWeakNetworkMode});
    }
}

void MainScene::AttemptWeakNetworkMode() {
    // Nothing to do if the login came through within the six seconds, or if the player is being
    // shown an app update.
    if (AppGlobal::IsLoginSucceed || LoginCtrl::Instance().HasUpdateApkUIDisplay) return;
    // The stage keeps listening while the reconnect window is open, so a later login still carries
    // the loading on.
    if (!WeakNetworkCtrl::Instance().IsCanOfflineMode()) return Send(UICtrlMsg::ReconnectUI_Open);
    LogUtil::Log("[MainScene]WeakNetwork Mode");
    WeakNetworkCtrl::Instance().SendOfflineLoginReq();
}

void MainScene::OnLoginSucceed() {
    // Left running, it would take a connection lost in the first seconds for a login that never came.
    TimerUtil::GlobalSimpleTimer().RemoveTimer({this, &MainScene::AttemptWeakNetworkMode});
    BeginStage(ProgressState::PreferencesInit, CtrlMsg::Preferences_Inited, &MainScene::OnPreferencesInited);
    PreferencesMgr::Instance().InitPreferences();
    for (const std::string& event : EventAndTwin("loading_time")) {
        ChannelMgr::Instance().EndStatisticTimeEvent(event, kMaxLoadingMilliseconds, true);
    }
}

void MainScene::OnPreferencesInited() {
    BeginStage(ProgressState::ConfigInit, AppMsg::System_ConfigInitComplete, &MainScene::OnConfigInitComplete);
    ConfigMgr::Instance().ParseAllConfig();
}

void MainScene::OnConfigInitComplete() {
    BeginStage(ProgressState::PreloadStart, AppMsg::UI_LoadingUIProgressComplete, &MainScene::OnLoadingComplete);
    // The preload only reports to the loading screen; the next step waits for that screen's own
    // message that its progress is complete. No progress callback is given here, unlike in
    // NamedScene.
    LoadPipelineMgr::Instance().PreLoad(PreLoadId(), GetLoader(), preLoadAssetDict, nullptr, [] {
        App::SetLoadingUI(ProgressState::ShowScene, true);
        App::SetLoadingUIProgressComplete(true);
    });
}

void MainScene::OnLoadingComplete() {
    StopListening();
    Send(CtrlMsg::Game_StartReady);
    // The main screen's pictures need more room than the loading screen's.
    Display::Instance().ReservePictureSpace();
    // The delay leaves half a second between Game_StartReady and the start messages sent by
    // ShowScene.
    TimerUtil::GlobalSimpleTimer().AddTimer(kGameStartDelay, {this, &MainScene::ShowScene});
}

void MainScene::ShowScene() {
    AudioMgr::Instance().InitDefaultButtonSound(AudioConst::UIButtonDefault);
    AudioMgr::Instance().PlayBGM(AudioConst::BGMMainScene);
    InfoCtrl::Instance().SendFirebaseTokenToServer();

    LogUtil::Log("[MainScene]ShowScene");
    Send(CtrlMsg::Game_StartBefore);
    // Set between the two messages, so that listeners of Game_Start find the flag true.
    // Game_StartLater then serves work that relies on what Game_Start listeners have done,
    // whatever their order of registration.
    AppGlobal::IsGameStart = true;
    Send(CtrlMsg::Game_Start);
    Send(CtrlMsg::Game_StartLater);

    HideLoadingUI(false);
    for (const std::string& event : EventAndTwin("init_main_page")) ChannelMgr::Instance().SendStatisticEvent(event);
}

// Listens already on entry, before OnSwitchSceneComplete starts the preload, so the completion
// message finds its listener even if there is little to load.
void NamedScene::OnEnter() {
    Listen(AppMsg::UI_LoadingUIProgressComplete, {this, [this] {
                                                      LogUtil::LogFormat("[{0}]ShowScene", name_);
                                                      HideLoadingUI(false);
                                                  }});
    App::SetLoadingUI(loadingText_, 0);
}

void NamedScene::OnSwitchSceneComplete(const Payload&) {
    // Progress is a whole percentage, rounded down: 3 of 8 gives 300 / 8 = 37. With nothing to
    // load the divisor becomes 1, which gives 0 instead of a division by zero.
    LoadPipelineMgr::Instance().PreLoad(
        PreLoadId(), GetLoader(), preLoadAssetDict,
        [](int done, int total) { App::SetLoadingUIProgress(100 * done / std::max(total, 1)); },
        [] { App::SetLoadingUIProgressComplete(false); });
}

}  // namespace ProjectApp
