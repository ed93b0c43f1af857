// The client's mirror of the account facts that the server owns. CtrlMsg::Info_Updated follows every change.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "net/messages/InfoMessages.h"

namespace ProjectApp {

class InfoModel : public BaseModel {
public:
    // Any part may be absent. `basic.credit` stays as it was at login: the save manager keeps the diamonds.
    S2C_info_data infoData;

    Nullable<Basic>& basic() { return infoData.basic; }
    Nullable<Invite>& invite() { return infoData.invite; }
    Nullable<InviteWakeup>& wakeup() { return infoData.invite_wakeup; }
};

}  // namespace ProjectApp
