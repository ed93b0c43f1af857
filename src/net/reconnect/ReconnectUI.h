// The window that shows the state of a troubled connection, with a retry button and, after a while, a help button.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "net/WSNetMgr.h"
#include "ui_bindings/CS603_gameWindows.h"

namespace ProjectApp {

class ReconnectUI : public BoundUI<UI::CS603_gameWindows::com_retry> {
public:
    // The count-down of a pause that the server has ordered.
    void ShowWait(int seconds);
    void CloseWait();

protected:
    void SetUIInfo(UIInfo& info) override;
    void OnOpenBefore(const Payload&) override;
    void OnOpen(const Payload&) override;
    void Update() override;
    void OnClose() override;

private:
    void SetReconnectStatus(WSNetState state);
    void DelayCallback();
    void OnRetry();
    void OnHelp();

    WSNetState wSNetState_ = WSNetState::None;
    float time_ = 0;
};

class ReconnectUICtrl : public Switched<CommonConfig::ReconnectUI, WindowCtrl<ReconnectUI>> {
public:
    ReconnectUICtrl() : Switched(UICtrlMsg::C_OpenReconnectUI, UICtrlMsg::C_CloseReconnectUI) {}

    void OpenUI(const Payload& args = {}) override;
    void CloseUI(const Payload& args = {}) override;

protected:
    void AddListener() override;

private:
    void SetReconnectFuncOpen();
    void ShowWaitTextUI(const Payload& seconds);
    void CloseWaitTextUI();
    void EnableReconnect();
    void DelayOpen();
    void ConnectSuccess();
    void ReconnectStatusChange();

    bool openStatus_ = true;
};

}  // namespace ProjectApp
