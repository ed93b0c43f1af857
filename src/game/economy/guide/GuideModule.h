// Chooses and starts the guides of the Guidance table. None runs unless LogicConst::needGuide is on.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/guide/GuideUI.h"

namespace ProjectApp {

class GuideModel : public BaseModel {};

class GuideUICtrl : public WindowCtrl<GuideUI> {
public:
    void OpenUI(const Payload& args = {}) override;

private:
    void AddListener() override;
    // These follow one another from the start of the game.
    void OnSequenceGuide();
    // These each wait for a message.
    void InitSpecialGuide();
    void OnSpecialGuide(int guideIndex);
    void OnWindowClosed();

    bool isWaitingForNotice_ = false;
};

}  // namespace ProjectApp
