// Keeps the connection alive after a login, and the server's time current.
#pragma once

#include "framework/core/modules/Module.h"
#include "framework/core/timers/Timer.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {

// At most one heartbeat is unanswered. It has no time-out: noticing a lost connection is the socket's business.
class HeartBeatCtrl : public BaseCtrl {
public:
    // Applies from the next login on.
    void SetHeartBeatTime(int seconds) { heartBeatTime_ = seconds; }

protected:
    void AddListener() override;
    void AddServerListener() override;
    void OnDispose() override { StopBeating(); }

private:
    void OnLoginSucceed();
    void Beat();
    void StopBeating() { DisposeTimer(heartBeatTimer_); }
    void OnS2C_heartbeat(const S2C_heartbeat& reply);

    int heartBeatTime_ = 6;
    bool hasServerHeartBeat_ = true;
    TimerHandle heartBeatTimer_;
};

}  // namespace ProjectApp
