// Shows what an offer gives, and takes the player's answer: a video, or no thanks. It opens with the offer.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "game/economy/buffs/BuffModel.h"
#include "ui_bindings/G011_popUp_windows.h"

namespace ProjectApp {

class BuffConfirmUI : public BoundUI<UI::G011_popUp_windows::com_bar> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload& offer) override;
    void OnClose() override;

    std::string ValueText() const;
    void OnVideoClick();
    void OnVideoWatched();
    void OnNoThanks();
    void Answer(bool isAccepted);
    // The channel's and the session's name for one step of this kind of offer.
    void Report(const char* channelStep, const char* sessionStep) const;

    BuffTipPtr data;
    bool isCoin = true;  // False when the cash machine pays PayPal cash.
};

}  // namespace ProjectApp
