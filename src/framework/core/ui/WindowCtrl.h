// The usual UI controller: it keeps at most one window, which it opens and closes on a pair of messages.
//
//     struct ShopUICtrl : WindowCtrl<ShopUI> {
//         ShopUICtrl() : WindowCtrl(UICtrlMsg::StoreUI_Open, UICtrlMsg::StoreUI_Close) {}
//     };
#pragma once

#include "framework/core/ui/BaseUI.h"

namespace Corvel {

template <class TheUI>
class WindowCtrl : public BaseUICtrl {
public:
    explicit WindowCtrl(UICtrlMsg openMsg = UICtrlMsg::None, UICtrlMsg closeMsg = UICtrlMsg::None)
        : openMsg_(openMsg), closeMsg_(closeMsg) {}

    bool IsUIOpen() const { return ui && ui->IsOpen(); }

    // While its window is open it only takes the new arguments.
    void OpenUI(const Payload& args = {}) override {
        openArgs = args;
        if (IsUIOpen()) return;
        ui = MakeInitialised<TheUI>(this);
        ui->Open(args);
    }

    // Lets go first: the window's closing hooks may ask for a new one.
    void CloseUI(const Payload& = {}) override {
        if (const std::shared_ptr<TheUI> closing = std::exchange(ui, nullptr)) closing->Close();
    }

protected:
    void Init() override {
        if (openMsg_ != UICtrlMsg::None) Listen(openMsg_, {this, &WindowCtrl::OpenUI});
        if (closeMsg_ != UICtrlMsg::None) Listen(closeMsg_, {this, &WindowCtrl::CloseUI});
        BaseUICtrl::Init();
    }

    std::shared_ptr<TheUI> ui;  // Ask IsUIOpen() before using it.
    Payload openArgs;

private:
    UICtrlMsg openMsg_;
    UICtrlMsg closeMsg_;
};

}  // namespace Corvel
