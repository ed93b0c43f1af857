// The three windows that serve the whole game: the loading bar, the toast and the wait spinner.
#pragma once

#include "framework/core/timers/Timer.h"
#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/C505_tips.h"
#include "ui_bindings/CS603_gameWindows.h"
#include "ui_bindings/CS608_loading.h"

namespace ProjectApp {

class LoadingUI : public BoundUI<UI::CS608_loading::com_loading> {
public:
    void SetLoadingValue(int percent, float seconds, Action callback = {});

private:
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Loading; }
    void OnOpen(const Payload&) override;

    Tween barTween_;
};

// Also opens the reconnect window when the start-up cannot go on.
class LoadingUICtrl : public Switched<CommonConfig::LoadingUI, WindowCtrl<LoadingUI>> {
public:
    LoadingUICtrl() : Switched(UICtrlMsg::Ctrl_LoadingOpen, UICtrlMsg::Ctrl_LoadingClose) {}

private:
    void AddListener() override;
    void OnProgress(const Payload& percent);
    void OpenReconnectUI();
};

class TipsUI : public BoundUI<UI::C505_tips::com_tips> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Highest; }
    void OnOpen(const Payload& text) override;
};

// A toast asked for while another is showing is dropped.
class TipsUICtrl : public Switched<CommonConfig::TipsUI, WindowCtrl<TipsUI>> {
public:
    TipsUICtrl() : Switched(UICtrlMsg::C_OpenTipsUI, UICtrlMsg::C_CloseTipsUI) {}

private:
    void AddListener() override;
};

// Blocks input at once, and shows its spinner only when the wait is long enough to notice.
class GameLoadingUI : public BoundUI<UI::CS603_gameWindows::com_gameLoading> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload& request) override;
    void OnClose() override;
    void ShowSpinner();
    void OnTimeOut();

    WaitTimeActionClass request_;
};

class GameLoadingUICtrl : public Switched<CommonConfig::GameLoadingUI, WindowCtrl<GameLoadingUI>> {
public:
    GameLoadingUICtrl() : Switched(UICtrlMsg::GameLoadingUI_Open, UICtrlMsg::GameLoadingUI_Close) {}

private:
    void AddListener() override;
};

}  // namespace ProjectApp
