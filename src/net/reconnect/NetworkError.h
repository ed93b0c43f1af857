// The player's answer to "reconnect now?", which is asked when something needs the server before any login.
#pragma once

#include "framework/core/modules/ModuleMgr.h"

namespace ProjectApp {

// Lasts for the run.
class NetworkErrorModel : public BaseModel {
public:
    bool isNoLongerPrompt = false;
    bool isStrongConnect = true;  // The last choice was to reconnect.
};

class NetworkErrorCtrl : public BaseCtrl, public ModuleInstance<NetworkErrorCtrl> {
public:
    void SetStrongNet() { Choose(true); }
    void SetWeakNet() { Choose(false); }

private:
    static void Choose(bool wantsToReconnect) {
        GetModel<NetworkErrorModel>()->isStrongConnect = wantsToReconnect;
        Send(CtrlMsg::WeakNetworkUI_Click, wantsToReconnect);
    }
};

}  // namespace ProjectApp
