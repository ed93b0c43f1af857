// Asks for the update prompt or the reconnect window.
#pragma once

#include "net/messages/LoginMessages.h"
#include "runtime/base/Delegate.h"

namespace ProjectApp {

// The parameter of UpdateUI_ShowNeed.
struct UpdateUIData {
    Update update;
    Action cancelFunc;  // Runs when the player declines.
};

namespace AppHelper {

void ShowNeedUpdateUI(const Update& update, Action cancelFunc);
void ShowMustUpdateUI(const Update& update);
void ShowReconnectUI();

}  // namespace AppHelper
}  // namespace ProjectApp
