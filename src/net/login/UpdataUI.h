// The prompt to install a newer version of the app: optional before the game has started, or forced.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "net/AppHelper.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS603_gameWindows.h"

namespace ProjectApp {

// Opens with the page to show.
class UpdataUI : public BoundUI<UI::CS603_gameWindows::com_gameUpdate> {
protected:
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& page) override;
};

class UpdataUICtrl : public Switched<CommonConfig::UpdataUI, WindowCtrl<UpdataUI>> {
public:
    UpdataUICtrl() : Switched(UICtrlMsg::C_OpenUpdataUI, UICtrlMsg::C_CloseUpdateUI) {}

    // Declines the update.
    void CloseUI(const Payload& args = {}) override;
    // Hands the update to the platform, and quits.
    void OnUpdate();

protected:
    void AddListener() override;

private:
    void OnShowNeed(const Payload& data);
    void OnShowMust(const Payload& update);
    void Show(UpdateUIData data, int page);

    UpdateUIData uIData_;
};

}  // namespace ProjectApp
