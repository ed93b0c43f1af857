/*
 * Brings the application up in a fixed order and applies its two display modes. Enabling sets up
 * the channel and the constants, registers and starts the managers, restores the saved modes and
 * only then enters the game. The public setter of a mode stores the choice before applying it, and
 * the next start restores it through the same private setter. A change of resolution runs as a
 * routine over several frames.
 */
#include "game/startup/ProjectApplication.h"

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/scenes/SceneMgr.h"
#include "framework/engine/ABPakUtil.h"
#include "framework/engine/ScreenConst.h"
#include "framework/utils/PrefsUtil.h"
#include "game/startup/Registers.h"
#include "platform/Channel.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/FrameLoop.h"

namespace ProjectApp {
namespace {

constexpr char kInstallKey[] = "isNewInstall";

void InitAppSetting() {
    ScreenSettings& screen = Screen::Settings();
    screen.neverSleep = true;
    screen.vSyncCount = 0;
    screen.lodBias = 1;
    screen.antiAliasing = AppConst::AntiAliasing;
    FrameLoop::SetTargetFrameRate(AppConst::FrameRate);
    AppConst::UpdateFrameRate();
}

// No camera draws during the frame in which the resolution changes.
Routine ChangeResolution(Vec2 size, bool fullScreen) {
    co_await Wait::EndOfFrame();
    // Handles, because a camera may be destroyed during the wait below. Only enabled cameras are
    // remembered, so one that was already off stays off.
    std::vector<Handle<Camera>> cameras;
    for (Camera* camera : Camera::AllEnabled()) {
        cameras.push_back(camera);
        camera->SetEnabled(false);
    }
    Screen::SetResolution(SaturateCast<int>(size.x), SaturateCast<int>(size.y), fullScreen);
    Screen::Settings().fullScreen = true;

    co_await Wait::EndOfFrame();
    for (const Handle<Camera>& camera : cameras) {
        if (camera) camera->SetEnabled(true);
    }
}

}  // namespace

ProjectApplication* ProjectApplication::Instance() {
    auto& instance = Static<Handle<ProjectApplication>>();
    // The handle turns empty when the object goes, so the next call makes a new one unless the
    // application has quit.
    if (!instance && !IsAppQuit()) {
        AppObjConst::ApplicationGo = SceneObject::Create(AppObjConst::ApplicationGoName);
        instance = AppObjConst::ApplicationGo->AddComponent<ProjectApplication>();
    }
    return instance.Get();
}

void ProjectApplication::Init() {
    FApplication::Init();
    // Only the key's presence counts, not its value. The first run finds none and sets the flag;
    // the key written next clears it for later runs, as long as the preferences are kept.
    isNewInstall = !PrefsUtil::HasKey(kInstallKey);
    if (isNewInstall) PrefsUtil::WriteInt(kInstallKey, 1);
}

void ProjectApplication::Enable() {
    FApplication::Enable();
    Channel::Init(App::GetCustomChannel());
    AppConst::Init();
    ABPakConst::Init();
    InitAppSetting();

    AppBaseRegister::Register();
    AppRegister::Register();
    // Starting comes after both registrations, so that the framework's managers and the game's own
    // are all there.
    GlobalMgr::Instance().StartUp();
    AppConst::AfterInit();
    NetConst::AfterInit();

    SetHighDefinitionMode(PrefsUtil::ReadBool(PrefsKeyConst::Application_isHDMode, true));
    // Replaces the frame rate that InitAppSetting set above.
    SetHighFrameRateMode(PrefsUtil::ReadBool(PrefsKeyConst::Application_isHFRMode, true));

    LogUtil::Log("[Application]StartUpGameMain");
    IsRestart() ? GameMgr::Instance().EnterMain() : GameMgr::Instance().InitialMain();
}

void ProjectApplication::SetIsHDMode(bool isOn) {
    PrefsUtil::WriteBool(PrefsKeyConst::Application_isHDMode, isOn);
    SetHighDefinitionMode(isOn);
}

void ProjectApplication::SetIsHFRMode(bool isOn) {
    PrefsUtil::WriteBool(PrefsKeyConst::Application_isHFRMode, isOn);
    SetHighFrameRateMode(isOn);
}

void ProjectApplication::SetHighDefinitionMode(bool isOn) {
    isHDMode = isOn;
    ScreenConst& screen = ScreenConst::Instance();
    const Vec2 raw = screen.RawResolution;
    if (!isOn) {
        screen.CurrResolution = raw;
    } else if (raw.x > ScreenConst::MaxWidth && raw.y > ScreenConst::MaxHeight) {
        screen.CurrResolution = raw * ScreenConst::MaxLowerFactor;
    }
    SetScreenResolution(screen.CurrResolution.x, screen.CurrResolution.y, true);
}

void ProjectApplication::SetHighFrameRateMode(bool isOn) {
    isHFRMode = isOn;
    FrameLoop::SetTargetFrameRate(isOn ? AppConst::HighFrameRate : AppConst::FrameRate);
    AppConst::UpdateFrameRate();
}

void ProjectApplication::SetScreenResolution(float width, float height, bool fullScreen) {
    // The routine first waits for the end of the frame, so a caller that reads the screen size
    // right after this still finds the old one.
    StartRoutine(*this, ChangeResolution({width, height}, fullScreen));
}

}  // namespace ProjectApp
