// The first market, its stores' windows and shelves, its expansion and its checkouts.
#include "game/economy/stores/StoreItem.h"
#include "runtime/widgets/Widgets.h"
#include "support/StillMarket.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Level, Price and Entry all take the market level itself, counted from 1. It has to be a level
// that the current market has a row for.
class Stores : public StillMarket {
protected:
    static const shopUpVO& Level(int lv) { return *LogicHelp::GetShopUpVOByShopAndLv(Market().id, lv); }
    static double Price(int lv) { return LogicHelp::GetDoubleNumByValues(Level(lv).consume, Level(lv).unit); }
    // The list counts from 0, so level 2 is at ManagementUI/list_expansion/1.
    static std::string Entry(int lv) { return Format("ManagementUI/list_expansion/{0}", lv - 1); }

    // Without the show.
    static void RaiseMarket() {
        // The level must rise before the messages go out, because they carry the shop's current
        // data. The new store joins the list on the way, so back() is read last; earlier it would
        // still be the previous store.
        ++Market().lv;
        Send(UICtrlMsg::ShopLevelUp, LogicHelp::GetCurShopData());
        Send(UICtrlMsg::ChangeShopTemplate, LogicHelp::GetCurShopData());
        Send(UICtrlMsg::ChangeStoreTemplate, Saved().StoreList().back());
    }
};

TEST_F(Stores, ANewPlayerGetsAMarketAndALaterStartOnlyRepairsIt) {
    StartStill();
    ASSERT_EQ(Saved().ShopList().size(), 1);
    EXPECT_EQ(Saved().CurShopId(), CommonVOStatic::defaultShopId);
    EXPECT_EQ(Saved().MaxShopId(), CommonVOStatic::defaultShopId);
    ASSERT_EQ(Saved().StoreList().size(), 1);
    EXPECT_EQ(Saved().StoreList()[0]->id, Level(1).unlock);
    EXPECT_EQ(Saved().CustomerUnlockList(), newStoreVOModel::Instance().GetVO(Level(1).unlock)->unlock);
    EXPECT_EQ(Save()["shopList"][0]["checkOutList"], Json::parse(R"([{"id": 1, "lv": 0}])"));

    // Leaves a save that contradicts itself: level 2 without the second store, and no checkout at
    // all. The next start has to supply both.
    Market().lv = 2;
    Market().checkOutList.clear();
    Saved().SaveShopList();
    // Level asks the live market, so the id is taken before the game quits.
    const int second = Level(2).unlock;
    Quit();

    // The first start repairs and the second finds a sound save. Had the repair been repeated, the
    // sizes would grow past 2 and 1.
    for (int start = 0; start < 2; ++start) {
        GameProcess game;
        game.Run("until started");
        const Json save = game.Save();
        ASSERT_EQ(save["storeList"].size(), 2);
        EXPECT_EQ(save["storeList"][1]["id"], second);
        EXPECT_EQ(save["shopList"][0]["checkOutList"].size(), 1);
        EXPECT_EQ(game.Stop(), 0);
    }
}

TEST_F(Stores, TheWindowPagesThroughTheStoresAndTrainsWaitersUpToTheCounterLimit) {
    StartStill();
    RaiseMarket();
    StoreData& second = *Saved().StoreList()[1];
    // Opened on the first of two stores, the window has no page before it. One step on it is at
    // the last store and has none after it.
    Open(UICtrlMsg::StoreUI_Open, Saved().StoreList()[0]->id);
    Shot("StoreUI");
    EXPECT_FALSE(At("StoreUI/btn_lastPage").IsVisible());
    Run("tap StoreUI/btn_nextPage");
    EXPECT_TRUE(At("StoreUI/btn_lastPage").IsVisible());
    EXPECT_FALSE(At("StoreUI/btn_nextPage").IsVisible());

    // One coin short must change nothing, and the exact cost must be enough and leave 0.
    const double cost = second.GetLevelUpWaiterCost();
    Saved().SetCoin(cost - 1);
    Run("tap StoreUI/btn_upgrade2");
    EXPECT_EQ(second.waiterLv, 1);
    Saved().SetCoin(cost);
    Run("tap StoreUI/btn_upgrade2");
    EXPECT_EQ(second.waiterLv, 2);
    EXPECT_EQ(Saved().Coin(), 0);

    // These rows replace the configured ones: each waiter level costs 1 coin and a counter takes 6
    // people. Going from 2 to 6 is then four rises, which leaves 96 of 100 coins.
    SetRows<upWaiterVOModel>(Format(R"([{{"id": {0}, "cost": [1, 1, 1, 1, 1, 1, 1, 1, 1]}}])", second.id));
    SetRows<CounterPeopleVOModel>(
        R"([{"id": 1, "peopleCount": 6}, {"id": 2, "peopleCount": 6}, {"id": 3, "peopleCount": 6}])");
    Saved().SetCoin(100);
    // After 0.4 seconds the hold has not begun to repeat. By one second all four rises are done,
    // and the limit of 6 stops further spending although coins are left.
    Hold("StoreUI/btn_upgrade2", 0.4f);
    EXPECT_EQ(second.waiterLv, 2);
    Run("wait 0.6");
    LetGo();
    EXPECT_EQ(second.waiterLv, 6);
    EXPECT_EQ(Saved().Coin(), 96);
}

TEST_F(Stores, AShelfSlotIsBoughtFilledAndCleared) {
    StartStill();
    Open(UICtrlMsg::StoreUI_Open);
    StoreData& store = *Saved().StoreList()[0];
    // The slot is built by hand inside the open window, so that a tap can reach it by path and its
    // state can be set directly. It needs a size and a place for the tap to hit.
    auto& cell = At("StoreUI/btn_close").Parent()->AddChild(UI::G001_playing::btn_synthesis::CreateInstance());
    cell.SetName("slot");
    cell.SetSize({100, 100});
    cell.SetPosition({300, 600});
    const auto slot = MakeInitialised<StoreItem>(&cell);
    slot->index = 1;

    // The coins cover one purchase. Nothing gives the slot new data between the two taps, so the
    // second tries to buy again, finds 0 coins and shows the message.
    slot->SetData({E_ShelvesType::Unlocking, nullptr});
    Saved().SetCoin(store.GetLevelUpGridCost());
    Run("tap StoreUI/slot\ntap StoreUI/slot");
    EXPECT_EQ(store.gridLv, 2);
    EXPECT_EQ(Saved().Coin(), 0);
    EXPECT_TRUE(Shows("Not Enough Coin!!"));

    // The bag gets a dish that this store cooks, at level 3. The tap on the empty slot must put
    // that dish on sale under the slot's own index, 1.
    Run(Format(R"(set bagDataList [{{"id": {0}, "lv": 3}}])", store.GetCurCook()));
    slot->SetData({E_ShelvesType::Empty, nullptr});
    Run("tap StoreUI/slot");
    ASSERT_EQ(store.saleList.size(), 1);
    EXPECT_EQ(store.saleList[0]->index, 1);
    EXPECT_EQ(store.saleList[0]->lv, 3);
    Run("wait 0.6");
    EXPECT_GT(LogicConst::OneMinueProfit, 0);
    EXPECT_EQ(Text("StoreUI/text_frequency"), Format("{0:f1}/Min", store.OneMinueGuestCount()));

    // Given the dish now on sale, the same slot takes it off again when tapped.
    slot->SetData({E_ShelvesType::Shelves, store.saleList[0]});
    Run("tap StoreUI/slot");
    EXPECT_TRUE(store.saleList.empty());
}

TEST_F(Stores, LevelsThatRiseTogetherGetOnePopup) {
    StartStill();
    const Heard closings(UICtrlMsg::CloseStoreLevelUpUI);
    StoreData& store = *Saved().StoreList()[0];
    // Both rises happen before the script runs on, so they meet in one popup. It tells of Lv.1 to
    // Lv.2, and a single closing message shows that no second popup followed.
    store.AddLevel();
    store.AddLevel();
    Run("wait 1");
    Shot("StoreLevelUpUI");
    EXPECT_EQ(Text("StoreLevelUpUI/text_counterName"), store.storeVo()->name);
    EXPECT_EQ(Text("StoreLevelUpUI/text_lvBefore"), "Lv.1");
    EXPECT_EQ(Text("StoreLevelUpUI/text_lvAfter"), "Lv.2");
    Run("tap StoreLevelUpUI/btn_tap\nuntil closed StoreLevelUpUI");
    EXPECT_EQ(closings.Count(), 1);
}

TEST_F(Stores, TheNextLevelIsAnnouncedOnlyWhenOpenAndAffordableAndLevelFivePaysForIt) {
    StartStill();
    const Heard changes(UICtrlMsg::CanLevelUpShop);
    // At level 4 the feature is still shut, so neither having the price nor losing it is
    // announced.
    Saved().SetCoin(Price(2));
    Saved().SetLevel(4);
    Saved().SetCoin(0);
    EXPECT_EQ(changes.Count(), 0);

    // The balance is 0 here, so finding exactly Price(2) afterwards shows that level 5 paid it.
    // The next rise goes to at least 6 and to the level that opens the entrance, which sends the
    // first message. One coin less sends the second, with false.
    Saved().SetLevel(5);
    Saved().SetLevel(std::max(6, LogicHelp::GetFunctionOpenLevel(E_Function::ShopEntrance)));
    EXPECT_EQ(Saved().Coin(), Price(2));
    EXPECT_TRUE(LogicConst::canUnlockShop);
    Saved().SetCoin(Price(2) - 1);
    ASSERT_EQ(changes.Count(), 2);
    EXPECT_FALSE(changes.params[1].Get<bool>());

    // At the top level there is nothing left to buy, so no amount of coins may raise the flag.
    // Setting the coins is what has it worked out again.
    Market().lv = LogicHelp::GetShopMaxLv(Market().id);
    Saved().SetCoin(1e30);
    EXPECT_FALSE(LogicConst::canUnlockShop);
}

TEST_F(Stores, BuyingALevelPlaysItsShowAndOpensItsStore) {
    StartStill();
    const Heard finishes(UICtrlMsg::FinishSwitchShopProcedure);
    Saved().SetCoin(Price(2) - 1);
    Open(UICtrlMsg::ManagementUI_Open);
    // A second open message for a window that is already open must do no harm.
    Open(UICtrlMsg::ManagementUI_Open);
    Shot("ManagementUI_dear");
    // Level 1 is owned and level 3 has to wait for level 2, so the button belongs on the middle
    // row alone.
    for (const int lv : {1, 2, 3}) EXPECT_EQ(At(Entry(lv) + "/btn_level").IsOnStage(), lv == 2);
    // The reference is kept while the window stays open, to see the price turn from red to green
    // as soon as the coins suffice.
    const TextField& price = *At(Entry(2) + "/btn_level/text_cost").As<TextField>();
    EXPECT_EQ(price.TextColor(), Color::FromRgb(0xff0000));
    Run("tap " + Entry(2) + "/btn_level");
    EXPECT_EQ(Market().lv, 1);

    Saved().SetCoin(Price(2));
    EXPECT_EQ(price.TextColor(), Color::FromRgb(0x006e00));
    Shot("ManagementUI");
    Run("tap " + Entry(2) + "/btn_level");
    // The level and the payment take effect at the tap, before the show has run.
    EXPECT_EQ(Market().lv, 2);
    EXPECT_EQ(Saved().Coin(), 0);
    EXPECT_FALSE(IsOpen("ManagementUI"));
    EXPECT_THAT(Saved().CustomerUnlockList(), IsSupersetOf(newStoreVOModel::Instance().GetVO(Level(2).unlock)->unlock));

    Saved().SetCoin(1e6);
    Run("tap MainUI/btn_priceLvUp");
    EXPECT_EQ(Saved().PriceLv(), 0) << "the show takes the taps until the fitters are done";

    // The show needs game time to pass, so the clock is set to normal speed before its steps are
    // awaited.
    Clock::SetTimeScale(1);
    Run("wait 3.8");
    Shot("ShopLevelUI");
    Run("until open StoreUnlockUI\nwait 0.9");
    Shot("StoreUnlockUI");
    EXPECT_EQ(Text("StoreUnlockUI/text_storeName"), Saved().StoreList()[1]->storeVo()->name);
    Run("until closed ShopLevelUI\ntap StoreUnlockUI/btn_tap\nuntil closed StoreUnlockUI");
    EXPECT_EQ(finishes.Count(), 1);

    Open(UICtrlMsg::StoreUnlockUI_Open, Saved().StoreList()[0]);
    EXPECT_FALSE(IsOpen("StoreUnlockUI")) << "the first store came with the market";
}

TEST_F(Stores, ASecondPurchaseDuringTheShowBuildsBothCounters) {
    StartStill();
    const Heard built(UICtrlMsg::ChangeStoreTemplate);
    const Heard walkedIn(UICtrlMsg::FinishWorkerShow);
    Clock::SetTimeScale(1);
    // Enough for exactly two purchases, so the second cannot fail for want of coins.
    Saved().SetCoin(Price(2) + Price(3));
    Open(UICtrlMsg::ManagementUI_Open);
    Run("tap " + Entry(2) + "/btn_level");

    Open(UICtrlMsg::ManagementUI_Open);
    // Steps frame by frame to catch the moment after the workers have walked in and before a
    // counter is built. The limit of 600 frames ends the loop if the message never comes.
    for (int frame = 0; frame < 600 && walkedIn.Count() == 0; ++frame) Game().Step();
    Run("tap " + Entry(3) + "/btn_level");
    ASSERT_EQ(Market().lv, 3);
    EXPECT_EQ(built.Count(), 0);

    Run("until closed ShopLevelUI");
    std::vector<int> stores;
    // The payloads name the stores that were built, and ElementsAre demands both, once each and in
    // order of level.
    for (const Payload& store : built.params) stores.push_back(store.Get<std::shared_ptr<StoreData>>()->id);
    EXPECT_THAT(stores, ElementsAre(Level(2).unlock, Level(3).unlock));
}

// Row 0 is the first checkout. The offer to hire stands in the row after the last one hired, so it
// is row 1 here and moves to row 2 after a hire.
constexpr char kFirstRow[] = "CheckOutUI/list_items/0";
constexpr char kLevelUp[] = "CheckOutUI/list_items/0/btn_upgrade";
constexpr char kOffer[] = "CheckOutUI/list_items/1/com_buildCashier";

TEST_F(Stores, ACheckoutRisesByTapAndByHoldingAndNeedsItsCoinsEvenInTheGuide) {
    StartStill();
    CheckOutData& first = *Market().checkOutList[0];
    // The first wait lets the badge come on before anything listens. The second lets it go off
    // once a coin is missing, and that change is the message heard.
    Saved().SetCoin(first.GetLevelUpCost());
    Run("wait 1.1");
    const Heard badges(UICtrlMsg::CheckOutRedChange);
    Saved().SetCoin(first.GetLevelUpCost() - 1);
    Run("wait 1.1");
    // The guide hires a checkout for free but must not give away a level. The flag is static, so
    // it is taken back before the part that plays without the guide.
    LogicConst::isGuiding = true;
    Open(UICtrlMsg::CheckOutUI_Open);
    Run(Format("tap {0}", kLevelUp));
    EXPECT_EQ(first.lv, 0);
    ASSERT_GT(badges.Count(), 0);
    EXPECT_FALSE(badges.params.back().Get<bool>());
    LogicConst::isGuiding = false;

    Saved().SetCoin(first.GetLevelUpCost());
    Run("wait 0.6");
    EXPECT_TRUE(badges.params.back().Get<bool>());
    Shot("CheckOutUI_full");
    Run(Format("tap {0}", kLevelUp));
    EXPECT_EQ(Saved().Coin(), 0);
    EXPECT_EQ(Text(Format("{0}/text_lv", kFirstRow)), "Lv.1");
    // The pace per minute at level 1. With upSped 0.5 and initialSped 6 it is 60 * 1.5 / 6, shown
    // as 15.0/M. With a single checkout the total at the top must be the same.
    const std::string speed = Format("{0:f1}/M", 60 * (1 + first.vo()->upSped) / first.vo()->initialSped);
    EXPECT_EQ(Text(Format("{0}/text_speed", kFirstRow)), speed);
    EXPECT_EQ(Text("CheckOutUI/com_cashUp/text_speed"), speed);

    first.SetGuestCount(3);
    EXPECT_EQ(Text(Format("{0}/text_guest", kFirstRow)), "3");

    Saved().SetCoin(1e30);
    // The hold grows with the number of levels: a levelMax of 50 gives 1 + 3 = 4 seconds.
    Hold(kLevelUp, 1 + 0.06f * first.vo()->levelMax);
    LetGo();
    EXPECT_EQ(first.lv, first.vo()->levelMax);
    EXPECT_TRUE(Shows("MAX"));
}

TEST_F(Stores, ACheckoutHiredBeforeTheFloorHasGrownGetsItsDeskWithIt) {
    StartStill();
    // The loop below raises the bare number and sends nothing, so the data already allow a second
    // checkout while the world keeps its old floor.
    Saved().SetCoin(1e30);
    while (Market().GetModelVo()->checkoutMax < 2) ++Market().lv;
    Open(UICtrlMsg::CheckOutUI_Open);
    Run(Format("tap {0}/btn_employ", kOffer));
    EXPECT_EQ(Market().checkOutList.size(), 2);
    // The hire is in the data at once, but its desk has to wait for the message that makes the
    // floor grow.
    EXPECT_EQ(Dump()["world"]["checkouts"].size(), 1);
    Send(UICtrlMsg::ChangeShopTemplate, LogicHelp::GetCurShopData());
    EXPECT_EQ(Dump()["world"]["checkouts"].size(), 2);
}

TEST_F(Stores, TheNextCheckoutNeedsRoomAndCoins) {
    StartStill();
    const std::string employ = Format("tap {0}/btn_employ", kOffer);
    const std::string tip = Format("{0}/text_unlockTip", kOffer);
    // The market must begin with room for one checkout, or the refusal below would prove nothing.
    ASSERT_EQ(Market().GetModelVo()->checkoutMax, 1);
    Saved().SetCoin(1e30);
    Open(UICtrlMsg::CheckOutUI_Open);
    Run(employ);
    EXPECT_EQ(Market().checkOutList.size(), 1);
    EXPECT_TRUE(At(tip).IsVisible());

    while (Market().GetModelVo()->checkoutMax < 3) RaiseMarket();
    // There is room for three by now, so coins alone decide: one short is refused, the exact price
    // is taken in full.
    const double cost = LogicHelp::GetDoubleNumByUnitArray2(CheckoutVOModel::Instance().GetVO(2)->unlock);
    Saved().SetCoin(cost - 1);
    EXPECT_FALSE(At(tip).IsVisible());
    Run(employ);
    EXPECT_EQ(Market().checkOutList.size(), 1);

    Saved().SetCoin(cost);
    Run(employ);
    EXPECT_EQ(Saved().Coin(), 0);
    EXPECT_EQ(Text("CheckOutUI/com_cashUp/text_num"), Format("2/{0}", CheckoutVOModel::Instance().GetCount()));

    LogicConst::isGuiding = true;
    Market().checkOutList[0]->lv = Market().checkOutList[0]->vo()->levelMax;
    Saved().SetCoin(1);
    Shot("CheckOutUI_hook_employment");
    Run("tap CheckOutUI/list_items/2/com_buildCashier/btn_employ");
    EXPECT_EQ(Saved().Coin(), 1) << "the guide's checkout is free";
    Quit();

    // A new process can know of the three checkouts only from the stored save, so the free one
    // must have been saved too.
    GameProcess again;
    again.Run("until started");
    EXPECT_EQ(again.Save()["shopList"][0]["checkOutList"].size(), 3);
}

}  // namespace
}  // namespace Testing
