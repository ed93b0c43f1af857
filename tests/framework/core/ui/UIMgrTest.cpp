/*
 * Opens real windows from a small layout, taps them at fixed points and compares the traces with
 * the expected order of hooks, messages and hits. Windows are opened either by a message to a
 * registered controller or directly through Open, which also lets a test change the window's
 * settings first. The manager keeps two orders that the tests check apart: how the windows lie on
 * their layers, read through Stack, and the back stack of current and previous window. Animated
 * windows need about 0.4 seconds of frames to finish opening or closing.
 */
#include "framework/core/ui/UIMgr.h"

#include "framework/core/Trace.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/ui/GCtrl.h"
#include "framework/core/ui/UiKitHelper.h"
#include "framework/core/ui/WindowCtrl.h"
#include "framework/engine/CameraMgr.h"
#include "runtime/input/Input.h"
#include "runtime/widgets/Widgets.h"

namespace Corvel::UIMgrTest {

using namespace Testing;

constexpr const char* kLayout = R"(
<package name="Test" id="test0000">
  <component name="com_popup" id="popup">
    <graph fill="white" pos="200,500" size="320,280"/>
    <button name="btn_ok" index="0" fill="black" pos="300,600" size="120,80"/>
  </component>
  <component name="com_screen" id="screen">
    <button name="btn_ok" fill="black" pos="0,0" size="720,1280"/>
  </component>
</package>)";
// Points chosen against kLayout. The button spans 300 to 420 by 600 to 680, so (360, 640) hits it.
// (220, 520) lies on the white panel but outside the button, and (700, 1270) outside the panel,
// where only a mask or a window below can take the tap.
const Vec2 kOnButton{360, 640};
const Vec2 kOnPanel{220, 520};
const Vec2 kOnMask{700, 1270};

struct com_popup : Container {
    static constexpr const char* kPackage = "Test";
    static constexpr const char* kComponent = "com_popup";
    Handle<Button> btn_ok;

    // The 0 is the index attribute in kLayout, not the position among the children: the graph
    // comes before the button there.
    void OnConstruct() override { btn_ok = BoundChild<Button>(0); }
};

// Closes on a tap on its mask. Its argument is what its button does.
struct PopupUI : BoundUI<com_popup> {
    void SetUIInfo(UIInfo& info) override { info.isNeedUIMask = info.isNeedUIMaskCloseUIEvent = true; }
    void AddListener() override { Listen(UICtrlMsg::StoreLevelUp, Tracing("refresh")); }
    void OnOpen(const Payload& args) override {
        // Without an argument the action is empty and calling it does nothing. The action runs
        // before the trace, and it may close this very window, so ui and the callback must stay
        // usable until the handler returns.
        ui->btn_ok->onTap.Add({this, [this, action = args.GetOr(Action())] {
                                   action();
                                   Trace(ui->btn_ok->Name());
                               }});
    }
    void OnClose() override { Trace("close"); }
};

struct AnimatedUI : PopupUI {
    void SetUIInfo(UIInfo& info) override {
        PopupUI::SetUIInfo(info);
        info.layerType = UILayerType::Top;
        info.isNeedUIAnimation = info.isClosetWorldRaycast = true;
    }
    void OnOpenUIAnimEnd() override { Trace("opened"); }
    // Shows whether the window has already left its layer when the end of the closing animation is
    // reported.
    void OnCloseUIAnimEnd() override { Trace(baseUI->Parent() ? "stillOnLayer" : "closed"); }
    void OnDestroy() override { Trace("destroy"); }
};

struct ScreenUI : BaseUI {
    void SetUIInfo(UIInfo& info) override { info = {.packageName = "Test", .assetName = "com_screen"}; }
    void AddListener() override { baseUI->Child("btn_ok")->onTap.Add(Tracing("screen")); }
};

struct PopupUICtrl : WindowCtrl<PopupUI> {
    PopupUICtrl() : WindowCtrl(UICtrlMsg::StoreUI_Open, UICtrlMsg::StoreUI_Close) {}
};

struct AnimatedUICtrl : WindowCtrl<AnimatedUI> {
    AnimatedUICtrl() : WindowCtrl(UICtrlMsg::BuffUI_Open, UICtrlMsg::BuffUI_Close) {}
};

class Windows : public testing::Test {
protected:
    void SetUp() override {
        Packages::AddText(kLayout, "Test.xml");
        Packages::Register<com_popup>(Packages::ItemUrl("Test", "com_popup"));
        ModuleMgr::Instance().Register<PopupUICtrl, AnimatedUICtrl>();
        CameraMgr::Instance().Init();
        mgr.Init();
    }
    // An error logged anywhere fails the test, so tests that provoke one empty the log themselves
    // with std::exchange.
    void TearDown() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }

    template <class T>
    static std::shared_ptr<T> Open(const Delegate<void(UIInfo&)>& adjust = {}) {
        auto ui = MakeInitialised<T>(nullptr);
        // Settings are changed after the window has been initialised and before it opens, since
        // opening acts on them.
        adjust(ui->uiInfo);
        ui->Open();
        return ui;
    }

    // What the tap caused.
    static std::string Tap(Vec2 point) {
        Input::PushTap(point);
        RunFrames(2);
        return TakeTrace();
    }

    // Lists the open windows from back to front: lower layers come first, and within a layer the
    // order is from bottom to top.
    std::string Stack() const {
        std::string names;
        for (const Handle<BaseUI>& ui : mgr.OpenWindows()) names += (names.empty() ? "" : " ") + ui->uiName;
        return names;
    }

    LogCapture log;
    UIMgr& mgr = UIMgr::Instance();
};

TEST_F(Windows, HooksAndAnnouncementsComeInOrder) {
    struct HookedUI : ScreenUI {
        void OnInit() override { Trace("init"); }
        void OnBind() override { Trace("bind"); }
        void OnOpenBefore(const Payload&) override { Trace("before"); }
        void AddListener() override { Trace("add"); }
        void OnOpen(const Payload&) override { Trace("open"); }
        void Update() override { Trace("update"); }
        void OnHide() override { Trace("hide"); }
        void OnDisplay(const Payload&) override { Trace("display"); }
        void RemoveListener() override { Trace("remove"); }
        void OnClose() override { Trace("close"); }
        void OnCloseUIAnimEnd() override { Trace("animated"); }
        // By the time of this hook the window must be marked closed and have let go of its view;
        // otherwise the trace says "tooEarly".
        void OnDestroy() override { Trace(isClose && !baseUI ? "destroy" : "tooEarly"); }
    };
    Subscriber ears;
    for (const AppMsg id :
         {AppMsg::UIEvent_UIOpen, AppMsg::UIEvent_UIClose, AppMsg::UIEvent_UIDisplay, AppMsg::UIEvent_UIHide}) {
        // Traces each announcement as its number, which places it among the hooks.
        ears.Listen(id, Tracing(std::to_string(static_cast<int>(id))));
    }

    const auto ui = Open<HookedUI>([](UIInfo& info) { info.isTickUpdate = true; });
    RunFrames();
    ui->Hide();
    ui->Display();
    ui->Close();
    // The second close must do nothing: the trace holds one set of closing hooks and one
    // announcement. Each announcement follows the hook it belongs to, for instance "open 2000" and
    // "destroy 2001".
    ui->Close();
    RunFrames();
    EXPECT_EQ(TakeTrace(), "init bind before add open 2000 update hide 2003 display 2002 remove close destroy 2001");
}

TEST_F(Windows, MasksShieldWhatIsBelowAndCloseTheirOwnWindow) {
    Send(UICtrlMsg::BuffUI_Open);
    Open<ScreenUI>();
    Send(UICtrlMsg::StoreUI_Open);
    // Opening twice leaves one window, as the stack below shows. AnimatedUI was opened first but
    // lies in front, because it is on the Top layer.
    Send(UICtrlMsg::StoreUI_Open);
    RunSeconds(0.4);
    EXPECT_EQ(TakeTrace(), "opened");
    EXPECT_EQ(Stack(), "ScreenUI PopupUI AnimatedUI");

    // The front panel takes the tap: it neither closes its own window nor reaches the button of
    // the full-size screen beneath.
    EXPECT_EQ(Tap(kOnPanel), "");
    EXPECT_EQ(Tap(kOnMask), "close");
    RunSeconds(0.4);
    EXPECT_EQ(TakeTrace(), "closed destroy");

    const Handle<PopupUI> popup = mgr.GetDynamicUI<PopupUI>();
    // Hiding takes the mask out of the way too, so the tap falls through to the screen. Display
    // brings back both window and mask.
    popup->Hide();
    EXPECT_EQ(Tap(kOnButton), "screen");
    popup->Display();
    EXPECT_EQ(Tap(kOnButton), "btn_ok");
    EXPECT_EQ(Tap(kOnMask), "close");
    EXPECT_EQ(Tap(kOnMask), "screen");
    EXPECT_FALSE(popup);
}

TEST_F(Windows, AWindowMayCloseAndReopenItselfInsideItsOwnHandler) {
    // The argument is what the popup's button will do: close the window and open a new one while
    // the handler of the old one is still running.
    Send(UICtrlMsg::StoreUI_Open, Action([] {
             Send(UICtrlMsg::StoreUI_Close);
             Send(UICtrlMsg::StoreUI_Open);
         }));
    const Handle<BaseUI> first = mgr.GetDynamicUI("PopupUI");
    const Handle<Graph> mask = first->uiMask;

    // "close" comes from inside the action, and "btn_ok" after it, read from the window that has
    // just been closed.
    EXPECT_EQ(Tap(kOnButton), "close btn_ok");
    EXPECT_FALSE(first);
    EXPECT_EQ(mgr.GetDynamicUI("PopupUI")->uiMask, mask) << "the mask comes from the pool";
    // One "refresh" shows that the old window stopped listening and only the new one hears the
    // message.
    Send(UICtrlMsg::StoreLevelUp);
    EXPECT_EQ(TakeTrace(), "refresh");
    EXPECT_EQ(Tap(kOnMask), "close");
    EXPECT_EQ(Stack(), "");
}

TEST_F(Windows, AClosingWindowOutlivesItsControllerButTakesNoMoreTaps) {
    Open<ScreenUI>();
    Send(UICtrlMsg::BuffUI_Open, Action([] { Send(UICtrlMsg::BuffUI_Close); }));
    const Handle<BaseUI> ui = mgr.GetDynamicUI("AnimatedUI");
    RunSeconds(0.4);
    TakeTrace();

    // Starts the closing animation from inside the button's handler. The few frames of a tap do
    // not finish it.
    EXPECT_EQ(Tap(kOnButton), "close btn_ok");
    // While it closes, the window answers no taps but still shields the screen beneath, which
    // would otherwise trace "screen".
    EXPECT_EQ(Tap(kOnButton), "");
    // No "refresh" may appear: listeners go when closing starts, whereas isClose only turns true
    // when the window has really gone.
    Send(UICtrlMsg::StoreLevelUp);
    EXPECT_FALSE(ui->isClose);
    RunSeconds(0.4);
    EXPECT_EQ(TakeTrace(), "closed destroy");
    EXPECT_FALSE(ui);
}

TEST_F(Windows, AWindowThatFailsToGoStopsNoneOfTheOthersClosingAtQuit) {
    struct FaultyUI : ScreenUI {
        void OnDestroy() override { Fail(); }
    };
    Subscriber ears;
    ears.Listen(AppMsg::UIEvent_UIClose, Tracing("gone"));
    Open<PopupUI>();
    Open<FaultyUI>();

    mgr.DisposeBefore();
    // Windows close from the front. The first "gone" is the faulty one, announced in spite of its
    // exception, and "close gone" is the popup behind it.
    EXPECT_EQ(TakeTrace(), "gone close gone");
    EXPECT_EQ(mgr.GetExistDynamicUICount(), 0);
    // Takes the one expected error out of the log, which TearDown wants empty.
    EXPECT_EQ(std::exchange(log.errors, {}).size(), 1u);
}

TEST_F(Windows, TheWorldTakesTapsAgainOnlyWhenTheLastBlockerHasGone) {
    struct FleetingUI : AnimatedUI {
        // Closes before its opening is complete. The block on the world must still balance,
        // neither staying behind nor lifting the blocks of the other two.
        void OnOpen(const Payload&) override { Close(); }
    };
    const auto first = Open<AnimatedUI>();
    const auto second = Open<AnimatedUI>();
    Open<FleetingUI>();
    first->Close();
    RunSeconds(0.4);
    // The second window still blocks, so closing the first must not give the world its taps back.
    EXPECT_FALSE(CameraMgr::Instance().isEnabledWorldRaycast);
    second->Close();
    RunSeconds(0.4);
    EXPECT_TRUE(CameraMgr::Instance().isEnabledWorldRaycast);
}

TEST_F(Windows, TheBackStackPopsOnlyItsTopAndASceneSwitchClosesOnlyMarkedWindows) {
    const auto screen = Open<ScreenUI>([](UIInfo& info) { info.isSwitchSceneCloseUI = true; });
    // Opened on top of the back stack and closed again, so the screen becomes the current window
    // once more, with none before it.
    Open<PopupUI>()->Close();
    EXPECT_EQ(mgr.GetNowBaseUI(), screen.get());
    EXPECT_FALSE(mgr.GetBeforeBaseUI());

    Open<PopupUI>();
    mgr.SwitchSceneCloseAllUI();
    EXPECT_EQ(Stack(), "PopupUI");
    // The screen was closed while the popup was on top of it, and only the top is popped, so its
    // entry stays. The shared pointer held by this test keeps the closed window alive for the
    // comparison.
    EXPECT_EQ(mgr.GetBeforeBaseUI(), screen.get());
}

// A screen that opens after popups, as the main screen does after a login has opened one, goes beneath them.
TEST_F(Windows, ABackdropOpensBeneathThePopupsAlreadyOnItsLayer) {
    Send(UICtrlMsg::StoreUI_Open);
    Send(UICtrlMsg::BuffUI_Open);
    RunSeconds(0.4);
    TakeTrace();
    const auto screen = Open<ScreenUI>([](UIInfo& info) { info.isBackdrop = true; });
    const auto bar = Open<ScreenUI>([](UIInfo& info) {
        info.isBackdrop = true;
        info.layerType = UILayerType::Top;
    });
    // Each backdrop goes beneath the windows of its own layer only: one under the popup, the other
    // under AnimatedUI, yet above everything on the lower layer.
    EXPECT_EQ(Stack(), "ScreenUI PopupUI ScreenUI AnimatedUI");
    // The popup stays current although the screen opened later: the backdrop is put beneath it in
    // the back stack as well. The two windows on the Top layer appear in neither place.
    EXPECT_EQ(mgr.GetNowBaseUI(), mgr.GetDynamicUI<PopupUI>());
    EXPECT_EQ(mgr.GetBeforeBaseUI(), screen.get());

    bar->Close();
    mgr.GetDynamicUI<AnimatedUI>()->Close();
    RunSeconds(0.4);
    TakeTrace();
    EXPECT_EQ(Tap(kOnButton), "btn_ok");
    EXPECT_EQ(Tap(kOnMask), "close");
    EXPECT_EQ(Tap(kOnButton), "screen");
}

TEST_F(Windows, ALiftedWidgetKeepsItsPlaceAndGoesWithItsWindow) {
    const auto popup = Open<PopupUI>();
    const Handle<Button> button = popup->ui->btn_ok;
    const int index = popup->ui->IndexOf(*button);
    // Moving the popup makes positions within it differ from those on the screen, so a lift that
    // mixed them up would show.
    popup->ui->SetPosition({10, 0});
    Open<ScreenUI>([](UIInfo& info) { info.layerType = UILayerType::Top; });

    mgr.SetGObjectLayer(UILayerType::Highest, {button});
    // Lifted again without a reset in between. The place to go back to must remain the one in the
    // popup, not the one on the first layer.
    mgr.SetGObjectLayer(UILayerType::Tips, {button});
    // 300 within the popup plus the popup's own offset of 10: the button has not moved on the
    // screen. It now takes taps in front of the full-size screen on the Top layer.
    EXPECT_EQ(button->PositionOnScreen(), Vec2(310, 600));
    EXPECT_EQ(Tap(kOnButton), "btn_ok");
    mgr.ResetGObjectLayer({button});
    EXPECT_EQ(button->Position(), Vec2(300, 600));
    EXPECT_EQ(popup->ui->IndexOf(*button), index);

    mgr.SetGObjectLayer(UILayerType::Highest, {button});
    popup->Close();
    // "close" was traced by the call above. The tap then finds the screen, so the lifted button
    // has gone together with its window.
    EXPECT_EQ(Tap(kOnButton), "close screen");
}

TEST_F(Windows, OneThatCannotBeMadeLogsOneErrorAndStaysClosed) {
    // Each row spoils one thing, the name, the package or the component, and ends with the text
    // that the single error must contain.
    for (const auto& [name, package, component, named] :
         {std::array{"", "Test", "com_screen", "UI Name Is Null"}, std::array{"A", "Nowhere", "com_screen", "Nowhere"},
          std::array{"B", "Test", "com_none", "com_none"}}) {
        const auto ui = MakeInitialised<ScreenUI>(nullptr);
        ui->uiName = name;
        ui->uiInfo = {.packageName = package, .assetName = component};
        ui->Open();
        EXPECT_TRUE(ui->isClose);
        EXPECT_THAT(std::exchange(log.errors, {}), testing::ElementsAre(testing::HasSubstr(named)));
    }
    EXPECT_EQ(mgr.GetExistDynamicUICount(), 0);
}

TEST_F(Windows, ItemControllersBindListenAndTakeDrops) {
    struct Row : BaseGCtrl<com_popup, int> {
        void Init() override { UiKitHelper::SetDrop(*ui->btn_ok, "slot"); }
        void OnRefreshUI() override { Trace("row" + std::to_string(data)); }
    };
    struct Cell : GCtrl<com_popup> {
        void AddListener() override { Listen(CtrlMsg::Info_Updated, {this, &Cell::OnFreshView}); }
        void OnFreshView() override { Trace(mData.Get<std::string>()); }
    };
    const auto popup = Open<PopupUI>();
    // Init dereferences ui, so a row made without a view must not get that far.
    MakeInitialised<Row>(nullptr);
    // SetData refreshes the row at once, which gives "row3" without a frame being run.
    MakeInitialised<Row>(popup->ui)->SetData(3);
    const auto cell = MakeInitialised<Cell>(popup->ui);
    cell->SetData("cell");
    Send(CtrlMsg::Info_Updated);
    cell->Dispose();
    // The cell has been disposed of and must not refresh a third time.
    Send(CtrlMsg::Info_Updated);

    // Plain data is ignored by the drop target. Only an EventObjWithParam is answered, by calling
    // its function with the "slot" that Init attached to the button.
    Stage::Instance().Drop(kOnButton, "other data");
    Stage::Instance().Drop(kOnButton, EventObjWithParam{[](const Payload& to) { Trace(to.Get<std::string>()); }});
    EXPECT_EQ(TakeTrace(), "row3 cell cell slot");
}

}  // namespace Corvel::UIMgrTest
