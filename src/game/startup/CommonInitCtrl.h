// Readies the shared services once the save is there, counts invitations for their achievement, and runs the popups
// of the game's start one after another.
#pragma once

#include "framework/core/TaskSequence.h"
#include "framework/core/modules/Module.h"

namespace ProjectApp {

// Which popups the sequence considers.
struct GameStartConst {
    static inline bool openCheckIn = true;
    static inline bool openOffine = true;
    static inline bool OpenReferralCode = true;
    static inline bool OpenRaffle = true;
};

// The sequence runs on GameStartProcess, which the game itself never raises. A step that has asked for a popup waits
// for NextGameStartProcess, also when no module answers.
class CommonInitCtrl : public BaseCtrl {
    void AddListener() override;

    void InitCommonTools();
    void InitInviteTask();
    void SaveInviteTask(const Payload& count);

    void InitGameStartProcess();
    TaskFunc PopupStep(CtrlMsg open, bool (*isDue)());
    void EndGameStartProcess(const TaskProcedurePtr& step);
    void NextGameStartProcess();

    std::unique_ptr<TaskSequence> taskSequence;
    TaskProcedurePtr procedure;  // The step that waits.
};

}  // namespace ProjectApp
