// Counts the game's starts and notices a new day, once per run, when the save record arrives.
#pragma once

#include "framework/core/modules/Module.h"

namespace ProjectApp {

class PreferencesDataReadyCtrl : public BaseCtrl {
protected:
    void AddListener() override;

private:
    void PreferenceDataReady();
    void InspectionNewDay();
    void SendCtrlMsg();

    // Held until the game has started, so that the features that reset their counters are there to hear them.
    std::vector<CtrlMsg> msgList;
};

}  // namespace ProjectApp
