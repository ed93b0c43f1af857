// What the login keeps on the device: the user id, the operation configuration, the last reply and two copies of the
// save. A file that cannot be read counts as absent.
#pragma once

#include <optional>
#include <string>

#include "net/messages/LoginMessages.h"

namespace ProjectApp {

// A login reply without its save and configuration, which have files of their own, but with its raw text.
struct Cache_S2C_reg_login : S2C_reg_login {
    JSON_FIELDS_AFTER(BaseJsonProto, err, json, data)
};

namespace LoginLocalData {

// Empties the data folders when a newer version of the app has been installed.
void CheckApkInstall();
void CheckAppDir();
void ClearAppDir();

// The stored id, or else the one in the cached login reply.
NullableText GetLocalUid();
// A stored id is never replaced.
void SetLocalUid(const std::string& uid);

// Sets `conf_hash` when the stored configuration is readable, and keeps that for a reply that carries none.
void ReadLocalOperationConfig(C2S_reg_login_data& reqData);
// Stores the reply's configuration, or gives the reply the stored one.
void SetOperationConfig(S2C_reg_login_data& data);
bool IsExistOperationConfig();
bool IsCanReadOperationConfig();

Cache_S2C_reg_login GetLocalCacheS2CLoginMsg(const S2C_reg_login& resp);
void SaveLocalCacheS2CLoginMsg(const S2C_reg_login& resp);
std::optional<S2C_reg_login> ReadLocalCacheS2CLoginMsg();

// The save as the server last had it.
void SaveCacheServerPreferences(const Preferences& preferences);
Nullable<Preferences> ReadCacheServerPreferences();

// The save as the device last had it.
void SaveCacheLocalPreferences(const Preferences& preferences);
Nullable<Preferences> ReadCacheLocalPreferences();

bool IsExistLocalCacheS2CLoginMsg();
bool IsExistCacheServerPreferences();
bool IsExistCacheLocalPreferences();

}  // namespace LoginLocalData
}  // namespace ProjectApp
