// A window's settings, and the layers that windows are drawn on.
#pragma once

#include <array>
#include <string>

#include "framework/Corvel.h"
#include "framework/core/messages/UICtrlMsg.h"
#include "runtime/base/Math.h"

namespace Corvel {

// In drawing order.
enum class UILayerType { None = -1, Bottom, Normal, Top, Highest, Animation, Tips, Loading, System };

struct UILayerConst {
    static constexpr std::array AllUILayer = {"Bottom",    "Normal", "Top",     "Highest",
                                              "Animation", "Tips",   "Loading", "System"};
};

enum class UIGComType { GComponent, Window };
enum class UIType { NormalUI, FullScreenUI, ConfirmationUI };

struct UIInfoConst {
    static constexpr Color DefaultUIMaskColor{0, 0, 0, 0.75f};
};

struct UIInfo {
    std::string packageName;
    std::string assetName;  // The component inside the package.
    UILayerType layerType = UILayerType::Normal;
    UIGComType gComType = UIGComType::GComponent;
    UIType uiType = UIType::NormalUI;
    // How the back stack opens and closes it.
    UICtrlMsg openMsg = UICtrlMsg::None;
    UICtrlMsg closeMsg = UICtrlMsg::None;
    bool isCache = false;
    bool isSwitchSceneCloseUI = false;
    bool isTickUpdate = false;
    bool isClosetWorldRaycast = false;  // The world takes no taps while it is open.
    bool isNeedUIAnimation = false;
    bool isNeedUIMask = false;
    bool isNeedUIMaskCloseUIEvent = false;  // A tap on the mask closes it.
    // Part of the screen that popups lie on: it opens beneath the windows already on its layer, so that a popup which
    // a login opened before the screen was up still comes out on top and takes its taps.
    bool isBackdrop = false;
    Color uiMaskCustomColor = UIInfoConst::DefaultUIMaskColor;
};

}  // namespace Corvel
