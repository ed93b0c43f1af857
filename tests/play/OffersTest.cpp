// The video offers, the boosts that they give, and the talents.
#include "framework/core/DateTimeMgr.h"
#include "framework/core/app/AppConst.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/buffs/BuffModel.h"
#include "runtime/widgets/Controls.h"
#include "support/StillMarket.h"

namespace Testing {
namespace {

using Settings = CommonVOStatic;

// This and kValue are bare widget paths for the video helpers and Text(), whereas kDecline is a
// whole script command for Run().
constexpr char kAccept[] = "BuffConfirmUI/btn_ad2";
constexpr char kDecline[] = "tap BuffConfirmUI/btn_nothanks";
constexpr char kValue[] = "BuffConfirmUI/text_value";

class Offers : public StillMarket {
protected:
    static BuffModel& Buffs() { return *BuffModel::GetModel(); }
    // Server time in seconds, the clock in which the tests set the end of the double money.
    static int Now() { return DateTimeMgr::Instance().GetServerCurrTimestamp(); }
    void OpenOffer(const BuffTipPtr& offer) { Open(UICtrlMsg::BuffConfirmUI_Open, offer); }
    // Runs `next` as soon as the video's reward has landed, well before the offer's next poll.
    void WatchVideoThen(const std::string& button, const std::string& next) {
        // Waits for the advert to open before waiting for it to close. Without the first step the
        // second could be met before the advert has appeared.
        Run("tap " + button + "\nuntil open TestAdvert\nuntil closed TestAdvert\nwait 0.1\n" + next + "\nwait 0.6");
    }
};

TEST_F(Offers, TheBusComesAtItsLevelBringsWhatItShowedAndLeavesWhenIgnored) {
    StartStill();
    const BuffTipPtr bus = Buffs().guestCountBuffData;
    // A Heard collects messages with their parameters from its creation on, so both are made
    // before the feature is opened.
    const Heard supplies(UICtrlMsg::GuestCountSupply);
    const Heard departures(UICtrlMsg::GuestCountBuffNoThanks);
    // duration is how long the bus stays away and waitTime how long it then stays. The setting
    // gets the same second as the offer so that the next round is short as well.
    Settings::guestCountTime = bus->duration = 1;
    bus->waitTime = 2;
    OpenFeature(E_Function::GuestSupply);
    // The two waits bracket the one-second delay: no bus at 0.9 seconds, a bus at about 1.1.
    Run("wait 0.9");
    EXPECT_FALSE(bus->isShow);
    Run("wait 0.2");
    ASSERT_TRUE(bus->isShow);

    OpenOffer(bus);
    Shot("BuffConfirmUI_customers");
    // The text is kept before the video, because the window closes afterwards. The amount shown
    // must be the one sent with the supply message.
    const std::string shown = Text(kValue);
    SkipVideo(kAccept);
    Run("wait 2");
    EXPECT_TRUE(bus->isShow) << "it waits while its window is open, and a skipped video is no answer";
    WatchVideo(kAccept);
    ASSERT_EQ(supplies.Count(), 1);
    EXPECT_EQ(shown, Format("+ {0}", supplies.params[0].Get<int>()));
    EXPECT_FALSE(IsOpen("BuffConfirmUI"));

    // After the accepted video the bus is back about a second later. Left alone this time, it goes
    // after its two seconds and reports one departure.
    Run("wait 1");
    EXPECT_TRUE(bus->isShow);
    Run("wait 4");
    EXPECT_FALSE(bus->isShow);
    EXPECT_EQ(departures.Count(), 1);
}

TEST_F(Offers, ADeclinedOfferComesBackSoonerDownToItsFloor) {
    StartStill();
    Settings::goldMinusValue = 50;
    Settings::goldLeaseValue = 30;
    Settings::guestMinusValue = 1.5f;
    Buffs().coinData->duration = 120;
    // Each refusal takes 50 off, but never below 30: 120 gives 70, then 20 is raised to 30, and 30
    // stays. Accepting puts the full goldTime back.
    for (const float seconds : {70.f, 30.f, 30.f}) {
        Buffs().CoinResult(false, true);
        EXPECT_EQ(Buffs().coinData->duration, seconds);
    }
    Buffs().CoinResult(true, true);
    EXPECT_EQ(Buffs().coinData->duration, Settings::goldTime);

    Send(UICtrlMsg::BeginGuestCountBuffData);
    OpenOffer(Buffs().guestCountBuffData);
    Run(kDecline);
    // The same rule reached through the window's own button: one refusal takes 1.5 seconds off,
    // and the offer leaves the list of tips.
    EXPECT_EQ(Buffs().guestCountBuffData->duration, Settings::guestCountTime - 1.5f);
    EXPECT_TRUE(Buffs().buffTipDataList.empty());
}

TEST_F(Offers, WithoutGiftsTheCashMachinePaysCoinsAndTheBillboardStaysShut) {
    StartStill({"--gifts", "off"});
    Settings::buffChance = {-1, 2};
    // Equal ends leave no spread, so the payout can be worked out beforehand. With a store profit
    // of 200 it would be 200 * 5 + 5000 = 6000.
    Settings::goldArea = {4, 4};
    Settings::baseCoin = 5000;
    const double amount = LogicHelp::GetAllStoreUpsaleProfit() * 5 + 5000;
    // Starting from nothing makes the balance after the video equal to the payout.
    Saved().SetCoin(0);
    Send(UICtrlMsg::BeginCoinBuffData);
    EXPECT_TRUE(Buffs().IsGoldTip());
    OpenOffer(Buffs().coinData);
    Shot("BuffConfirmUI_coin");
    EXPECT_EQ(Text(kValue), LogicHelp::GetTwoPointCurrencyStr(amount));
    WatchVideo(kAccept);
    EXPECT_EQ(Saved().Coin(), amount);
    EXPECT_FALSE(Buffs().IsGoldTip());

    Open(UICtrlMsg::PromotionUI_Open);
    EXPECT_FALSE(IsOpen("PromotionUI"));
}

TEST_F(Offers, InTheGuideTheCashMachinePaysPayPalCashWithoutAVideo) {
    StartStill();
    const Heard claims(UICtrlMsg::GetRewardUI_Open);
    // The amount is cut to whole cents, not rounded: 0.879 becomes 0.87, where rounding would give
    // 0.88. The claim carries the cut value as well.
    Settings::ppArea = {0.879f, 0.879f};
    LogicConst::isGuiding = true;
    Send(UICtrlMsg::BeginCoinBuffData);
    OpenOffer(Buffs().coinData);
    Shot("BuffConfirmUI_advertiser");
    EXPECT_EQ(Text(kValue), "$ 0.87");
    // A plain tap without any waiting for an advert; the claim has to be there as soon as it
    // returns.
    Run(Format("tap {0}", kAccept));
    ASSERT_EQ(claims.Count(), 1);
    EXPECT_EQ(claims.params[0].Get<GetRewardData>().value, 0.87f);
    // The key names the setting from which the amount was drawn, so a claim from the billboard
    // carries another one.
    EXPECT_EQ(claims.params[0].Get<GetRewardData>().param->staticKey, "ppArea");
}

TEST_F(Offers, ALongQueueRaisesAQuickOfferExceptWhileItRunsOrWasJustDeclined) {
    StartStill();
    StoreData& store = *Saved().StoreList()[0];
    CheckOutData& checkOut = *Market().checkOutList[0];
    // The first pair is the pause in seconds after a refusal, the second is how long an accepted
    // offer runs, shown as 00:02.
    Settings::quickBuyTime = Settings::quickBalanceTime = 1;
    Settings::quickBuyDuration = Settings::quickBalanceDuration = 2;
    // The two queues go through the same steps. Each row holds its offer, the length that triggers
    // it, a way to set the queue and a way to read the service time; the lambdas refer to the
    // store and the checkout above and must not outlive them.
    const struct {
        const char* page;
        BuffTipPtr offer;
        int longQueue;
        Delegate<void(int)> setQueue;
        Delegate<float()> serviceSeconds;
    } kinds[] = {
        {"shopping", Buffs().quickBuyData, Settings::quickBuyMax, [&](int count) { store.SetGuestCount(count); },
         [&] { return store.GetBalanceTime(); }},
        {"settlement", Buffs().quickBalanceData, Settings::quickBalanceMax,
         [&](int count) { checkOut.SetGuestCount(count); }, [&] { return checkOut.GetRecieveSpeed(true); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.page);
        // Empties the queue first, so that the length rises from zero on each call even if it was
        // already long. The offer is read at once, without any game time passing.
        const auto raises = [&](int queue) {
            kind.setQueue(0);
            kind.setQueue(queue);
            return kind.offer->isShow;
        };
        // The same long queue raises nothing at level 1 and does at the last level. One guest
        // short of the limit is not enough.
        Saved().SetLevel(1);
        EXPECT_FALSE(raises(kind.longQueue));
        Saved().SetLevel(playerVOModel::Instance().GetLastVOId());
        EXPECT_FALSE(raises(kind.longQueue - 1));
        ASSERT_TRUE(raises(kind.longQueue));

        OpenOffer(kind.offer);
        Shot(Format("BuffConfirmUI_{0}", kind.page));
        EXPECT_EQ(Text(kValue), "00:02");
        Run(kDecline);
        EXPECT_FALSE(raises(kind.longQueue));
        // Just over the pause of one second, after which the same queue raises the offer again.
        Run("wait 1.1");
        ASSERT_TRUE(raises(kind.longQueue));

        OpenOffer(kind.offer);
        WatchVideo(kAccept);
        // While the offer runs, service takes no time and a long queue raises no second offer.
        EXPECT_EQ(kind.serviceSeconds(), 0);
        EXPECT_FALSE(raises(kind.longQueue));
        Run("wait 1");
        EXPECT_EQ(kind.offer->timeUpDuration, 1);
        Shot(Format("BuffTimeItem_{0}", kind.page));
        // The second half of the two seconds. Service must take time again and the list of running
        // offers must be empty, which is also how the next row of the table needs to find it.
        Run("wait 1");
        EXPECT_GT(kind.serviceSeconds(), 0);
        EXPECT_TRUE(Buffs().buffTimeDataList.empty());
    }
}

TEST_F(Offers, DoubleMoneyNeedsAWholeVideoCoolsDownAndOutlastsARestart) {
    StartStill();
    // Each video adds 1800 seconds, the next one can be watched after 4 seconds, and the total is
    // capped at 6 hours.
    Settings::doubleMoneyTime = 1800;
    Settings::doubleMoneyAdTime = 4;
    Settings::tapTimeMax = 6;
    Run("wait 1\nsend ui 101023\nsend ui 101023\nwait 0.6");
    SkipVideo("FastMergeUI/btn_watch");
    EXPECT_EQ(Text("FastMergeUI/text_cd"), "00:00:00");
    EXPECT_EQ(Saved().NextSuperVideoTime(), 0);

    // The second tap comes 0.1 seconds after the advert has closed and must meet the cool-down,
    // not a new advert.
    WatchVideoThen("FastMergeUI/btn_watch", "tap FastMergeUI/btn_watch");
    EXPECT_FALSE(IsOpen("TestAdvert")) << "the cool-down begins with the video";
    EXPECT_TRUE(Shows("Video is in CD"));
    EXPECT_NEAR(BuffModel::SuperSecond(), 1800, 1);
    Shot("FastMergeUI");
    // The empty list of goods still yields the full store profit, here doubled by the running
    // boost.
    EXPECT_EQ(Market().checkOutList[0]->GetBalanceMoney({}), 2 * LogicHelp::GetAllStoreUpsaleProfit());
    Run("wait 2\ntap FastMergeUI/btn_watch");
    Shot("FastMergeUI_cooling");
    EXPECT_TRUE(Shows("Video is in CD"));
    // Accepts 00:29:50 to 00:29:59, so up to ten seconds may have gone since the video without
    // failing the test.
    EXPECT_THAT(Text("FastMergeUI/text_cd"), testing::StartsWith("00:29:5"));

    Run("wait 3");
    // Starts 30 seconds below the cap. Another 1800 would make 23370 seconds, so the expected
    // 21600 shows that the surplus is dropped.
    Saved().SetSuperTime(Now() + 6 * 3600 - 30);
    WatchVideo("FastMergeUI/btn_watch");
    EXPECT_NEAR(BuffModel::SuperSecond(), 6 * 3600, 1);

    Run("tap MainUI/btn_priceLvUp");
    EXPECT_EQ(Saved().PriceLv(), 0) << "the window keeps taps from what lies under it";
    Run("tap FastMergeUI/btn_close\nuntil closed FastMergeUI");
    // The end is stored as a point in time, not as seconds left. The second process starts with
    // its clock a minute later and must still find the same value.
    const int end = Saved().SuperTime();
    Quit();

    GameProcess again(Later(60));
    again.Run("until started");
    EXPECT_EQ(again.Save()["superTime"], end);
}

TEST_F(Offers, TheBillboardPaysWhatItShowedThenCoolsDownAndRunsOut) {
    StartStill();
    const Heard claims(UICtrlMsg::GetRewardUI_Open);
    const Heard changes(UICtrlMsg::PropagandaBuffCanVideoChange);
    // Reads the newest announcement, so at least one must have arrived: back() on an empty list is
    // undefined.
    const auto isAvailable = [&] { return changes.params.back().Get<bool>(); };
    // Both ends are equal, and 1.4999 must be shown and paid as 1.49, cut and not rounded to 1.50.
    Settings::adPayple = {1.4999f, 1.4999f};
    Settings::buffCdTime = 3;
    Run("wait 1");
    Open(UICtrlMsg::PromotionUI_Open);
    Shot("PromotionUI");
    EXPECT_EQ(Text("PromotionUI/Text_paypalNumber"), "$ 1.49");
    SkipVideo("PromotionUI/btn_watch");
    EXPECT_EQ(claims.Count(), 0);

    WatchVideoThen("PromotionUI/btn_watch", "send ui 101021");
    EXPECT_FALSE(IsOpen("PromotionUI")) << "the cool-down begins with the video";
    ASSERT_EQ(claims.Count(), 1);
    EXPECT_EQ(claims.params[0].Get<GetRewardData>().value, 1.49f);
    EXPECT_EQ(claims.params[0].Get<GetRewardData>().param->staticKey, "adPayple");
    EXPECT_EQ(Saved().PropogandaAdCount(), 1);

    // One second is still inside the three-second cool-down, so the message opens nothing. The
    // further three seconds bring the offer back.
    Run("wait 1");
    Send(UICtrlMsg::PromotionUI_Open);
    EXPECT_FALSE(IsOpen("PromotionUI"));
    Run("wait 3");
    EXPECT_TRUE(isAvailable());
    // With the count at its maximum the billboard becomes unavailable although no cool-down is
    // running. The wait leaves time for the next announcement.
    Saved().SetPropogandaAdCount(Settings::adMax);
    Run("wait 1.1");
    EXPECT_FALSE(isAvailable());
}

TEST_F(Offers, ThePromotionBoostRaisesTheShopperRateWhileItRuns) {
    StartStill();
    SetRows<superVOModel>(R"([{"id": 1, "buff1": 2, "buff2": 0.5, "dex": "Super Chef"}])");
    // The second value is the gain in shoppers: 1 adds the whole usual rate once more, hence the
    // factor of 2 below.
    SetRows<propagandaVOModel>(R"([{"id": 1, "buff1": 0.25, "buff2": 1, "dex": "Flyers"}])");
    OpenFeature(E_Function::PropogandaBuff);
    const Heard rates(UICtrlMsg::GuestSpeedChange);
    // Taken before the boost starts, because the rate changes while it runs.
    const float usual = LogicHelp::GetNpcCountPerSecond();
    BuffModel::AddPropagandaTime(3);
    // Outlasts the three-second boost, so both messages are in: the raised rate first, the usual
    // one after it.
    Run("wait 4.2");
    ASSERT_EQ(rates.Count(), 2);
    EXPECT_FLOAT_EQ(rates.params[0].Get<float>(), 2 * usual);
    EXPECT_FLOAT_EQ(rates.params[1].Get<float>(), usual);

    const auto shownFor = [&](bool isSuper) {
        Open(UICtrlMsg::BuffUpgradeUI_Open, isSuper);
        Shot(Format("BuffUpgradeUI_{0}", isSuper ? "super" : "promotion"));
        // The texts are joined before the tap that dismisses the window, so that the next call can
        // open it afresh.
        const std::string texts = Format("{0} {1} {2}", Text("BuffUpgradeUI/text_title"),
                                         Text("BuffUpgradeUI/text_value1"), Text("BuffUpgradeUI/text_value2"));
        Run("tap BuffUpgradeUI/btn_tap");
        return texts;
    };
    EXPECT_EQ(shownFor(true), "Super Chef +2 +50%");
    // The promotion page shows the usual rate per minute with one decimal, so 0.5 shoppers a
    // second would read 30.0/m, and the first value 0.25 as 25%.
    EXPECT_EQ(shownFor(false), Format("Flyers {0:f1}/m 25%", usual * 60));
}

class Talents : public StillMarket {
protected:
    // Buys from the first row, then leaves 0.2 seconds for the charge to be answered.
    static constexpr char kBuy[] = "tap TalentUI/list_items/0/btn_talentButton\nwait 0.2";

    // The manager of the first store, the only one that is owned here. Its row is the one that
    // kBuy taps.
    static const TalentVO& Manager() {
        return *LogicHelp::GetTalentVoByType(E_TalentType::Manager, Saved().StoreList()[0]->id);
    }
    static int Level() { return LogicHelp::GetTalentLevelByVo(Manager()); }
    // Sets the account on the server and the device's own copy together. A test that wants them to
    // disagree changes one of them by itself.
    void SetDiamonds(int diamonds) {
        PatchAccount({{"credit", diamonds}});
        Saved().UpdateCredit(diamonds);
    }
};

TEST_F(Talents, ALevelCostsItsDiamondsAndIsNotGrantedWhenTheChargeCannotBeSent) {
    StartStill();
    Open(UICtrlMsg::TalentUI_Open);
    EXPECT_FALSE(IsOpen("TalentUI"));
    EXPECT_TRUE(Shows(LogicConst::NotOpenStr));

    OpenFeature(E_Function::Talent);
    // The table holds costs as negative numbers, so the sign is turned: an entry of -50 is a price
    // of 50. The row id is the level being bought.
    const int price = -consumeVOModel::Instance().GetVO(1)->talent1;
    // One diamond short must leave the level at 0; the exact price then buys it and leaves
    // nothing.
    SetDiamonds(price - 1);
    Open(UICtrlMsg::TalentUI_Open);
    Run(kBuy);
    EXPECT_EQ(Level(), 0);

    SetDiamonds(price);
    Run(kBuy);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Account()["credit"], 0);
    EXPECT_EQ(Text("TalentUI/list_items/0/list_talentDesc/2/text_percent"),
              Format("{0:f0}%", Manager().upValue[2] * 100));

    SetDiamonds(100000);
    Run("wait 2");
    Shot("TalentUI");
    // There are diamonds enough, so only the missing login can keep the level from rising.
    AppGlobal::IsLoginSucceed = false;
    Run(kBuy);
    EXPECT_EQ(Level(), 1);
}

TEST_F(Talents, AQuickSecondTapIsNotGrantedAndARefusedChargeTakesTheLevelBack) {
    AllowErrors();  // The refusal is logged.
    StartStill();
    OpenFeature(E_Function::Talent);
    const int first = -consumeVOModel::Instance().GetVO(1)->talent1;
    const int second = -consumeVOModel::Instance().GetVO(2)->talent1;
    SetDiamonds(first + second - 1);  // Either level, not both.
    Open(UICtrlMsg::TalentUI_Open);
    // Both taps come before any wait, so the second arrives while the first charge may still be
    // under way. One level is granted, and the second - 1 diamonds left cannot pay for another,
    // which disables the button.
    Run("tap TalentUI/list_items/0/btn_talentButton\ntap TalentUI/list_items/0/btn_talentButton\nwait 0.2");
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Account()["credit"], second - 1);
    EXPECT_FALSE(At("TalentUI/list_items/0/btn_talentButton").IsEnabled());

    // Spent elsewhere meanwhile, so the device still believes it can pay.
    PatchAccount({{"credit", 0}});
    // The device now shows exactly the price of level two while the account has nothing. The
    // charge is refused, and the level must be back at 1 in the saved dictionary too.
    Saved().UpdateCredit(second);
    Run(kBuy);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Account()["credit"], 0);
    EXPECT_EQ(Saved().TalentLevelDic().GetOr(Manager().id, -1), 1);
}

TEST_F(Talents, EachIsOnThePageOfItsSourceAndLevelAndOnlyOwnedStoresHaveManagers) {
    StartStill();
    OpenFeature(E_Function::Talent);
    // Both searches are dereferenced at once, so the table must hold a talent to be won and one
    // without levels.
    const TalentVO& toWin = *TalentVOModel::Instance().FindFirst([](const TalentVO& row) { return row.isGashapon; });
    const TalentVO& won = *TalentVOModel::Instance().FindFirst([](const TalentVO& row) { return !row.isLevel; });
    EXPECT_TRUE(Saved().TalentLevelDic().Contains(Manager().id));
    // Written before the window opens, so the first row is already at its limit when the list is
    // built.
    Saved().TalentLevelDic()[Manager().id] = Manager().maxLv;
    Open(UICtrlMsg::TalentUI_Open);
    LogicHelp::GetTalent(won);
    Shot("TalentUI_reachedTheLimit_gacha");

    // There is a manager for each store, and all but the first store's are left out of the list.
    const int hiddenManagers = storeVOModel::Instance().GetCount() - 1;
    List& list = *At("TalentUI/list_items").As<List>();
    ASSERT_EQ(list.ItemCount(), TalentVOModel::Instance().GetCount() - hiddenManagers);
    // Takes a row of the list, not an index of the table. The hidden managers come earlier in the
    // table, so their number is subtracted: with 4 hidden, index 10 is row 6.
    const auto pageOf = [&](int row) {
        return list.Cell(row)->As<Container>()->FindController("cont_talentPoint")->PageName();
    };
    EXPECT_EQ(pageOf(0), "reachedTheLimit");
    EXPECT_EQ(pageOf(toWin.index - hiddenManagers), "gacha");
    EXPECT_EQ(pageOf(won.index - hiddenManagers), "alreadyOwned");
    list.ScrollIntoView(won.index - hiddenManagers + 2);
    Shot("TalentUI_alreadyOwned");

    const Heard eggMachine(UICtrlMsg::GashaponUI_Open);
    Run(Format("tap TalentUI/list_items/{0}/btn_gacha", toWin.index - hiddenManagers));
    EXPECT_EQ(eggMachine.Count(), 1);

    // The start of a new day must clear the daily egg count, here from 3 to 0.
    Saved().SetEggCountDaily(3);
    Send(CtrlMsg::NewDays);
    EXPECT_EQ(Saved().EggCountDaily(), 0);
}

}  // namespace
}  // namespace Testing
