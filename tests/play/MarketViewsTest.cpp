/*
 * Drives several of the market's windows through a running game and checks what they put on the
 * screen. A test first starts the game or its world, then changes the saved data or sends a UI
 * message, lets game time pass with a "wait" script, and reads texts, controllers or child widgets
 * back. The saved data, the message counters and the static flags are shared with the game, so the
 * order of change, message and wait decides what is read. The overlay and the strip are built by
 * hand and named by the tests, while other windows are opened by message or by switch.
 */
#include "framework/core/DateTimeMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/ScreenPoints.h"
#include "game/economy/basic_info/BasicInfo.h"
#include "game/economy/overlay/MainPopUp.h"
#include "game/startup/DebugTools.h"
#include "net/CommonConst.h"
#include "runtime/input/Input.h"
#include "support/MarketTest.h"

namespace Testing {
namespace {

using E_WorldPos = LogicHelp::E_WorldPos;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Nothing in the game opens the overlay.
class Overlay : public MarketTest {
protected:
    void OpenOverlay() {
        StartWorld();
        Run(R"(set cookDataList [{"id": 301}, {"id": 302}])");
        window_ = MakeInitialised<MainPopUpUI>(nullptr);
        window_->Open();
    }
    // Lets go of the window before the base class tears down. Otherwise this member would keep its
    // reference until the fixture object itself is destroyed, which is after TearDown.
    void TearDown() override {
        window_ = nullptr;
        MarketTest::TearDown();
    }

    // Each call first runs the game for 0.05 seconds, so a message sent just before has time to
    // show and two calls in a row may differ. Children of another type cast to null and are
    // skipped. The returned raw pointers belong to the window.
    std::vector<UI::G010_bubblePop_up::com_pointItem*> Pointers() {
        Run("wait 0.05");
        std::vector<UI::G010_bubblePop_up::com_pointItem*> shown;
        for (int child = 0; child < window_->ui->ChildCount(); ++child) {
            auto* pointer = window_->ui->ChildAt(child)->As<UI::G010_bubblePop_up::com_pointItem>();
            if (pointer && pointer->IsVisible()) shown.push_back(pointer);
        }
        return shown;
    }
    // Does not wait, unlike Pointers(). The names come in the order of the two bubbles and not in
    // order of arrival, so a test that expects two names must ignore their order.
    std::vector<std::string> StoresNamed() {
        std::vector<std::string> names;
        for (const auto& bubble : {window_->ui->com_item1, window_->ui->com_item2}) {
            if (bubble->IsVisible()) names.push_back(bubble->text_storeName->Text());
        }
        return names;
    }
    // From the goods truck.
    void LookAway() {
        Send(UICtrlMsg::CenterScreen, LogicHelp::GetGuideWorldPosByType(E_WorldPos::BillBoard));
        Run("wait 1");
    }
    static void Report(PointData object) { Send(UICtrlMsg::UpdateVisibleState, std::make_shared<PointData>(object)); }

    std::shared_ptr<MainPopUpUI> window_;
};

TEST_F(Overlay, APointerShowsAtTheEdgeWhileAnOfferIsOutOfView) {
    OpenOverlay();
    Report({.worldType = E_WorldPos::FastFactory, .isVisible = true});
    Send(UICtrlMsg::SuperBuffCanVideoChange, true);
    EXPECT_THAT(Pointers(), ElementsAre());

    LookAway();
    Report({.worldType = E_WorldPos::FastFactory, .isVisible = false});
    // Must be an ASSERT, because the next line takes front() of a fresh list and an empty one has
    // no front.
    ASSERT_EQ(Pointers().size(), 1u);
    const auto& pointer = *Pointers().front();
    const Vec2 target = WorldToUI(LogicHelp::GetGuideWorldPosByType(E_WorldPos::FastFactory));
    // The pointer's centre stays within x 130 to 590 and y 190 to 1090 on the 720 by 1280 stage. A
    // target at (900, 500) would put it at (590, 500).
    EXPECT_EQ(pointer.Center(), glm::clamp(target, Vec2(130, 190), Vec2(720 - 130, 1280 - 190)));
    // The arrow must lie on the side of the pointer that faces the target. The dot product of two
    // unit vectors is 1 when they point the same way, and 0.001 allows about 2.5 degrees.
    const Vec2 arrow = pointer.com_dir->img_rotate->CenterOnScreen() - pointer.Center();
    EXPECT_NEAR(glm::dot(glm::normalize(arrow), glm::normalize(target - pointer.Center())), 1, 0.001);

    Report({.worldType = E_WorldPos::CheckOut, .isAd = true});
    Report({.worldType = E_WorldPos::PeopleBus, .isAd = true});
    // Three objects have been reported by now, yet two pointers are expected.
    EXPECT_EQ(Pointers().size(), 2u);
    Send(UICtrlMsg::BuffTipDataChange, std::make_shared<BuffTipData>(E_BuffTipType::GuestCount));
    EXPECT_EQ(Pointers().size(), 1u);
    // No message goes with the flag, so the window has to notice it during the wait inside
    // Pointers().
    LogicConst::isGuiding = true;
    EXPECT_THAT(Pointers(), ElementsAre());
}

TEST_F(Overlay, TwoMissingDishesShowAtATimeAndTheRestWait) {
    OpenOverlay();
    const auto store = [](int dish) { return LogicHelp::GetStoreVoByCookId(dish)->name; };
    LookAway();
    // All three failures arrive before any time passes. The first shows at once, the second has
    // joined it after 1.2 seconds, and the third appears only when the first two have gone, about
    // 4.9 seconds in.
    for (const int dish : {301, 302, 303}) Send(GamePlayMsg::NoticeShopPeopleShopFail, dish);
    EXPECT_THAT(StoresNamed(), ElementsAre(store(301)));
    EXPECT_TRUE(Saved().CookDataList()[0]->isRed);

    Send(UICtrlMsg::SuperBuffCanVideoChange, true);
    BuffModel::GetModel()->QuickBuyResult(true);
    Run("wait 1.2");
    Shot("MainPopUpUI");
    EXPECT_EQ(window_->ui->list_countDown->ItemCount(), 1);
    EXPECT_THAT(StoresNamed(), UnorderedElementsAre(store(301), store(302)));
    Run("wait 3.7");
    EXPECT_THAT(StoresNamed(), ElementsAre(store(303)));
    Run("wait 4");
    EXPECT_THAT(StoresNamed(), ElementsAre());

    // Releasing Space raises a bubble without any failure message. Only the number is checked, not
    // which store it names.
    Input::PushKeyUp(Key::Space);
    Run("wait 0.1");
    EXPECT_EQ(StoresNamed().size(), 1u);
}

using OperationLog = MarketTest;

TEST_F(OperationLog, ItsFiguresTickAndItsRowsFollowTheMissingDishes) {
    StartWorld();
    Run(Format("set maxGuestBalancePrice 1500\nset cookDataList {0}", Json(std::vector(7, Json{{"id", 301}})).dump()));
    Raise(UICtrlMsg::OperateLogUI_Open);
    EXPECT_EQ(Text("OperateLogUI/com_averageCustomer/text_value"), LogicHelp::GetTwoPointCurrencyStr(1500));
    EXPECT_EQ(Text("OperateLogUI/list_store/0/text_name"), Saved().StoreList()[0]->storeVo()->name);
    EXPECT_FALSE(Shows("Sold out"));

    // The flags are written straight into the records before the message is raised, so the refresh
    // finds all seven set.
    for (const auto& dish : Saved().CookDataList()) dish->isRed = true;
    Raise(UICtrlMsg::RefreshCookRedPoint);
    Shot("OperateLogUI");
    EXPECT_TRUE(Shows("Sold out"));
    // Seven dishes are missing but the row lists five of them: index 4 can be tapped and index 5
    // does not exist, so the script throws.
    Run("tap OperateLogUI/list_store/0/list_lack/4");
    EXPECT_ANY_THROW(Run("tap OperateLogUI/list_store/0/list_lack/5"));

    BuffModel::GetModel()->QuickBalanceResult(true);
    Run("wait 1");
    EXPECT_EQ(Text("OperateLogUI/com_averageSettlement_time/text_value"), "0.0/sec");
    Run("tap OperateLogUI/btn_close\nuntil closed OperateLogUI\nwait 1.5");
}

using BasicInfo = MarketTest;

TEST_F(BasicInfo, ItStaysShutWhileSwitchedOff) {
    StartWorld();
    Raise(UICtrlMsg::BasicInfoUI_Open);
    EXPECT_FALSE(IsOpen("BasicInfoUI"));
}

TEST_F(BasicInfo, SwitchedOnItFollowsTheBalancesExceptDuringAFlyIn) {
    StartWorld({"--switch", "BasicInfoUI=on"});
    Saved().UpdateUSD(1.5);
    Saved().UpdateCredit(120);
    Shot("BasicInfoUI_giftOn");
    EXPECT_EQ(Text("BasicInfoUI/com_Info/text_cash"), "1.50");

    // While the status is on, the credit goes to 150 but the text stays at 120. Switching it off
    // does not refresh the text either.
    CommonConst::SetRewardAniStatus(true);
    Saved().UpdateCredit(150);
    EXPECT_EQ(Text("BasicInfoUI/com_Info/text_diamond"), "120");
    CommonConst::SetRewardAniStatus(false);
    EXPECT_EQ(RewardConst::Instance().S_DiamondsText->Text(), "120") << "the fly-in rolls this text";

    // Count gives a reference to a running counter, so it is bound before the taps and read after
    // them. A plain int copy would stay at its first value.
    const int& redeems = Count(UICtrlMsg::C_OpenRedeemUI);
    Run("tap BasicInfoUI/com_Info/btn_diamond\ntap BasicInfoUI/com_Info/btn_cash");
    EXPECT_EQ(redeems, 2);
}

TEST_F(BasicInfo, WithoutGiftsItHidesTheCashAndLeadsToTheInvitation) {
    StartWorld({"--switch", "BasicInfoUI=on", "--gifts", "off"});
    Shot("BasicInfoUI_giftOff");
    EXPECT_EQ(Text("BasicInfoUI/com_Info/text_cash"), "(not shown)");
    const int& invitations = Count(UICtrlMsg::C_OpenInviteUI);
    Run("tap BasicInfoUI/com_Info/btn_diamond");
    EXPECT_EQ(invitations, 1);
}

TEST_F(BasicInfo, AStripWithARedeemTitleRestsItForTwelveHoursAfterATap) {
    // The name is what the script paths below start with. The base class binds first, because the
    // override then replaces its title controller with the one found in the strip.
    struct Strip : BasicInfoUI {
        Strip() { uiName = "Strip"; }
        void OnBind() override {
            BasicInfoUI::OnBind();
            cont_RedeemTitle = ui->com_Info->cont_redeemTitle;
        }
    };
    StartWorld();
    const auto strip = MakeInitialised<Strip>(nullptr);
    strip->Open();
    // Setting the credit to exactly the exchange rate is enough for the title to show, and the
    // update itself is what refreshes the strip.
    const auto titleAfterRefresh = [&] {
        Saved().UpdateCredit(CommonGlobal::Instance().CreaditExchangeRate());
        return strip->ui->com_Info->cont_redeemTitle->PageName();
    };
    EXPECT_EQ(titleAfterRefresh(), "show");
    Run("tap Strip/com_Info/btn_redeemTitle");
    EXPECT_EQ(titleAfterRefresh(), "close");
    // Moves the stored tap back by 43200 seconds, so a rest of exactly twelve hours already counts
    // as over.
    Saved().SetLastRedeemTitleTime(DateTimeMgr::GetCurrTimestamp() - 12 * 3600);
    EXPECT_EQ(titleAfterRefresh(), "show");
}

using DebugTools = MarketTest;

TEST_F(DebugTools, TheyExistInEveryRunAndChangeNothingUntilCalled) {
    Start();
    EXPECT_EQ(DebugObj::Instance().Object().Name(), "test_DebugObj");
    EXPECT_EQ(DebugObj::Instance().preference, Saved().preferences);
    EXPECT_EQ(Saved().Coin(), Preferences().coin);
    EXPECT_EQ(Saved().Exp(), 0);

    TestLogicMgr& cheats = TestLogicMgr::Instance();
    cheats.TestShopNpcBus();
    cheats.shopLevelUp();
    cheats.OpenStore();
    // A named local lives on through the final wait, while a temporary would be destroyed at the
    // end of this statement.
    const TestObjPool pools("Skeleton/spark");
    EXPECT_GT(Saved().Coin(), cheats.addCoins);
    EXPECT_EQ(Saved().ShopList()[0]->lv, 2);
    Run("until open StoreUI\nwait 1");
}

}  // namespace
}  // namespace Testing
