/*
 * Fills the framework's registries before the managers are started. The base step adds the
 * managers first, because the lines after it already hand scenes, modules and packages to some of
 * them. The second step adds the game's own manager and names the assets to keep, which MainScene
 * has initialised later, during loading.
 */
#include "game/startup/Registers.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/managers/TickUpdateMgr.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/scenes/SceneMgr.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/core/ui/UIMgr.h"
#include "framework/debug/AssistDebugMgr.h"
#include "framework/engine/AssetBundleMgr.h"
#include "framework/engine/AudioMgr.h"
#include "framework/engine/CameraMgr.h"
#include "framework/engine/LoadPipelineMgr.h"
#include "framework/engine/ResMgr.h"
#include "framework/engine/ScreenMedia.h"
#include "framework/engine/VersionMgr.h"
#include "framework/engine/VersionUpdateMgr.h"
#include "framework/utils/ConfigMgr.h"
#include "framework/utils/LogMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/Tables.h"
#include "game/startup/Scenes.h"
#include "game/world/GpMgr.h"
#include "net/HttpMgr.h"
#include "net/WSNetMgr.h"
#include "net/messages/Registry.h"
#include "platform/ChannelMgr.h"
#include "ui_bindings/Binders.h"

namespace ProjectApp {

void AppBaseRegister::Register() {
    // clang-format off
    GlobalMgr::Instance().AddMgrs<
        AssistDebugMgr, AssetBundleMgr, CameraMgr, ConfigMgr, DateTimeMgr, DispatcherMgr, GameMgr, GraphicsMgr,
        LoadPipelineMgr, LogMgr, ModuleMgr, ResMgr, SceneMgr, VersionMgr, WSNetMgr, AudioMgr, RoutineMgr, HttpMgr,
        SceneSwitchMgr, ScreenshotMgr, TickUpdateMgr, TimerMgr, UIMgr, VersionUpdateMgr, WorldSpaceMgr, ChannelMgr,
        PreferencesMgr>();
    // clang-format on

    SceneMgr::Instance().AddScene(std::make_shared<GamePlayScene>());
    SceneMgr::Instance().AddScene(std::make_shared<LobbyScene>());
    SceneMgr::Instance().AddScene(std::make_shared<MainScene>());
    RegisterTables();
    // Message types come before the modules, so that they are known by the time a module is made.
    WSNetMgrRegister::AutoRegisterProtoType();
    ModuleMgrRegister::AutoRegisterModel();
    ModuleMgrRegister::AutoRegisterCtrl();
    ModuleMgrRegister::AutoRegisterUICtrl();
    UI::BindAllPackages();
    for (const char* package : {"A000_common", "A001_commonModule", "A002_bigBackground"}) {
        UIMgr::Instance().RegisterCommonPackage(package);
    }
}

void AppRegister::Register() {
    // This manager already has an instance, so it is added as an object and not by type like the
    // others.
    GlobalMgr::Instance().AddMgr(GamePlay::GpMgr::Instance());

    AssetList shaders;
    for (const char* name : {"BitmapFont", "Image", "Text", "BlurFilter", "ArmatureGrab", "ArmatureGrabUI"}) {
        // The keys are resource paths without an extension, such as Shader/Image for the second
        // name.
        shaders[std::string("Shader/") + name] = UAssetType::Shader;
    }
    // The list must be in place before MainScene reaches its permanent assets stage, which calls
    // InitPermanentAssets.
    ResMgr::Instance().SetPermanentAssets(std::move(shaders));
    for (const char* bundle : {"atlas/common.bytes", "shared/staticshared.bytes", "shared/skeleton.bytes"}) {
        AssetBundleMgr::Instance().AddStaticAssetBundle(bundle);
    }
    UIMgr::Instance().RegisterFont("GADUGIB");
    // Heartbeats travel both ways, so both directions are left out of the log; naming one would
    // still log the other.
    WSNetMgr::Instance().RegisterC2SProtoLogIgnore(WSNetMsg::C2S_heartbeat);
    WSNetMgr::Instance().RegisterS2CProtoLogIgnore(WSNetMsg::S2C_heartbeat);
}

}  // namespace ProjectApp
