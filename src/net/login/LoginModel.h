// The last login reply, for the rest of the game to read.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {

class LoginModel : public BaseModel {
public:
    // Absent until a login has succeeded. From then on it has `basic`, `personal`, `preferences` and `conf`.
    Nullable<S2C_reg_login_data> loginData;
    int launchAppTime = 0;  // When that reply was handled, by the device's clock.
    bool isNewUser = false;
};

}  // namespace ProjectApp
