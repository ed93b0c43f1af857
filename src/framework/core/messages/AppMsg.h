// The framework's own message ids. A trailing comment gives the parameter's type.
#pragma once

#include <cstdint>

namespace Corvel {

/// Raised on AppDispatcher.
enum class AppMsg : std::uint32_t {
    None = 0,

    // Application
    App_Quit = 1,
    App_Focus_False = 2,  // bool
    App_Pause_True = 3,   // bool

    // Start-up steps
    System_AssetsInitComplete = 100,
    System_PermanentAssetsInitComplete = 101,
    System_LocalConfigInitComplete = 102,
    System_ConfigInitComplete = 103,
    System_ConfigInitError = 104,

    // Window requests
    UI_DisplayLoadingUI = 200,
    UI_HideLoadingUI = 201,
    UI_SetLoadingUIInfo = 202,           // std::string
    UI_SetLoadingUIProgress = 203,       // int percent
    UI_LoadingUIProgressComplete = 204,  // int percent
    UI_DisplayWaitTimeUI = 205,          // WaitTimeActionClass
    UI_DisplayWaitUI = 206,
    UI_HideWaitUI = 207,
    UI_ShowTipsUI = 208,          // std::string
    UI_ShowAffirmUI = 209,        // AffirmRequest
    UI_ShowPlatformTipsUI = 210,  // std::string

    // Connection
    TcpServer_ConnectNoNetwork = 1000,
    TcpServer_ConnectStart = 1001,
    TcpServer_ConnectSucceed = 1002,
    TcpServer_ConnectFailed = 1003,
    TcpServer_Disconnect = 1004,
    TcpServer_Exception = 1005,
    TcpServer_HeatBeatOverTime = 1006,
    WebSocketServer_ConnectNoNetwork = 1100,
    WebSocketServer_ConnectStart = 1101,
    WebSocketServer_ConnectSucceed = 1102,
    WebSocketServer_ConnectFailed = 1103,
    WebSocketServer_Disconnect = 1104,
    WebSocketServer_Exception = 1105,
    WebSocketServer_HeatBeatOverTime = 1106,
    WebSocket_PreferencesParseError = 1107,
    Http_RequestConfiging = 1108,
    Net_StateUpdate = 1109,  // WSNetState

    // Window and pointer events
    UIEvent_UIOpen = 2000,     // Handle<BaseUI>
    UIEvent_UIClose = 2001,    // Handle<BaseUI>
    UIEvent_UIDisplay = 2002,  // Handle<BaseUI>
    UIEvent_UIHide = 2003,     // Handle<BaseUI>
    UIEvent_Click_Before = 2004,
    UIEvent_DblClick_Before = 2005,
    UIEvent_ClickDown_Before = 2006,
    UIEvent_ClickUp_Before = 2007,
    UIEvent_Click = 2008,
    UIEvent_DblClick = 2009,
    UIEvent_ClickDown = 2010,
    UIEvent_ClickUp = 2011,

    // Keys, scenes and the world
    KeyCode_Home = 3000,
    KeyCode_Escape = 3001,
    Scene_Switch = 4000,               // int scene index
    WorldRaycast_EnableChange = 6000,  // bool
};

/// Raised on MainThreadDispatcher, and so heard at its next drain.
enum class MainThreadMsg : std::uint32_t {
    None = 0,

    App_Focus_True = 1,   // bool
    App_Pause_False = 2,  // bool
};

}  // namespace Corvel
