#include "net/reconnect/WaterMaskUI.h"

#include "net/WSNetMgr.h"
#include "net/login/LoginModel.h"
#include "platform/Channel.h"

namespace ProjectApp {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kGreen{0, 1, 0, 1};

Color ColorOf(WSNetState state) {
    using enum WSNetState;
    if (state == LoginSuccess) return kGreen;
    return state == Connecting || state == Connected || state == Logining ? kYellow : kRed;
}

}  // namespace

void WaterMaskUI::AddListener() {
    Listen(AppMsg::Net_StateUpdate, {this, &WaterMaskUI::SetNetState});
}

void WaterMaskUI::OnOpen(const Payload&) {
    SetCode();
    SetNetState();
}

void WaterMaskUI::SetCode() {
    if (!ui->text_code) return;
    const std::string& code = GetModel<LoginModel>()->loginData.OrEmpty().invite_code;
    switch (Channel::CurrType()) {
        case ChannelType::LocalDebug: return ui->text_code->SetText("TestServer_" + code);
        case ChannelType::NetCheck:
        case ChannelType::NetRelease: return ui->text_code->SetText(code);
    }
}

void WaterMaskUI::SetNetState() {
    if (ui->img_wifi) ui->img_wifi->SetTint(ColorOf(WSNetMgr::Instance().State()));
}

}  // namespace ProjectApp
