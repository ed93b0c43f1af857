// Constants about the engine and the platform that the application is built for.
#pragma once

#include "framework/Corvel.h"
#include "runtime/scene/Layers.h"
#include "runtime/scene/SceneObject.h"

namespace Corvel {

// Layer numbers, despite the name; LayerMaskUtil makes masks.
namespace LayerMaskConst {
inline constexpr char Everything_Name[] = "Everything";
inline constexpr char Default_Name[] = "Default";
inline constexpr char UI_Name[] = "UI";
inline constexpr int Everything = Layers::Find(Everything_Name);
inline constexpr int Default = Layers::Find(Default_Name);
inline constexpr int UI = Layers::Find(UI_Name);
}  // namespace LayerMaskConst

// The desktop program stands in for an Android device, so these hold there too.
namespace PlatformUtil {
inline constexpr char PlatformName[] = "android";
inline constexpr bool IsEditor = false;
inline constexpr bool IsMobilePlatform = true;
inline constexpr bool IsStandalone = false;
inline constexpr bool IsAndroid = true;
inline constexpr bool IsiOS = false;
}  // namespace PlatformUtil

// Scenes are only logical and none is ever loaded over another, so every root survives them without being marked.
namespace EngineHostUtil {
inline void SetDontDestroyOnLoad(SceneObject& /*object*/) {}
inline void SetDontDestroyOnLoad(Component& /*component*/) {}
}  // namespace EngineHostUtil

}  // namespace Corvel
