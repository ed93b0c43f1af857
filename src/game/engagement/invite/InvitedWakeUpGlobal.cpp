/*
 * Turns the login and info records into the invite link and the reward figures. PaysCash is asked
 * at each call and picks the unit for the amount, the total and the text alike.
 */
#include "game/engagement/invite/InvitedWakeUpGlobal.h"

#include "game/data/StaticSettings.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginModel.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void InvitedWakeUpGlobal::Init() {
    infoModel_ = GetModel<InfoModel>();
    loginModel_ = GetModel<LoginModel>();
}

const S2C_info_data& InvitedWakeUpGlobal::InfoData() const {
    return infoModel_->infoData;
}

const S2C_reg_login_data& InvitedWakeUpGlobal::LoginData() const {
    return loginModel_->loginData.OrEmpty();
}

std::string InvitedWakeUpGlobal::InvitedLink() const {
    // Without conf the link is empty, rather than the bare code that an empty prefix would leave.
    return LoginData().conf ? ConfData().share_links.OrEmpty().more + InvitedCode() : "";
}

double InvitedWakeUpGlobal::InvitedObtain() const {
    if (!PaysCash()) return AppCommonVOStatic::InviteReward;
    return ConfData().redeem_cash.OrEmpty().USD_rate * ConfData().invite.OrEmpty().USD;
}

double InvitedWakeUpGlobal::InviteTotalObtain() const {
    // Cash and diamonds count friends from different records: invite.count for cash, the wake-up
    // summary for diamonds.
    return InvitedObtain() * (PaysCash() ? InfoData().invite.OrEmpty().count : Summary());
}

std::string InvitedWakeUpGlobal::RewardText(double amount) const {
    return PaysCash() ? ConfData().redeem_cash.OrEmpty().currency + ToText(amount, "f2") : ToText(amount);
}

}  // namespace ProjectApp
