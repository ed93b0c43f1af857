/*
 * Wires the sign-in window's buttons: the Facebook and Google ones start the channel's own logins
 * and may each be missing from the layout, while the close button must exist.
 */
#include "net/login/LoginUI.h"

#include "platform/Channel.h"

namespace ProjectApp {

void LoginUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void LoginUI::OnOpenBefore(const Payload&) {
    if (ui->btn_facebookLogin) ui->btn_facebookLogin->onTap.Add([] { Channel::Current().facebookLogin(); });
    if (ui->btn_googleLogin) ui->btn_googleLogin->onTap.Add([] { Channel::Current().googleLogin(); });
    ui->btn_close->onTap.Add({this, &LoginUI::CtrlCloseUI});
}

}  // namespace ProjectApp
