#include "game/engagement/invite/InviteCode.h"

#include "game/data/MoneyRequests.h"
#include "game/economy/CommonGlobal.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {

void ShareInviteCode() {
    const S2C_reg_login_data& login = CommonGlobal::Instance().LoginData();
    ChannelMgr::Instance().Share(login.invite_code, !login.b);
    ChannelMgr::Instance().SendStatisticEvent("invite_ui_distribution_btn_get_click");
}

// The server pays for an accepted code, so the request is kept until its answer and sent again after a login.
void InviteCodeEntry::Submit(const std::string& code) {
    if (WeakNetworkCtrl::Instance().IsOffline() || !MoneyRequests::Instance().HasRoom()) return;
    C2S_invited request;
    request.data.code = code;
    MoneyRequests::Instance().Send(request);
    Send(UICtrlMsg::GameLoadingUI_Open, WaitTimeActionClass{.waitTime = -1});
    Listen(AppMsg::WebSocketServer_Disconnect, {this, &InviteCodeEntry::EndWait});
}

void InviteCodeEntry::EndWait() {
    StopListening();
    Send(UICtrlMsg::GameLoadingUI_Close);
}

}  // namespace ProjectApp
