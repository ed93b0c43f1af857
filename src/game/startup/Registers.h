// The composition root: which managers, scenes, tables, messages, modules and packages exist, and in what order.
#pragma once

#include "framework/Corvel.h"

namespace ProjectApp {

// The framework's managers, then every registry.
namespace AppBaseRegister {
void Register();
}

// The game's own manager and start-up assets.
namespace AppRegister {
void Register();
}

// Making a module brings it to life, so this order is the order in which modules hear a message.
namespace ModuleMgrRegister {
void AutoRegisterModel();
void AutoRegisterCtrl();
void AutoRegisterUICtrl();
}  // namespace ModuleMgrRegister

}  // namespace ProjectApp
