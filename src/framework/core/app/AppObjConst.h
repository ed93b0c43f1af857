// The fixed root objects of the scene: their names, and the objects while they exist.
#pragma once

#include "framework/Corvel.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {

// The names are also keys. A restart decides by name which roots to keep, and the singletons find
// their parent by name, so an object made under a different spelling would be destroyed or
// duplicated.
struct AppObjConst {
    static constexpr const char* LauncherGoName = "[Launcher]";
    static constexpr const char* EngineEventSystemGoName = "[EngineEventSystem]";
    static constexpr const char* ApplicationGoName = "[Application]";
    static constexpr const char* PlatformOSGoName = "[PlatformOS]";
    static constexpr const char* ChannelGoName = "[Channel]";
    static constexpr const char* EngineSingletonGoName = "[EngineSingleton]";
    static constexpr const char* ManagerGoName = "[Manager]";
    static constexpr const char* DispatcherGoName = "[Dispatcher]";
    static constexpr const char* LoaderGoName = "[Loader]";
    static constexpr const char* WorldSpaceGoName = "[WorldSpace]";
    static constexpr const char* CameraGoName = "[Camera]";
    static constexpr const char* UIGoName = "[UI]";
    static constexpr const char* GamePlayGoName = "[GamePlay]";

    // The application component's own object, assigned in FApplication::Enable.
    static inline Handle<SceneObject> ApplicationGo;
    static inline Handle<SceneObject> PlatformOSGo;
    static inline Handle<SceneObject> ChannelGo;
    // Made by each Enable and destroyed by each restart. A scene singleton made while this is
    // empty is not moved under it.
    static inline Handle<SceneObject> EngineSingletonGo;
    // This handle and the next two are filled when the first singleton of that kind asks for its
    // parent.
    static inline Handle<SceneObject> ManagerGo;
    static inline Handle<SceneObject> DispatcherGo;
    static inline Handle<SceneObject> LoaderGo;
    static inline Handle<SceneObject> WorldSpaceGo;
    static inline Handle<SceneObject> CameraGo;
    static inline Handle<SceneObject> UIGo;
    static inline Handle<SceneObject> GamePlayGo;
};

}  // namespace Corvel
