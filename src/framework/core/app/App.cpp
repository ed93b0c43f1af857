/*
 * Gives the rest of the program one place to reach the running application and to ask for loading,
 * waiting and message windows. It draws nothing: each request is sent as an application message
 * for the user interface to act on. The state of a run, with the application, the loading stage
 * and the delay built up so far, sits in one object. Delayed loading steps share that delay, which
 * keeps them in the order they were asked for.
 */
#include "framework/core/app/App.h"

#include "framework/core/app/FApplication.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/core/timers/TimerUtil.h"

namespace Corvel {
namespace {

constexpr float kHideLoadingDelay = 0.5f;
constexpr int kComplete = 100;

struct AppState {
    Handle<FApplication> application;
    ProgressState progressState = ProgressState::Unstart;
    float loadingProgressDelayTime = 0;

    // What one run has learnt must not reach the next run in the same process.
    ~AppState() {
        // These values live outside this object and would outlast it, so its end is the moment to
        // put them back.
        App::UserInfo.reset();
        AppGlobal::IsLoginSucceed = AppGlobal::IsGameStart = false;
        AppGlobal::IsShowDisconnectionTips = true;
        AppConst::ConfigHash = AppConst::ConfigServerVersion = "";
        AppProjectInfo_Frame::CustomChannel.reset();
    }
};

AppState& State() {
    return Static<AppState>();
}

const char* NameOf(ProgressState state) {
    switch (state) {
        case ProgressState::Unstart: return "Unstart";
        case ProgressState::VersionUpdate: return "VersionUpdate";
        case ProgressState::AssetsInit: return "AssetsInit";
        case ProgressState::PermanentAssetsInit: return "PermanentAssetsInit";
        case ProgressState::ConnectLogin: return "ConnectLogin";
        case ProgressState::PreferencesInit: return "PreferencesInit";
        case ProgressState::ConfigInit: return "ConfigInit";
        case ProgressState::PreloadStart: return "PreloadStart";
        case ProgressState::ShowScene: return "ShowScene";
    }
    // Reached only for a value that is none of the named stages.
    return "";
}

void QueueProgressStep(Action step) {
    // Each step waits one timestep longer than the one before: three queued together run after
    // one, two and three timesteps. Without the growing sum they would fall due at the same
    // moment, and the bar would jump.
    State().loadingProgressDelayTime += AppConst::FrameRate30Timestep;
    TimerUtil::GlobalSimpleTimer().AddTimer(State().loadingProgressDelayTime, std::move(step));
}

// These two are functions, not lambdas, so that asking again moves the pending call instead of adding another.
void RaiseHideLoading() {
    Send(AppMsg::UI_HideLoadingUI);
}

void FinishProgressSteps() {
    // Reset before the message goes out, so that steps queued by its listeners start again from a
    // single timestep.
    State().loadingProgressDelayTime = 0;
    Send(AppMsg::UI_LoadingUIProgressComplete, kComplete);
}

}  // namespace

void App::InitApplication(FApplication& application) {
    // Stored before Init and Enable, so that code they call can already reach the application
    // through Current.
    State().application = application;
    application.Init();
    application.Enable();
}

FApplication* App::Current() {
    return State().application.Get();
}

bool App::IsAppFocus() {
    // With no application the answer is focused, and IsAppPause below answers not paused.
    return !Current() || Current()->IsAppFocus();
}

bool App::IsAppPause() {
    return Current() && Current()->IsAppPause();
}

void App::Restart() {
    // Unlike the two questions above, Restart and Quit do not test the handle, so InitApplication
    // must have run first.
    State().application->Restart();
}

void App::Quit() {
    State().application->Quit();
}

ProgressState App::GetCurrProgressState() {
    return State().progressState;
}

void App::DisplayLoadingUI() {
    Send(AppMsg::UI_DisplayLoadingUI);
}

void App::HideLoadingUI(bool isDelay) {
    if (!isDelay) return RaiseHideLoading();
    TimerUtil::GlobalSimpleTimer().AddTimer(kHideLoadingDelay, &RaiseHideLoading);
}

void App::SetLoadingUI(ProgressState state, bool isDelay) {
    // The stage changes at once, even when the progress shown for it is delayed.
    State().progressState = state;
    // The enumerator's number doubles as the progress value and its name as the text.
    SetLoadingUI(NameOf(state), static_cast<int>(state), isDelay);
}

void App::SetLoadingUI(const std::string& info, int progress, bool isDelay) {
    // Only the progress can be delayed; the text is sent immediately.
    SetLoadingUIInfo(info);
    SetLoadingUIProgress(progress, isDelay);
}

void App::SetLoadingUIInfo(const std::string& info) {
    Send(AppMsg::UI_SetLoadingUIInfo, info);
}

void App::SetLoadingUIProgress(int progress, bool isDelay) {
    // The number is captured by value because the call may run after this function has returned.
    // Being a lambda, each queued value gets a call of its own and does not replace an earlier
    // one.
    const auto raise = [progress] { Send(AppMsg::UI_SetLoadingUIProgress, progress); };
    if (!isDelay) return raise();
    QueueProgressStep(raise);
}

void App::SetLoadingUIProgressComplete(bool isDelay) {
    if (!isDelay) return Send(AppMsg::UI_LoadingUIProgressComplete, kComplete);
    // Joins the same queue, so completion arrives one timestep after the last progress value
    // waiting there.
    QueueProgressStep(&FinishProgressSteps);
}

void App::DisplayWaitTimeUI(float funcTime, Action func) {
    Send(AppMsg::UI_DisplayWaitTimeUI, WaitTimeActionClass{funcTime, std::move(func)});
}

void App::DisplayWaitUI() {
    Send(AppMsg::UI_DisplayWaitUI);
}

void App::HideWaitUI() {
    Send(AppMsg::UI_HideWaitUI);
}

void App::ShowTipsUI(const std::string& text) {
    Send(AppMsg::UI_ShowTipsUI, text);
}

void App::ShowAffirmUI(std::string contentInfo, std::string affirmInfo, std::string cancelInfo, Action affirmFunc,
                       Action cancelFunc) {
    // The texts and both callbacks travel as one payload, and whoever receives the message decides
    // which callback to run.
    Send(AppMsg::UI_ShowAffirmUI, AffirmRequest{std::move(contentInfo), std::move(affirmInfo), std::move(cancelInfo),
                                                std::move(affirmFunc), std::move(cancelFunc)});
}

void App::ShowPlatformTipsUI(const std::string& text) {
    Send(AppMsg::UI_ShowPlatformTipsUI, text);
}

}  // namespace Corvel
