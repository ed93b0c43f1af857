// Aids for developers, to be called from a debugger or a test. A normal run only creates the first two.
#pragma once

#include "framework/core/managers/Managers.h"
#include "framework/core/messages/Subscriber.h"
#include "runtime/widgets/Controls.h"

namespace ProjectApp {

struct Preferences;

// Puts the live save record where it can be inspected: on the scene object "test_DebugObj".
class DebugObj : public SceneSingleton<DebugObj> {
public:
    void Init();

    std::shared_ptr<Preferences> preference;
};

// Cheats and short cuts. It is not among the registered managers, so the game never runs its StartUp.
class TestLogicMgr : public BaseComponentMgr<TestLogicMgr>, private Subscriber {
public:
    void StartUp() override;

    void AddCoins();
    void AddExp();
    void showCoinAnim();
    void shopLevelUp();
    void OpenStore();
    void OpenCheckOutUI() { Send(UICtrlMsg::CheckOutUI_Open); }
    void OpenManagementUI() { Send(UICtrlMsg::ManagementUI_Open); }
    void OpenBuffUI() { Send(UICtrlMsg::BuffUI_Open); }
    void ShowEffect() { Send(UICtrlMsg::ShowCashEffect); }
    void TestAny() { Send(UICtrlMsg::BeginCoinBuffData); }
    void TestAny2();
    void TestShopNpcBus();

    double addCoins = 1000000000;
};

class TestMgr : public BaseComponentMgr<TestMgr> {};

// A developer's panel. Whoever places it fills in its widgets before its first frame.
class GMUI : public Component {
public:
    Handle<Button> Entrance, CloseBtn, toggle1;
    Handle<Widget> panel;

private:
    void OnStart() override;
};

// Takes one thing from each kind of pool and gives it back.
struct TestObjPool {
    explicit TestObjPool(const std::string& templatePath = "");
};

}  // namespace ProjectApp
