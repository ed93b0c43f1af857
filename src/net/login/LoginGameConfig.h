// Brings the configuration document up to date after a login, and points the table loader at the stored copy.
// A stored document is only ever replaced by one that has been read successfully.
#pragma once

#include "net/messages/LoginMessages.h"
#include "runtime/base/Delegate.h"

namespace ProjectApp {

// Told whether there is a document to go on with, be it the new one or the one stored earlier.
using GameConfigCallback = Delegate<void(bool hasDocument)>;

// On a secure connection the document comes inside the reply.
namespace LoginWssConfig {

// Names the stored document in the request, when it is readable.
void ReadLocalWssGameConfig(C2S_reg_login_data& reqData);
void UpdateWssGameConfig(const S2C_reg_login_data& data, const GameConfigCallback& completeFunc);
bool IsExistWssConfig();
bool IsCanReadWssConfig();

}  // namespace LoginWssConfig

// On any other it is downloaded from the address in the reply.
namespace LoginObsoleteConfig {

void UpdateGameConfig(const S2C_reg_login_data& data, const GameConfigCallback& completeFunc);
// False when none is stored, or it cannot be read.
bool UseStoredConfig();
bool IsExistObsoleteConfig();
bool IsCanReadObsoleteConfig();

}  // namespace LoginObsoleteConfig
}  // namespace ProjectApp
