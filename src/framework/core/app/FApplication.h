// The application component: it starts the framework, restarts it in place, closes it, and turns the frame loop's
// notices into messages. The game derives its own from it.
#pragma once

#include <cstdint>

#include "framework/Corvel.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

class FApplication : public Component {
public:
    // Once for each process.
    virtual void Init();
    // After Init, and again after every restart.
    virtual void Enable();
    // Takes two frames. Only the fixed root objects survive; every module and manager is made anew.
    virtual void Restart();
    virtual void Quit();
    virtual void OnClickKeyCodeHome();
    virtual void OnClickKeyCodeEscape();

    // Disposes the modules, then the managers.
    void CloseApp();

    static bool IsAppQuit();
    bool IsRestart() const { return restartCount_ > 0; }
    int RestartCount() const { return restartCount_; }
    bool IsAppFocus() const { return isAppFocus_; }
    bool IsAppPause() const { return isAppPause_; }
    // The server's Unix time when the focus was last lost.
    std::int64_t LastFocusFlaseTime() const { return lastFocusFlaseTime_; }

    void Update() override;
    void OnFocus(bool hasFocus) override;
    void OnPause(bool isPaused) override;
    void OnQuit() override;

private:
    Routine RunRestart();

    RoutineHandle restart_;
    int restartCount_ = 0;
    bool isAppFocus_ = false;
    bool isAppPause_ = false;
    std::int64_t lastFocusFlaseTime_ = 0;
};

}  // namespace Corvel
