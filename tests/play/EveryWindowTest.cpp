#include <regex>
#include <set>

#include "game/economy/overlay/MainPopUp.h"
#include "play/Windows.h"
#include "runtime/io/Files.h"

namespace Testing {
namespace {

// tools/screenshots runs these.
class EveryWindow : public WindowsTest {
protected:
    // Closing some windows offers a card a moment later, and it would cover the next window.
    void PutAwayPopups() {
        for (int round = 0; round < 5; ++round) {
            ClosePopups();
            Run("wait 0.6");
            if (Dump()["windows"].size() == kPermanentWindows.size()) return;
        }
        ADD_FAILURE() << "Popups keep coming: " << Dump()["windows"];
    }
};

TEST_F(EveryWindow, OpensWithoutAnError) {
    StartWithEverything(20);
    Run("wait 8");
    ClosePopups();
    Run("wait 0.5");
    for (const std::string& window : kPermanentWindows) EXPECT_TRUE(IsOpen(window)) << window;
    Shot("MainUI");

    for (const WindowOpener& opener : WindowOpeners()) {
        SCOPED_TRACE(opener.window);
        Run(Format("{0}\nwait {1:f1}", opener.script, opener.settle));
        EXPECT_TRUE(IsOpen(opener.window));
        Shot(opener.window);
        Run("until closed ShopLevelUI");
        PutAwayPopups();
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }

    const auto overlay = MakeInitialised<MainPopUpUI>(nullptr);  // No message opens it.
    overlay->Open();
    Run("wait 0.7");
    EXPECT_TRUE(IsOpen("MainPopUpUI"));
    Shot("MainPopUpUI");
}

TEST_F(EveryWindow, SoDoesTheGuideWhichHoldsTheMarketUp) {
    StartWorld({"--switch", "needGuide=on", "--tables", Paths::Assets() / "guide_tables"});
    Run("until open GuideUI\nwait 0.7");
    Shot("GuideUI");
}

// The registry cannot be listed while the game runs, so this reads its source.
TEST(WindowOpeners, CoverTheRegistry) {
    std::set<std::string> covered = {
        "BuffUI",         // A controller without a window.
        "DoubleMoneyUI",  // Its package is not shipped.
        "GuideUI",
        "MainPopUpUI",
    };
    covered.insert(kPermanentWindows.begin(), kPermanentWindows.end());
    for (const WindowOpener& opener : WindowOpeners()) covered.insert(opener.window);

    const auto source = Files::Read(Paths::Assets() / "../../src/game/startup/ModuleMgrRegister.cpp");
    ASSERT_TRUE(source);
    const std::regex controller(R"((\w+UI)Ctrl[,>])");
    std::set<std::string> registered;
    for (std::sregex_iterator match(source->begin(), source->end(), controller), end; match != end; ++match) {
        registered.insert(match->str(1));
    }
    EXPECT_THAT(covered, testing::ContainerEq(registered));
}

}  // namespace
}  // namespace Testing
