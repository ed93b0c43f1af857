// Brings the configuration document up to date after a login, and points the table loader at the stored copy.
// A stored document is only ever replaced by one from which every table loads. With none, the shipped tables serve.
#pragma once

#include "net/messages/LoginMessages.h"
#include "runtime/base/Delegate.h"

namespace ProjectApp {

// Told whether there is a document to go on with: the new one, the one stored earlier, or the shipped tables.
using GameConfigCallback = Delegate<void(bool hasDocument)>;

// On a secure connection the document comes inside the reply.
namespace LoginWssConfig {

// Names the stored document in the request, when it is readable.
void ReadLocalWssGameConfig(C2S_reg_login_data& reqData);
void UpdateWssGameConfig(const S2C_reg_login_data& data, const GameConfigCallback& completeFunc);

}  // namespace LoginWssConfig

// On any other it is downloaded from the address in the reply.
namespace LoginObsoleteConfig {

void UpdateGameConfig(const S2C_reg_login_data& data, const GameConfigCallback& completeFunc);
// False when none is stored, or it cannot be read.
bool UseStoredConfig();

}  // namespace LoginObsoleteConfig
}  // namespace ProjectApp
