// A UI controller that opens a new window for every request, over any that are still open.
#pragma once

#include "framework/core/ui/WindowCtrl.h"

namespace Corvel {

// The close message reaches only the newest window, so each one's own button calls Close, not CtrlCloseUI.
template <class TheUI>
class StackingWindowCtrl : public WindowCtrl<TheUI> {
public:
    using WindowCtrl<TheUI>::WindowCtrl;

    void OpenUI(const Payload& args = {}) override {
        this->ui = nullptr;  // UIMgr keeps it until it closes.
        WindowCtrl<TheUI>::OpenUI(args);
    }
};

}  // namespace Corvel
