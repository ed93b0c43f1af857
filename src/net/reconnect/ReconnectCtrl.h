// Brings a lost connection back by itself, with a delay that doubles from one attempt to the next.
#pragma once

#include "framework/core/modules/Module.h"
#include "framework/core/timers/Timer.h"

namespace ProjectApp {

class ReconnectCtrl : public BaseCtrl, public ModuleInstance<ReconnectCtrl> {
public:
    static constexpr float checkTime = 10;

    // Forgets the attempts made so far.
    void ResumeAutoReConnectState();
    void AutoReConnectLogin();

protected:
    void AddListener() override;
    void OnDispose() override { DisposeTimer(checkTimer_); }

private:
    void StartAfresh();
    void OnAppResume();
    void OnSocketException();
    void OnGameStart();
    void CheckConnection();
    void OnDelayOver();

    // Stays set after an attempt that failed to connect, until something starts afresh.
    bool isAutoReConnecting_ = false;
    int autoReConnectTimes_ = 0;
    int autoReConnectDelayTime_ = 1;
    TimerHandle checkTimer_;
};

}  // namespace ProjectApp
