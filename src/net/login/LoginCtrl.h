// Takes the client from a closed connection to a logged-in one, or starts it offline from the cached reply.
#pragma once

#include "framework/core/modules/Module.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {

namespace LoginRequestMsgData {
// Fills all of a request but `conf_hash` and `relogin`.
void Init(C2S_reg_login_data& reqData, const std::vector<std::string>& C2S_infoExtraFields = {});
}  // namespace LoginRequestMsgData

class LoginCtrl : public BaseCtrl, public ModuleInstance<LoginCtrl> {
public:
    // Once, before the first connect.
    void InitLogin();
    // True when a new connection was started. It sends the login request when it opens.
    bool ConnectLogin();
    void SendOfflineLoginReq();

    int loginTimes = 0;  // The offline start counts.
    bool isReLogin = false;
    bool isDelayLogining = false;  // The server has ordered a pause before the next login.
    bool HasUpdateApkUIDisplay = false;

protected:
    void AddServerListener() override;

private:
    static C2S_reg_login BeginLogin(bool isWeakNetworkMode);
    void SendNetLoginReq();
    void OnServerLoginResp(const S2C_reg_login& resp);
    void OnLoginResp(const S2C_reg_login& resp);
    void DelayLogin(double seconds);
    void OnLoginDelayEnd();
    // True when a prompt was shown.
    bool CheckApkUpdate(const S2C_reg_login& resp);
    void LoginProcess(const S2C_reg_login& resp);
    void UpdateModelData(const S2C_reg_login& resp);
    void UpdateGameConfig(const S2C_reg_login_data& data);
    void LoginLogicComplete();

    bool hasAnnouncedLogin_ = false;
};

}  // namespace ProjectApp
