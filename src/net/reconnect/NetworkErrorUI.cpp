/*
 * Asks the player whether to reconnect and closes itself once a lost login is back. An answer goes
 * through NetworkErrorCtrl, which stores and announces it, and then the window closes. Meanwhile
 * the connection state is refreshed about once a second.
 */
#include "net/reconnect/NetworkErrorUI.h"

#include "framework/core/app/AppConst.h"
#include "net/WSNetMgr.h"
#include "net/reconnect/NetworkError.h"
#include "runtime/scene/Clock.h"

namespace ProjectApp {

void NetworkErrorUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
    info.isTickUpdate = true;
}

void NetworkErrorUI::OnOpen(const Payload&) {
    ui->btn_connect->onTap.Set({this, &NetworkErrorUI::OnConnect});
    ui->btn_nonReconnection->onTap.Set({this, &NetworkErrorUI::OnStayOffline});
    ui->btn_close->onTap.Set({this, &NetworkErrorUI::OnDismiss});
    wasOffline_ = false;
    SetState();
}

void NetworkErrorUI::Update() {
    curTime_ += Clock::DeltaTime();
    if (curTime_ < checkTime) return;
    curTime_ = 0;
    SetState();
}

// Once the game is back on line, nothing is left to ask.
void NetworkErrorUI::SetState() {
    // Opened while the login still holds, the window stays up; it must first see the login lost
    // and then restored.
    if (!AppGlobal::IsLoginSucceed) wasOffline_ = true;
    if (wasOffline_ && AppGlobal::IsLoginSucceed) return CtrlCloseUI();
    ui->text_state->SetText(NameOf(WSNetMgr::Instance().State()));
}

void NetworkErrorUI::OnConnect() {
    NetworkErrorCtrl::Instance().SetStrongNet();
    RememberAndClose();
}

void NetworkErrorUI::OnStayOffline() {
    NetworkErrorCtrl::Instance().SetWeakNet();
    RememberAndClose();
}

// Counts as staying offline, but the tick box is not read, so the earlier setting remains.
void NetworkErrorUI::OnDismiss() {
    NetworkErrorCtrl::Instance().SetWeakNet();
    CtrlCloseUI();
}

void NetworkErrorUI::RememberAndClose() {
    GetModel<NetworkErrorModel>()->isNoLongerPrompt = ui->btn_gou->IsSelected();
    CtrlCloseUI();
}

}  // namespace ProjectApp
