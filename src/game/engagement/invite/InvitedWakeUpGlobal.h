// What the server has told of the player's invitations: the code, the link, the rewards and the friends' figures.
#pragma once

#include "framework/core/managers/Singleton.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {

class InfoModel;
class LoginModel;

// Everything is read afresh at each call. A record that the server has not sent reads as an empty one.
class InvitedWakeUpGlobal : public Singleton<InvitedWakeUpGlobal> {
public:
    void Init();

    std::string InvitedCode() const { return LoginData().invite_code; }
    std::string InvitedLink() const;
    const Personal& PersonalData() const { return InfoData().personal.OrEmpty(); }
    // The player has entered somebody's code.
    bool Invited() const { return PersonalData().invited == 1; }
    const InviteWakeup& InviteWakeUpData() const { return InfoData().invite_wakeup.OrEmpty(); }
    const Conf& ConfData() const { return LoginData().conf.OrEmpty(); }

    // The friends who joined with the player's code, and those of them who can be woken.
    int Summary() const { return Figures().count; }
    int ActivedNumber() const { return Figures().count - Figures().active; }
    // Commission in diamonds: received, and waiting.
    int SummaryTotal() const { return Figures().total; }
    int SummaryPending() const { return Figures().pending; }

    // Diamonds for entering a code.
    double BeInviteReward() const { return ConfData().invite.OrEmpty().invited_credit; }
    // For one friend, and for all so far: cash while the gift switch is on, otherwise diamonds.
    double InvitedObtain() const;
    std::string InvitedObtainString() const { return RewardText(InvitedObtain()); }
    double InviteTotalObtain() const;
    std::string InviteTotalObtainString() const { return RewardText(InviteTotalObtain()); }

private:
    void New() override { Init(); }
    const S2C_info_data& InfoData() const;
    const S2C_reg_login_data& LoginData() const;
    const InviteWakeup_summary& Figures() const { return InviteWakeUpData().summary.OrEmpty(); }
    bool PaysCash() const { return InfoData().basic.OrEmpty().gifts_switch; }
    std::string RewardText(double amount) const;

    Handle<InfoModel> infoModel_;
    Handle<LoginModel> loginModel_;
};

}  // namespace ProjectApp
