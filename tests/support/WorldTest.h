// A game whose market a test can look into and tap.
#pragma once

#include <deque>

#include "game/data/PreferencesMgr.h"
#include "game/world/GpMgr.h"
#include "game/world/GpWorld.h"
#include "support/Play.h"

namespace GamePlay {

using namespace Testing;

class WorldTest : public GameTest, public Tracked, protected Subscriber {
protected:
    // Logs in and stops before the world is built, so that the save can still be changed.
    void LogIn(const Arguments& arguments = {}) {
        Launch(arguments);
        while (!PreferencesMgr::Instance().HasRecord()) Game().Step();
        Run("set privacyState 2");
    }
    void StartWorld(const Arguments& arguments = {}) {
        LogIn(arguments);
        Run("until started\nwait 1");
    }
    void TearDown() override {
        StopListening();
        GameTest::TearDown();
    }

    static GpWorld& World() { return *GpMgr::Instance().world; }

    // How often the message is raised from now on.
    template <class Msg>
    int& Count(Msg id) {
        int& count = counts_.emplace_back();
        Listen(id, {this, [&count] { ++count; }});
        return count;
    }

    void WaitUntil(const Delegate<bool()>& condition) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame > 60 * 60) throw std::runtime_error("It has not happened in a minute");
            Game().Step();
        }
    }
    void LookAndTap(const SceneObject& object) {
        Send(UICtrlMsg::CenterScreen, object.Position());
        Run("wait 0.4\ntap world " + object.Path());
    }
    // Past the save manager, so that no level-up popup covers the market.
    static void OpenFeature(E_Function feature) {
        PreferencesMgr::Instance().preferences->level = LogicHelp::GetFunctionOpenLevel(feature);
    }

private:
    std::deque<int> counts_;
};

}  // namespace GamePlay
