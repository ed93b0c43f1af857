/*
 * Carries the application through its life: Init, Enable, any number of restarts, and the close at
 * quit. A restart runs as a routine over several frames and ends by calling Enable again, while
 * quitting closes everything at once. Both go through CloseApp. Focus, pause and key events are
 * stored or logged here and passed on as messages.
 */
#include "framework/core/app/FApplication.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/app/DeviceConst.h"
#include "framework/core/app/PlatformOS.h"
#include "framework/core/modules/ModuleMgr.h"
#include "runtime/input/Input.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/tween/Tween.h"

namespace Corvel {
namespace {

// Kept in static storage so that IsAppQuit can answer without an application object. Nothing here
// clears it again.
struct QuitFlag {
    bool isSet = false;
};

// An inactive root survives whatever its name; an active one survives only when its name is in the
// list.
bool SurvivesRestart(const SceneObject& root) {
    constexpr std::string_view kKept[] = {AppObjConst::LauncherGoName, AppObjConst::EngineEventSystemGoName,
                                          AppObjConst::ApplicationGoName, AppObjConst::EngineSingletonGoName};
    return !root.IsActiveSelf() || std::ranges::find(kKept, root.Name()) != std::end(kKept);
}

}  // namespace

void FApplication::Init() {
    LogUtil::Log("[Application]Init");
    isAppFocus_ = true;
}

void FApplication::Enable() {
    LogUtil::Log("[Application]Enable");
    AppObjConst::ApplicationGo = Object();
    AppObjConst::EngineSingletonGo = SceneObject::Create(AppObjConst::EngineSingletonGoName);
    PlatformOS::Init();
}

void FApplication::Restart() {
    if (restart_.IsRunning()) return;  // A second run would enable the application twice.
    LogUtil::Log("[Application]Restart");
    // Raised before the routine starts, so IsRestart() is already true while modules close and
    // Enable runs.
    ++restartCount_;
    restart_ = StartRoutine(*this, RunRestart());
}

// The order matters. The managers are disposed while "[EngineSingleton]" still exists, since they
// may live beneath it, and the wait after its destruction comes before Enable makes a new root of
// the same name.
Routine FApplication::RunRestart() {
    Tween::KillAll();
    for (SceneObject* root : SceneObject::Roots()) {
        if (!SurvivesRestart(*root)) root->Destroy();
    }
    co_await Wait::EndOfFrame();

    CloseApp();
    AppObjConst::EngineSingletonGo->Destroy();
    co_await Wait::EndOfFrame();

    Enable();
}

void FApplication::Quit() {
    FrameLoop::RequestQuit();
}

void FApplication::CloseApp() {
    CatchAndLog([] { ModuleMgr::Instance().DisposeAllModule(); });  // A faulty module must not cost the last save.
    GlobalMgr::Instance().DisposeAllMgr();
    GlobalMgr::Instance().Dispose();
}

bool FApplication::IsAppQuit() {
    return Static<QuitFlag>().isSet;
}

// The flag is set first, so listeners of App_Quit already see IsAppQuit() as true. Stopping the
// restart keeps it from enabling the application again after the close. A listener that throws
// does not prevent CloseApp.
void FApplication::OnQuit() {
    LogUtil::Log("[Application]OnQuit");
    Static<QuitFlag>().isSet = true;
    restart_.Stop();
    CatchAndLog([] { Send(AppMsg::App_Quit); });
    CloseApp();
}

void FApplication::OnFocus(bool hasFocus) {
    LogUtil::LogFormat("[Application]OnFocus {0}", hasFocus);
    isAppFocus_ = hasFocus;
    if (hasFocus) return Send(MainThreadMsg::App_Focus_True, true);

    // Stored before the message goes out, so its listeners can read the new time.
    lastFocusFlaseTime_ = DateTimeMgr::Instance().GetServerCurrTimestamp();
    Send(AppMsg::App_Focus_False, false);
}

void FApplication::OnPause(bool isPaused) {
    LogUtil::LogFormat("[Application]OnPause {0}", isPaused);
    isAppPause_ = isPaused;
    isPaused ? Send(AppMsg::App_Pause_True, true) : Send(MainThreadMsg::App_Pause_False, false);
}

// Without Android keys neither key is polled, so Escape on a plain desktop sends nothing.
void FApplication::Update() {
    if (!DeviceConst::HasAndroidKeys) return;
    if (Input::WasKeyPressed(Key::Home)) OnClickKeyCodeHome();
    if (Input::WasKeyPressed(Key::Escape)) OnClickKeyCodeEscape();
}

void FApplication::OnClickKeyCodeHome() {
    Send(AppMsg::KeyCode_Home);
    LogUtil::Log("[Application]OnClickAppHome");
}

void FApplication::OnClickKeyCodeEscape() {
    Send(AppMsg::KeyCode_Escape);
    LogUtil::Log("[Application]OnClickAppEscape");
}

}  // namespace Corvel
