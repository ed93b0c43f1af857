// The game's own usage figures: gathered in memory, reported to the server now and then, and kept for the next run
// when they could not be sent.
#pragma once

#include <string>

#include "framework/core/modules/Module.h"
#include "framework/core/timers/Timer.h"
#include "runtime/base/OrderedMap.h"

namespace ProjectApp {

class UserSessionCtrl : public BaseCtrl, public ModuleInstance<UserSessionCtrl> {
public:
    static constexpr float statusTime = 30;
    static constexpr float eventsTime = 35;

    // Keeps the latest value of a figure.
    void StatisticState(const std::string& msg, int value);
    // Counts one more of an event.
    void StatisticEvent(const std::string& msg);

protected:
    void AddListener() override;
    void OnDispose() override;

private:
    void OnGameStart();
    // Each empties its map once that has gone out.
    void SendStatus();
    void SendEvents();

    OrderedMap<std::string, std::string> statusDict_;
    OrderedMap<std::string, int> eventsDict_;
    TimerHandle statusTimer_;
    TimerHandle eventsTimer_;
    Handle<class LoginModel>
        loginModel_;  // Kept, because at quit the models leave the registry before the last report.
};

}  // namespace ProjectApp
