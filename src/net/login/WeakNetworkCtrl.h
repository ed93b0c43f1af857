// Lets the game start and be played without its server, and reconciles the save when the server is back.
#pragma once

#include "framework/core/modules/Module.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {

// The device keeps two copies of the save: as the server last had it, and as the game last had it. At each login the
// one with the higher `data_ver` is used, and a tie goes to the device.
class WeakNetworkCtrl : public BaseCtrl, public ModuleInstance<WeakNetworkCtrl> {
public:
    // True while no login has succeeded. Asking may bring up the network error window or start a login.
    bool IsOffline();
    // Around a window that needs the server. It is a flag, not a count.
    void EnableHoldNetOnline();
    void EndHoldNetOnline() { isNeedNetLogin_ = false; }
    bool IsCanShowReconnectUI() const;

    // Whether the caches allow an offline start. IsCanShowReconnectUI goes by the last answer.
    bool IsCanOfflineMode();
    void SendOfflineLoginReq();
    void NetConnectLogin();

    // The save manager's upload: writes the device copy, and sends the keys that the server has otherwise.
    void UpdateCachePreferences();

    // For the login flow.
    bool IsInWeakNetworkMode() const { return isInWeakNetworkMode_; }
    void SetIsInWeakNetworkMode(bool isOfflineStart);
    void SaveLocalCache(const S2C_reg_login& resp);
    // May replace the reply's save by the device's.
    void SaveLocalPreferences(S2C_reg_login_data& data);
    std::optional<S2C_reg_login> ReadLocalCacheS2CRegLoginMsg();

protected:
    void AddListener() override;

private:
    void OnWeakNetworkUI_Click(const Payload& wantsToReconnect);
    // True when the server has, or has been sent, all of this save.
    bool ComparisonUpdateServerPreferences(const Preferences& preferences);

    bool isCanOfflineMode_ = false;
    bool isInWeakNetworkMode_ = false;
    bool isNeedNetLogin_ = false;
    JsonValue jCacheServerPreferences_;  // The server's save at the last login.
    JsonValue lastUploaded_;             // The save as it stood at the last upload since then.
};

}  // namespace ProjectApp
