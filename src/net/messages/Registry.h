// Makes the protocol's messages known to the socket manager.
#pragma once

namespace ProjectApp::WSNetMgrRegister {

// Binds every name of WSNetMsg to the class of that name.
void AutoRegisterProtoType();

}  // namespace ProjectApp::WSNetMgrRegister
