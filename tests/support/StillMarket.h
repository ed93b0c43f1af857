// A started game whose market stands still, so that no shopper changes the coins or the queues. Windows, offers and
// videos run on unscaled time and go on as usual.
#pragma once

#include "desktop/GameView.h"
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "runtime/input/Input.h"
#include "support/Play.h"

namespace Testing {

using namespace ProjectApp;

class StillMarket : public GameTest {
protected:
    void StartStill(const Arguments& arguments = {}) {
        Launch(arguments);
        ReachMainScreen();
        Clock::SetTimeScale(0);
    }

    static PreferencesMgr& Saved() { return PreferencesMgr::Instance(); }
    static ShopData& Market() { return *LogicHelp::GetCurShopData(); }
    static void OpenFeature(E_Function feature) { Saved().SetLevel(LogicHelp::GetFunctionOpenLevel(feature)); }

    // Waits out the window's entrance, so that its buttons are where they stay.
    void Open(UICtrlMsg message, const Payload& args = {}) {
        Send(message, args);
        Run("wait 0.6");
    }
    void WatchVideo(const std::string& button) {
        Run("tap " + button + "\nuntil open TestAdvert\nuntil closed TestAdvert\nwait 0.2");
    }
    void SkipVideo(const std::string& button) {
        Run("tap " + button + "\nuntil open TestAdvert\ntap TestAdvert/btn_skip\nwait 0.2");
    }

    Widget& At(const std::string& path) {
        Widget* widget = Desktop::GameView(Game().Overlay()).FindWidget(path);
        if (!widget) throw std::runtime_error("No widget at " + path);
        return *widget;
    }
    // The finger stays down until LetGo.
    void Hold(const std::string& path, float seconds) {
        held_ = At(path).CenterOnScreen();
        Input::PushPointerDown(held_);
        Run(Format("wait {0}", seconds));
    }
    void LetGo() {
        Input::PushPointerUp(held_);
        Run("wait 0.1");
    }

private:
    Vec2 held_{0, 0};
};

}  // namespace Testing
