/*
 * Turns requests for the update prompts and the reconnect window into UI messages, and starts a
 * login where one is needed.
 */
#include "net/AppHelper.h"

#include "framework/core/app/AppConst.h"
#include "net/WSNetMgr.h"
#include "net/login/LoginCtrl.h"

namespace ProjectApp {

void AppHelper::ShowNeedUpdateUI(const Update& update, Action cancelFunc) {
    Send(UICtrlMsg::UpdateUI_ShowNeed, UpdateUIData{update, std::move(cancelFunc)});
}

void AppHelper::ShowMustUpdateUI(const Update& update) {
    Send(UICtrlMsg::UpdateUI_ShowMust, update);
}

void AppHelper::ShowReconnectUI() {
    AppGlobal::IsShowDisconnectionTips = true;
    // After a successful login only the flag above is set; no window opens.
    if (AppGlobal::IsLoginSucceed) return;
    Send(UICtrlMsg::ReconnectUI_Open);
    if (WSNetMgr::Instance().isConnected) return;
    // A login that is already scheduled is not started twice.
    if (!LoginCtrl::Instance().isDelayLogining) LoginCtrl::Instance().ConnectLogin();
    Send(UICtrlMsg::MumWaitUI_Open);
}

}  // namespace ProjectApp
