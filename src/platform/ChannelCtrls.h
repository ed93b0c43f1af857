// The controllers that act on what the platform reports: the player's profile, task counts and purchases.
#pragma once

#include "framework/core/modules/Module.h"
#include "runtime/tween/Tween.h"

namespace ProjectApp {

struct Basic;

// Turns a sign-in or a verified number into the player's profile, and counts videos and shares towards tasks.
class ChannelMsg_CommonCtrl : public BaseCtrl {
private:
    void AddListener() override;
    void LoginBindToken(const Payload& userInfo);
    void BindMobile(const Payload& mobile);
};

// Starts purchases, and has the server hand out those that were paid for. The shops grant them.
class InAppCtrl : public BaseCtrl, public ModuleInstance<InAppCtrl> {
public:
    void InAppBuy(const std::string& productId);
    void ResetTween();
    static void Consume(const Basic& basic);

private:
    void AddListener() override;
    void AddServerListener() override;
    void OnDispose() override { ResetTween(); }
    void OnGameStartFinish();

    bool isProcessFinish = false;
    Tween loopTween;
};

}  // namespace ProjectApp
