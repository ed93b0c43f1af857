// What the market earned while the player was away: noting when they left, and working it out when they return.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/offline_profit/OfflineProfitUI.h"

namespace ProjectApp {

// The offer that the window shows.
class OfflineProfitModel : public BaseModel {
public:
    int totalMin = 0;
    double profit = 0;
};

class OfflineProfitCtrl : public BaseCtrl, public ModuleInstance<OfflineProfitCtrl> {};

class OfflineProfitUICtrl : public WindowCtrl<OfflineProfitUI> {
public:
    void OpenUI(const Payload& args = {}) override;
    // Closes the window and pays its offer that many times. Does nothing without one.
    void Collect(int ratio);
    // The offer once, if it is still owed.
    void PayUncollected() { Pay(1); }

private:
    void AddListener() override;
    void AddServerListener() override;
    void OnGameStartBefore();
    void OnQuit();
    void GetProfit();
    void Pay(int ratio);

    bool isOwed_ = false;  // The offer has been made and not yet paid.
};

}  // namespace ProjectApp
