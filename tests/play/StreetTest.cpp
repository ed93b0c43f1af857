// The camera, and what stands or passes in the street, by real touches on the world.
#include "framework/engine/CameraMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/buffs/BuffModel.h"
#include "game/world/CameraSystem.h"
#include "game/world/Checkout.h"
#include "game/world/Counter.h"
#include "game/world/EffectSystem.h"
#include "game/world/OrderCarSystem.h"
#include "game/world/OutdoorBuffSystem.h"
#include "game/world/PathfindSystem.h"
#include "game/world/ShopPeople.h"
#include "runtime/render/Screen.h"
#include "support/WorldTest.h"

namespace GamePlay {
namespace {

// Each test starts a world of its own and works through real touches, so positions go from world
// to screen before they are used.
class StreetTest : public WorldTest {
protected:
    void SetUp() override { StartWorld(); }

    static Camera& View() { return *CameraMgr::Instance().mainCamera; }
    // The camera and the touches count y from opposite edges. After the flip a result can go
    // straight into a tap or drag.
    static Vec2 OnScreen(Vec3 point) { return Screen::FlipY(View().WorldToScreenPoint(point)); }

    // The shown objects of a container whose names begin so.
    static std::vector<SceneObject*> Shown(const Handle<SceneObject>& root, std::string_view name) {
        // Used objects stay in the container hidden, so counting children alone would include
        // them. The erasing works on a copy of the list and leaves the scene as it is.
        std::vector<SceneObject*> found = root->Children();
        std::erase_if(found,
                      [&](auto* object) { return !object->IsActiveSelf() || !object->Name().starts_with(name); });
        return found;
    }
    static std::vector<SceneObject*> InStreet(std::string_view name) { return Shown(World().enviromentRoot, name); }
    // Marks of other offers may be up already, so tests compare this with an earlier count.
    static int Marks() { return static_cast<int>(Shown(World().effectRoot, "BuffTipsHud").size()); }

    // Without the level-up window, which would take the next tap.
    static void OpenQuietly(E_Function feature) {
        PreferencesMgr::Instance().preferences->level = LogicHelp::GetFunctionOpenLevel(feature);
    }
    void RaiseMarketLevel() {
        // The message carries this same data, so the level must be raised first. The step then
        // gives the world a frame to act on it.
        ++World().marketData->lv;
        Send(UICtrlMsg::ChangeShopTemplate, World().marketData);
        Game().Step();
    }
};

using WorldCameraTest = StreetTest;

TEST_F(WorldCameraTest, ADragCarriesTheMarketAlongAndIsNoTap) {
    const Vec3 checkout = World().checkouts[0]->pos;
    const Vec2 before = OnScreen(checkout);
    // The drag begins on the desk and is only 12 pixels long, close to a tap. The desk must follow
    // by 9.5 to 12.5 pixels and its message must stay away.
    Run(Format("drag {0} {1} {2} {3}\nwait 1", before.x, before.y - 10, before.x - 12, before.y - 10));
    EXPECT_NEAR(OnScreen(checkout).x, before.x - 11, 1.5);
    EXPECT_FALSE(Shows(LogicConst::NotOpenStr));

    // A pull of 100 pixels has to move the desk between 86 and 92.
    Run("drag 360 700 260 600\nwait 1");
    EXPECT_NEAR(OnScreen(checkout).y, before.y - 89, 3);
    // A true tap on the same desk does bring the message, so its absence above was due to the
    // drag.
    Run("tap world " + World().checkouts[0]->go->Path() + "\nwait 0.3");
    EXPECT_TRUE(Shows(LogicConst::NotOpenStr));
}

TEST_F(WorldCameraTest, DragsStopAtTheBorderOnEverySide) {
    const SceneObject& border = *World().market->com.borderPointsGo;
    const auto corner = [&](int index) { return border.Child(index)->Position(); };
    // The four points are taken in child order, which makes them the corners of the outline one
    // after another.
    const Polygon4 polygon({corner(0), corner(1), corner(2), corner(3)});
    const Vec3 start = World().market->com.groundPos;

    for (const Vec2 way : {Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1), Vec2(1, 1)}) {
        // Every direction starts from the same point, otherwise the border reached before would
        // shape the next result.
        Send(UICtrlMsg::CenterScreen, start);
        Run("wait 0.4");
        // From the middle of the screen, (1, 0) leads to (700, 640) and the diagonal to (700,
        // 980).
        const Vec2 to = Vec2(360, 640) + way * 340.f;
        // Six long drags push on against the border after it is reached, and each pause lets the
        // movement settle.
        for (int i = 0; i < 6; ++i) Run(Format("drag 360 640 {0} {1}\nwait 0.8", to.x, to.y));

        // The point at which the line of sight meets the plane of the border.
        const Vec3 seen = polygon.GetPointByVerticalPoint(View().Object().Position(), View().Object().Forward());
        // Just short of the point is inside and just past it is outside, so the view stopped at
        // the edge itself. If it is 20 units from the start, the edge lies within 0.4 of it.
        EXPECT_TRUE(polygon.IsInPolygon(Lerp(start, seen, 0.98f))) << way.x << ", " << way.y;
        EXPECT_FALSE(polygon.IsInPolygon(Lerp(start, seen, 1.02f))) << way.x << ", " << way.y;
    }
}

TEST_F(WorldCameraTest, TheWheelAndAPinchZoomWithinLimitsAndLeaveTapsWorking) {
    Input::PushPointerMove({360, 640});
    // Fifteen turns go well past either limit, so the size must end at exactly 10 or 30. The
    // outward turn comes last because the pinch below starts from 30.
    for (const auto& [notches, size] : {std::pair{3.f, 10.f}, {-3.f, 30.f}}) {
        for (int turn = 0; turn < 15; ++turn) {
            Input::PushWheel(notches);
            Run("wait 0.1");
        }
        EXPECT_EQ(View().orthographicSize, size);
    }

    const Vec3 position = View().Object().Position();
    Input::PushPointerDown({340, 640}, 1);
    Run("wait 0.05");
    // The second finger lands 40 pixels from the first. The moves then take the pair from 60 to
    // 600 pixels apart around a fixed middle.
    Input::PushPointerDown({380, 640}, 2);
    for (int spread = 30; spread <= 300; spread += 30) {
        Run("wait 0.01");
        Input::PushPointerMove({360 - spread, 640}, 1);
        Input::PushPointerMove({360 + spread, 640}, 2);
    }
    Run("wait 0.1");
    // The zoom follows the difference of the squared distances, counted from the first move at 60
    // and not from the landing at 40. That is 356400 / 720 * 0.01 = 4.95, so 25.05 is expected.
    EXPECT_NEAR(View().orthographicSize, 30 - (600 * 600 - 60 * 60) / 720.0 * 0.01, 0.01);

    // The finger that stays down neither drags nor taps.
    Input::PushPointerUp({660, 640}, 2);
    Run("wait 0.5");
    // With one finger still down the gesture is not over, so the flag stays up while the camera
    // keeps its place.
    EXPECT_TRUE(LogicConst::isDraging);
    EXPECT_EQ(View().Object().Position(), position);
    Input::PushPointerUp({60, 640}, 1);
    // Neither the end of the pinch nor a turn of the wheel may leave the flag up.
    Input::PushWheel(1);
    Run("wait 0.3");
    EXPECT_FALSE(LogicConst::isDraging);
}

TEST_F(WorldCameraTest, WindowsCanCentreOnAPointOrShowItAboveTheirPanel) {
    // A reference to a running count, so it follows messages that arrive later.
    const int& finished = Count(UICtrlMsg::CenterScreenFinish);
    Run("send ui 102014 [4, 0, 9]\nwait 0.5");
    EXPECT_LT(glm::distance(OnScreen({4, 0, 9}), Vec2(360, 640)), 1);
    EXPECT_EQ(finished, 1);

    Run("send ui 100041 [-4, 0, 2]\nwait 0.5");
    EXPECT_EQ(View().orthographicSize, CameraBehaviour::targetSize);
    // The point belongs 299 pixels above the middle of the screen, which leaves the lower part to
    // the panel.
    EXPECT_LT(glm::distance(OnScreen({-4, 0, 2}), Vec2(360, 341)), 1);
}

TEST_F(StreetTest, AVanTakesTapsOnlyWhileParkedAndPaysEvenBeyondThirtyTwoBits) {
    OpenQuietly(E_Function::OrderTrunk);
    Run(Format("set priceLv {0}", idleVOModel::Instance().GetLastVOId()));
    // Read after the price level is set, because the payment is expected to follow from the profit
    // at that level.
    const double profit = LogicHelp::GetAllStoreUpsaleProfit();
    // 1e10 is beyond 32 bits, yet a float holds it exactly, so the payment can be checked to
    // within two parts in ten billion.
    CommonVOStatic::orderValue = {1e10f};
    const int& orders = Count(UICtrlMsg::CompleteOrder);

    WaitUntil([] { return !World().orderCars.empty(); });
    // The test keeps its own handle, as it still asks about the van after the world has let it go.
    const auto van = World().orderCars[0];
    const Vec3 spot = World().marketSys->GetOrderCarPos(0);
    Send(UICtrlMsg::CenterScreen, spot);
    // Within one unit of its spot the van is still rolling, and a tap at that moment must not
    // complete the order.
    WaitUntil([&] { return glm::distance(van->go->Position(), spot) < 1; });
    Run("tap world " + van->go->Path());
    EXPECT_EQ(orders, 0);

    WaitUntil([&] { return van->isStop; });
    Shot("World_van");
    const double coins = PreferencesMgr::Instance().Coin();
    // Two taps in a row must complete and pay one order, not two.
    Run("tap world " + van->go->Path() + "\ntap world " + van->go->Path());
    EXPECT_EQ(orders, 1);
    EXPECT_NEAR(PreferencesMgr::Instance().Coin() - coins, profit * 1e10, profit * 2);
    // The spot is free as soon as the order is done, while the van is still driving off.
    EXPECT_EQ(World().orderCarSys->GetFreeSpotIdx(), 0);
    WaitUntil([&] { return van->IsGone(); });
}

TEST_F(StreetTest, VansFillTheSpotsAndAMarketChangeEndsTheirDrives) {
    OpenQuietly(E_Function::OrderTrunk);
    // One more van is asked for than there are spots, and the extra request must add none.
    for (int i = 0; i < CommonVOStatic::order_maxCarCount + 1; ++i) World().orderCarSys->CreateShareOrder(i == 0);
    ASSERT_EQ(std::ssize(World().orderCars), CommonVOStatic::order_maxCarCount);
    // This van is now leaving. The market change drops it and keeps the others.
    World().orderCarSys->CheckoutOrder(*World().orderCars[0]);

    RaiseMarketLevel();
    ASSERT_EQ(std::ssize(World().orderCars), CommonVOStatic::order_maxCarCount - 1);
    Run("wait 2");
    for (const auto& van : World().orderCars) {
        EXPECT_TRUE(van->isStop);
        // Looked up by the van's own spotIdx, because list positions no longer match spots once
        // the first van is gone. The change must put the vans exactly on their spots.
        EXPECT_EQ(van->go->Position(), World().marketSys->GetOrderCarPos(van->spotIdx));
    }
}

TEST_F(StreetTest, TheBusIsTakenByATapBringsItsGuestsAndLeaves) {
    const auto buffs = BuffModel::GetModel();
    EXPECT_THAT(InStreet("Bus"), testing::IsEmpty());
    const int marks = Marks();
    buffs->guestCountBuffData->BeginBuff();
    WaitUntil([] { return World().outdoorBuffSys->hasBusTips; });
    EXPECT_EQ(Marks(), marks + 1);

    // The bus waits behind a mark, and at(0) throws if none is in the street, which fails the test
    // at this point.
    LookAndTap(*InStreet("Bus").at(0));
    Run("until open BuffConfirmUI\nwait 0.5");
    const int guests = buffs->GetGuestCount();
    Run("tap BuffConfirmUI/btn_ad2\nuntil closed BuffConfirmUI");
    // The same guest is seen on many passes and may leave before the bus does, so the ids are
    // gathered in a set until the street is empty.
    std::set<std::string> arrived;
    WaitUntil([&] {
        for (const auto& shopper : World().shopPeoples) {
            if (shopper->shopPeopleType == ShopPeopleType::Guest) arrived.insert(shopper->instId);
        }
        return InStreet("Bus").empty();
    });
    EXPECT_EQ(std::ssize(arrived), guests + 1);
    EXPECT_EQ(Marks(), marks);
}

TEST_F(StreetTest, AMarketChangeParksAnArrivingBusAndHidesALeavingOne) {
    const auto buffs = BuffModel::GetModel();
    buffs->guestCountBuffData->BeginBuff();
    // Half a second in, the bus is still driving up. The change must put it at once on the second
    // point of its path, where it can be tapped.
    Run("wait 0.5");
    RaiseMarketLevel();
    ASSERT_EQ(InStreet("Bus").size(), 1u);
    EXPECT_EQ(InStreet("Bus")[0]->Position(), World().pathfindSys->GetShopPeopleBusPath()[1]);
    LookAndTap(*InStreet("Bus")[0]);
    EXPECT_TRUE(IsOpen("BuffConfirmUI"));

    // Turning the offer down sends the bus away. A change that comes while it is leaving must hide
    // it and not park it again.
    buffs->GuestCountResult(false);
    Run("wait 0.5");
    RaiseMarketLevel();
    EXPECT_THAT(InStreet("Bus"), testing::IsEmpty());
}

TEST_F(StreetTest, EachThingInTheStreetOpensItsWindow) {
    OpenQuietly(E_Function::ShopEntrance);
    // The feature and the coin buff are turned on first, with time to take effect, because the
    // loop expects all four things in the street.
    BuffModel::GetModel()->coinData->BeginBuff();
    Send(UICtrlMsg::CoinTipStateChange);
    Run("wait 3");

    const std::tuple<const char*, UICtrlMsg, UICtrlMsg> things[] = {
        {"Billboard", UICtrlMsg::PromotionUI_Open, UICtrlMsg::PromotionUI_Close},
        {"Truck", UICtrlMsg::FastMergeUI_Open, UICtrlMsg::FastMergeUI_Close},
        {"Btn_Build", UICtrlMsg::ManagementUI_Open, UICtrlMsg::ManagementUI_Close},
        {"Anim_KhalifaTower", UICtrlMsg::BuffConfirmUI_Open, UICtrlMsg::BuffConfirmUI_Close},
    };
    for (const auto& [name, open, close] : things) {
        const int& opened = Count(open);
        ASSERT_EQ(InStreet(name).size(), 1u) << name;
        LookAndTap(*InStreet(name)[0]);
        EXPECT_EQ(opened, 1) << name;
        // Left open, this window would take the tap meant for the next thing.
        Send(close);
        Run("wait 1");
    }
}

TEST_F(StreetTest, AQuickOfferAlsoMarksWhatIsBuiltWhileItIsUp) {
    const auto buffs = BuffModel::GetModel();
    RaiseMarketLevel();
    const int marks = Marks();
    buffs->quickBuyData->BeginBuff();
    buffs->quickBalanceData->BeginBuff();

    // A copy of the first checkout's data, so that the new id does not change the original. Both
    // offers are already running when its desk is built.
    const auto checkout =
        World().checkoutDatas().emplace_back(std::make_shared<CheckOutData>(*World().checkoutDatas()[0]));
    ++checkout->id;
    Send(UICtrlMsg::UnlockCheckOut, checkout);
    Game().Step();
    // Three marks for two offers: the desk that came later must have been given one as well.
    EXPECT_EQ(Marks(), marks + 3);

    BuffTipPtr offered;
    Listen(UICtrlMsg::BuffConfirmUI_Open, {this, [&](const Payload& offer) { offered = offer.Get<BuffTipPtr>(); }});
    Send(UICtrlMsg::CenterScreen, World().checkouts[1]->pos);
    Run("wait 0.4");
    // Aims half a unit above the desk's foot.
    const Vec2 desk = OnScreen(World().checkouts[1]->pos + Vec3(0, 0.5f, 0));
    Run(Format("tap {0} {1}", desk.x, desk.y));
    // The window must be given the very offer that belongs to checkouts, not the other one that is
    // up at the same time.
    EXPECT_EQ(offered, buffs->quickBalanceData);

    // Declining both offers must clear all their marks, the late one included.
    buffs->QuickBuyResult(false);
    buffs->QuickBalanceResult(false);
    Game().Step();
    EXPECT_EQ(Marks(), marks);
}

TEST_F(StreetTest, DepotMenWalkThereAndBackAcrossAMarketChangeAndAreReused) {
    // The second round shows that men who have gone home are used again.
    for (int round = 0; round < 2; ++round) {
        Send(UICtrlMsg::DoubleMoneySucceed);
        Run("wait 3");
        EXPECT_EQ(InStreet("deliverGoodsPeople").size(), 1u);
        RaiseMarketLevel();
        const SceneObject& first = *InStreet("deliverGoodsPeople").at(0);
        // The goal is asked for anew on each pass, since the market has just changed under the
        // man's feet. The reference holds on to the same man, who must finish his walk.
        WaitUntil([&] { return glm::distance(first.Position(), World().marketSys->GetMainPos(0)) < 0.1f; });
        Run("wait 10");
        WaitUntil([] { return InStreet("deliverGoodsPeople").empty(); });
    }
    // This counts hidden men too. New ones made in each round would push the number past 3.
    EXPECT_LE(std::ranges::count(World().enviromentRoot->Children(), "deliverGoodsPeople", &SceneObject::Name), 3);
}

TEST_F(StreetTest, TheCameraFollowsTheDecoratorsUntilTheirShowEnds) {
    const int& finished = Count(UICtrlMsg::FinishWorkerShow);
    Send(UICtrlMsg::StartWorkerShow);
    Run("wait 2");
    // Two seconds in, the decorators are within a pixel of the middle of the screen, so the camera
    // is keeping up with them.
    EXPECT_LT(glm::distance(OnScreen(InStreet("upfitterRoot").at(0)->Position()), Vec2(360, 640)), 1);
    Shot("World_decorators");
    EXPECT_EQ(finished, 0);
    // The show must end between 2 and 3.6 seconds after its start, with one message, and leave
    // none of its people visible.
    Run("wait 1.6");
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(InStreet("upfitterRoot"), testing::IsEmpty());
}

TEST_F(StreetTest, ChangesThatComeTogetherShareOneScanAndTheGroundGrowsOnce) {
    const int& scans = Count(GamePlayMsg::ScanComplete);
    const Vec3 scale = World().market->com.groundTf->LocalScale();
    // The address is kept to tell whether the street's path is still the same object and has not
    // been built again.
    const WaypointPath* street = &World().pathfindSys->GetShopWayPointByIdx(0);
    Send(GamePlayMsg::SceneCounterChange);
    // The second change comes 0.05 seconds after the first, close enough for one scan to serve
    // both.
    Run("wait 0.05");
    Send(GamePlayMsg::SceneCheckoutChange);
    Run("wait 0.5");
    EXPECT_EQ(scans, 1);
    // The ground had its size before the scan, so growing it again would show here.
    EXPECT_EQ(World().market->com.groundTf->LocalScale(), scale);
    EXPECT_EQ(&World().pathfindSys->GetShopWayPointByIdx(0), street);
}

TEST_F(StreetTest, EveryDisplayShowsAndGoesBackToThePool) {
    EffectSystem& effects = *World().effectSys;
    const int dish = foodVOModel::Instance().GetFirstVOId();
    SceneObject& wearer = SceneObject::Create("wearer");
    wearer.SetPosition({-1, 1, 1});
    effects.PlayEmoji(EmojiType::AngerExit, wearer);
    // The emoji was added just now, so it is the last child. The handles are kept for watching the
    // objects after they are hidden.
    const Handle<SceneObject> emoji = World().effectRoot->Children().back();
    const Handle<SceneObject> bar = effects.PlayRedProgress({0, 1, 4}, 2).Object();
    const Handle<SceneObject> bubble = effects.PlayNeedShopHud({-4, 1, 3}, 2, dish).Object();
    effects.PlayCheckoutDiamondEffect(12, {4, 1, 8});
    int taps = 0;
    // The callback counts taps, so the touch further down must reach it through the world.
    const Handle<OrderHudBehaviour> order = effects.PlayOrderHud({0, 1, 9}, {{dish, 2, 1}}, [&] { ++taps; });
    Run("wait 0.4");
    Shot("World_huds");
    Run("tap world " + order->Object().Path());
    EXPECT_EQ(taps, 1);

    wearer.SetActive(false);
    Game().Step();
    // With its wearer hidden the emoji shrinks to nothing at once, but it returns to the pool
    // later.
    EXPECT_EQ(emoji->LocalScale(), Vec3(0));
    // The order display is given back by hand. The other three are awaited below and must go by
    // themselves when their time is up.
    effects.ReleaseOrderHud(order);
    WaitUntil([&] { return !bubble->IsActiveSelf(); });
    WaitUntil([&] { return !bar->IsActiveSelf(); });
    WaitUntil([&] { return !emoji->IsActiveSelf(); });
}

}  // namespace
}  // namespace GamePlay
