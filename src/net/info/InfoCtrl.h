// Keeps the player information current, from the login reply and from every later message that carries a part of it.
#pragma once

#include "framework/core/modules/Module.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {

// It listens in the priority tier, so other listeners of S2C_info find the information already merged.
class InfoCtrl : public BaseCtrl, public ModuleInstance<InfoCtrl> {
public:
    void UpdateInfo(const S2C_reg_login& loginMsg);
    void SendFirebaseTokenToServer();

protected:
    void AddServerListener() override;

private:
    void OnS2C_info(const S2C_info& reply);
    void OnS2C_invited(const S2C_invited& reply);
};

}  // namespace ProjectApp
