/*
 * Checks the rules that turn saved stores, dishes, checkouts, talents and tasks into prices,
 * times, levels and messages. Before each test the fixture loads small JSON rows, registers the
 * modules, loads a save and keeps a pointer to its first store. Tests then change the save or that
 * store directly and read results through the records, DataRules and the messages caught by Heard.
 * An error log left unread when a test ends fails it, so a test that provokes errors must take
 * them first.
 */
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/DataRules.h"
#include "game/data/GameData.h"
#include "net/info/InfoModel.h"

using namespace ProjectApp;
using namespace Testing;

namespace {

// Joins the buff flags to the module base so that they can be registered as a module and switched
// on through GetModel<BuffModel>().
struct BuffModel : BaseModel, BuffState {};

// Store 7 sells dishes 1 and 2, store 8 dish 3.
class SavedRecords : public testing::Test {
protected:
    void SetUp() override {
        SetRows<CommonVOModel>("[]");
        SetRows<idleVOModel>(R"([{"id": 0}, {"id": 1, "coinValue": 0.5, "clientSpeed": 1}])");
        SetRows<propagandaVOModel>(R"([{"id": 1, "buff1": 0.5}])");
        SetRows<storeVOModel>(R"([{"id": 7, "type": 0, "unlocks": [1, 2], "speed": 6, "lattice": 2, "guestRatio": 3},
                                  {"id": 8, "type": 1, "unlocks": [3]}])");
        // A shopValue pair is a number and its count of thousands steps: [2, 1] is worth 2000 and
        // [10, 0] is worth 10. The income tests build on these two amounts.
        SetRows<newStoreVOModel>(R"([
            {"id": 7, "shopValue": [2, 1], "shopLevelValue": 0.25, "expRatio": 1.5, "shopTimeRatio": 0.5},
            {"id": 8, "shopValue": [10, 0]}])");
        SetRows<newStoreDevelopVOModel>(R"([{"id": 1, "needExp": 7, "waiterCoent": 2}, {"id": 2, "needExp": 9}])");
        SetRows<storeDevelopVOModel>(R"([{"id": 1, "lattice": 2, "shopSpeed": 0.5, "cashier": [30, 0]},
            {"id": 2, "lattice": 3, "latticeConsume": [5, 1], "cashier": [60, 0]}, {"id": 3}])");
        SetRows<upWaiterVOModel>(R"([{"id": 7, "cost": [100, 200]}])");
        SetRows<foodLevelVOModel>(R"([{"id": 7, "cost": [300]}])");
        SetRows<foodVOModel>(R"([
            {"id": 1, "type": 0, "levelMax": 3, "maxLv": 10, "sellPrice": 10, "addPrice": 5, "productSpeed": 4,
             "addTime": 2, "outputNum": 1, "addOutput": 1, "strengthOutput": 2},
            {"id": 2, "type": 0, "levelMax": 5, "maxLv": 5}, {"id": 3, "type": 1}])");
        SetRows<CheckoutVOModel>(
            R"([{"id": 1, "unlock": [1, 1], "initialSped": 3, "upSped": 0.5, "levelMax": 2, "upRatio": 4}])");
        SetRows<TalentVOModel>(R"([
            {"id": 1, "type": 1, "param": 7, "maxLv": 5, "value": [0, 0, 0], "upValue": [0.25, 0, 0.5]},
            {"id": 2, "type": 6, "maxLv": 5, "value": [1], "upValue": [1]},
            {"id": 3, "type": 8, "maxLv": 1, "param": 1}, {"id": 4, "type": 9, "maxLv": 1, "param": 1},
            {"id": 5, "type": 10, "maxLv": 1, "param": 1},
            {"id": 6, "type": 15, "maxLv": 1, "param": 2}, {"id": 7, "type": 15, "maxLv": 1, "param": 9}])");
        ModuleMgr::Instance().Register<BuffModel, InfoModel>();
        // The records give just their ids, so the rest starts at defaults, such as store level 1.
        // The store pointer shares the save's own record for store 7, so a change made through it
        // is seen by rules that walk the save.
        UseSave(R"({"storeList": [{"id": 7}, {"id": 8}], "cookDataList": [{"id": 1}, {"id": 2}]})");
        store = save.StoreList().front();
    }
    void TearDown() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }

    // Returns a shared pointer to the record in the bag list, so a test can still use the item
    // after a sale or merge takes it out of the list.
    std::shared_ptr<BagData> AddItem(int id, int lv, int strengthLv = 0) {
        const auto item = save.BagDataList().emplace_back(std::make_shared<BagData>());
        item->id = id;
        item->lv = lv;
        item->strengthLv = strengthLv;
        return item;
    }
    // Empties the log as it counts, which is what lets a test with expected errors pass TearDown.
    // Each call counts from the previous one.
    size_t TakeErrors() { return std::exchange(log.errors, {}).size(); }

    // As a member it exists before SetUp runs, so errors logged while rows and save load are
    // caught too.
    LogCapture log;
    PreferencesMgr& save = PreferencesMgr::Instance();
    std::shared_ptr<StoreData> store;
};

TEST_F(SavedRecords, LargeNumbersRoundTheirExponentUp) {
    // The second number counts powers of 1000, and the resulting power of ten is rounded up: {2,
    // 0.5} gives 10^1.5, raised to 10^2, so 200. A negative exponent does not shrink the number,
    // so {3, -1} stays 3.
    const std::pair<LargeNumber, double> cases[] = {{{1.5, 2}, 1.5e6}, {{7, 0}, 7}, {{2, 0.5}, 200}, {{3, -1}, 3}};
    for (const auto& [pair, coins] : cases) EXPECT_EQ(DataRules::GetDoubleNumByUnitArray2(pair), coins);
    // An exponent too large for a double gives the unaffordable price.
    EXPECT_EQ(DataRules::GetDoubleNumByValues(1, 1e30f), DataRules::kUnaffordable);
}

TEST_F(SavedRecords, TalentsGiveTheirRatioByKind) {
    EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::CheckOutConsume), 1);
    EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::StoreBalance), 0);

    // Talent 2 at level 3 gives 1 + 3 × 1 = 4. Talent 1 at level 2 gives 2 × 0.5 = 1 from its
    // third upValue, and 2 × 0.25 = 0.5 from its first, which divides the level-up cost of 300 by
    // 1.5.
    save.TalentLevelDic() = {{1, 2}, {2, 3}};
    save.GetTalentList() = {3, 6, 7};
    EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::CheckOutConsume), 4);
    EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::StoreBalance), 1);
    EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::CookAddLevel), 4);
    EXPECT_EQ(store->GetLevelUpCost(), 300 / 1.5);
}

TEST_F(SavedRecords, AStoreFillsItsExperienceAndRisesToTheLastLevel) {
    Heard levelUps(UICtrlMsg::StoreLevelUp);
    store->AddExp(-5);
    EXPECT_EQ(store->exp, 0);
    // Experience stops at the level's need times the store's expRatio: 7 × 1.5 = 10.5, kept as 10.
    // The surplus of 99 is lost.
    store->AddExp(99);
    EXPECT_EQ(store->exp, 10);
    EXPECT_TRUE(store->IsFullExp());

    store->AddLevel();
    store->AddExp(4);
    // This second call changes neither level nor experience and sends no second message.
    store->AddLevel();
    EXPECT_EQ(std::pair(store->lv, store->exp), std::pair(2, 4));
    ASSERT_EQ(levelUps.Count(), 1u);
    EXPECT_EQ(levelUps.params[0].Get<std::shared_ptr<StoreData>>(), store);
}

TEST_F(SavedRecords, AShopperPaysForAllStoresAndTwiceDuringTheSuperBuff) {
    save.SetCoin(0);
    save.SetPriceLv(1);
    const CheckOutData checkout;
    // Store 7 earns 2000 × (1 + 0.25 shopLevelValue + 0.5 from price level 1) and store 8 earns 10
    // × (1 + 0.5). The bonuses add up before they multiply.
    EXPECT_EQ(checkout.GetBalanceMoney({}), 2000 * 1.75 + 10 * 1.5);

    save.SetSuperTime(kStartTime + 1);
    EXPECT_EQ(checkout.GetBalanceMoney({}), 7030);
    RunSeconds(1.1);
    EXPECT_EQ(checkout.GetBalanceMoney({}), 3515);
    // GetBalanceMoney also pays the coins in, so each call counts: 3515 + 7030 + 3515 = 14060.
    EXPECT_EQ(save.Coin(), 4 * 3515);
}

TEST_F(SavedRecords, ServiceTimesAndShelfFiguresFollowUpgradesAndBuffs) {
    save.SetSpeedLv(1);
    EXPECT_EQ(store->GetBalanceTime(4), 3);
    EXPECT_EQ(store->GetBalanceTime(), 4);
    EXPECT_EQ(store->OneMinueGuestCount(), 0);
    EXPECT_EQ(store->GetOneMiniueProfit(), 0);

    store->UpSale(AddItem(1, 2, 1));
    EXPECT_EQ(store->GetUpSaleCookTime(), 1.5);
    EXPECT_EQ(store->OneMinueGuestCount(), 8);
    // A level 2 dish sells for 10 + 5 = 15, and strength 1 raises its output from 1 to 2.
    EXPECT_EQ(store->GetOneMiniueProfit(), 15 * 2 * 60 / 4);

    save.TalentLevelDic()[1] = 2;
    save.SetPropagandaTime(kStartTime + 60);
    GetModel<BuffModel>()->isQuickBuyBuff = true;
    // The quick buy buff cuts the default time to 0 but leaves a time worked out from a given base
    // alone. Profit per minute must not divide by that 0: it grows just by the talent (× 2) and
    // the propaganda (× 1.5).
    EXPECT_EQ(store->GetBalanceTime(), 0);
    EXPECT_EQ(store->GetBalanceTime(4), 3);
    EXPECT_EQ(store->GetOneMiniueProfit(), 450 * 2 * 1.5);
}

TEST_F(SavedRecords, UpgradeTracksEndWithTheirRows) {
    EXPECT_EQ(store->GetLevelUpGridCost(), 10000);
    EXPECT_EQ(store->GetMaxGridCount(), 3);
    // A cost of -1 means that no further step exists. The waiter track differs: at its top level
    // it still quotes its last price, 200, so ask IsMaxWaiterLv before using that price.
    EXPECT_EQ(store->GetLevelUpBalanceCost(), -1);
    EXPECT_TRUE(store->IsMaxBalanceLv());
    store->gridLv = 3;
    EXPECT_EQ(store->GetLevelUpGridCost(), -1);
    store->waiterLv = 2;
    EXPECT_TRUE(store->IsMaxWaiterLv());
    EXPECT_EQ(store->GetLevelUpWaiterCost(), 200);

    CheckOutData checkout;
    checkout.id = 1;
    // Exactly the price is enough: 60 coins meet a cost of 60.
    save.SetCoin(60);
    EXPECT_EQ(checkout.GetLevelUpCost(), 30 * 4 / 2);
    EXPECT_TRUE(checkout.CanLevelUp());
    EXPECT_FALSE(checkout.CanUnlcok());
    checkout.lv = 2;
    EXPECT_FALSE(checkout.CanLevelUp());
    GetModel<BuffModel>()->isQuickBalanceBuff = true;
    EXPECT_EQ(checkout.GetRecieveSpeed(true), 0);
    EXPECT_EQ(checkout.GetRecieveSpeed(false), 1.5);
}

TEST_F(SavedRecords, DishesShareOutTheStoreLevels) {
    // Each entry is the store level at which a dish's share ends, summed in unlock order: 3 for
    // dish 1, then 3 + 5 = 8 for dish 2.
    EXPECT_EQ(store->MaxLevelDic(), (OrderedMap<int, int>{{1, 3}, {2, 8}}));
    EXPECT_EQ(std::pair(store->GetCurCook(), store->GetCurCookId()), std::pair(1, 2));
    EXPECT_EQ(store->GetCurCookMaxLv(), 8);
    store->lv = 5;
    // A dish's own level is the store level less the shares before it, so dish 2 is at 5 - 3 = 2.
    // Dish 1 is not capped at its share of 3, and its price is 10 + 5 × 5 = 35.
    EXPECT_EQ(store->GetCurLvByCookId(1), 5);
    EXPECT_EQ(store->GetCurLvByCookId(2), 2);
    EXPECT_EQ(store->GetCookSellPrice(1), 35);
}

TEST_F(SavedRecords, WhatTheTablesLackIsLoggedAndRefused) {
    // Levels just outside the tables and at the limits of int must all be refused; at the limits,
    // index sums such as level - 1 could overflow.
    for (const int level : {0, 3, INT32_MIN, INT32_MAX}) {
        store->lv = store->waiterLv = level;
        EXPECT_EQ(store->GetLevelUpWaiterCost(), DataRules::kUnaffordable);
        EXPECT_EQ(store->GetLevelUpCost(), DataRules::kUnaffordable);
        EXPECT_EQ(store->GetCurCook(), 0);
        EXPECT_EQ(TakeErrors(), 3u);
    }
    EXPECT_EQ(store->GetCookSellPrice(3), 0);
    EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::CheckOutConsume, 0, 1), 0);
    EXPECT_FALSE(CheckOutData().CanUnlcok());

    store->id = 99;
    // Store 99 has no row and adds nothing, so the 10 is store 8's alone.
    EXPECT_EQ(DataRules::GetAllStoreUpsaleProfit(), 10);
    EXPECT_GE(TakeErrors(), 4u);
}

TEST_F(SavedRecords, AQueueLengthIsAnnouncedOnlyWhenItChanges) {
    Heard changes(UICtrlMsg::StoreGuestCountChange);
    // The first 0 and the repeated 1 change nothing, which leaves two messages.
    for (const int count : {0, 1, 1, 0}) store->SetGuestCount(count);
    EXPECT_EQ(changes.Count(), 2u);
}

TEST_F(SavedRecords, DishesMoveBetweenTheMergeAreaAndTheShelves) {
    Heard tips(UICtrlMsg::C_OpenTipsUI);
    save.CookDataList()[0]->isRed = true;
    const auto second = store->UpSale(AddItem(1, 4, 2), 1);
    // Without a slot number the dish takes the free one, here 0, because slot 1 was asked for
    // above.
    const auto first = store->UpSale(AddItem(2, 1));
    EXPECT_EQ(ToJsonText(second), R"({"id":1,"lv":4,"strengthLv":2,"duration":0.0,"index":1})");
    EXPECT_EQ(first->index, 0);
    EXPECT_FALSE(save.CookDataList()[0]->isRed);
    EXPECT_TRUE(save.BagDataList().empty());

    store->BeginBuy({{1, 3}});
    EXPECT_TRUE(second->isShoping && !first->isShoping);

    // Both shelf slots are taken, so the dish stays in the bag and fills a place there.
    EXPECT_EQ(store->UpSale(AddItem(1, 1)), nullptr);
    AddItem(3, 1)->index = 1;  // Another type's slots do not count.
    second->OffSale();
    EXPECT_EQ(ToJsonText(save.BagDataList().back()), R"({"id":1,"lv":4,"strengthLv":2,"index":1})");

    // Refused, because the bag already holds two dishes of this type, so first stays on the shelf.
    // The last OffSale fails for another reason: second has already left it.
    first->OffSale();
    save.BagDataList().back()->Trash();
    store->OffSale(second);
    EXPECT_EQ(store->saleList, RecordList<StoreShelvesData>{first});
    EXPECT_EQ(save.BagDataList().size(), 2u);
    ASSERT_EQ(tips.Count(), 3u);
    EXPECT_EQ(tips.params[0].Get<std::string>(), "Store has no empty place!!");
    EXPECT_EQ(tips.params[1].Get<std::string>(), "This Kind Of Bag Is Full,Clean Your Bag First!!");
    EXPECT_EQ(tips.params[2].Get<std::string>(), "删除不存在的data ID:1 lv:4");
}

TEST_F(SavedRecords, MergingRaisesTheLevelAndGrantsEachRewardOnce) {
    struct Case {
        int dish, lv, newLv, newStrength, exp;
        size_t rewards;
    };
    // The order matters, since granted rewards carry over between cases. Dish 1 is rewarded on
    // first reaching 5 and 10, not again. At a dish's maxLv a merge adds strength instead, 1 + 2 +
    // 1 = 4, and dish 2 still earns its level 5 reward there.
    for (const Case c : {Case{1, 1, 2, 1, 2, 0}, Case{1, 4, 5, 1, 5, 1}, Case{1, 4, 5, 1, 5, 0},
                         Case{1, 9, 10, 1, 100, 1}, Case{1, 10, 10, 4, 100, 0}, Case{2, 5, 5, 4, 5, 1}}) {
        SCOPED_TRACE(c.lv);
        Heard rewards(UICtrlMsg::CookLevelReward);
        save.BagDataList().clear();
        save.SetExp(0);
        const auto item = AddItem(c.dish, c.lv, 1);
        item->Combine(AddItem(c.dish, c.lv, 2));

        EXPECT_EQ(save.BagDataList(), RecordList<BagData>{item});
        EXPECT_EQ(std::tuple(item->lv, item->strengthLv, save.Exp()), std::tuple(c.newLv, c.newStrength, c.exp));
        EXPECT_EQ(rewards.Count(), c.rewards);
    }
    // Two cases end at level 10, but just the merge that rose to it is counted.
    EXPECT_EQ(save.LifeCounts().GetOr("Get_N_10_Cook"), 1);

    // Different dishes do not merge: both stay in the bag and one error is logged.
    save.BagDataList()[0]->Combine(AddItem(3, 5));
    EXPECT_EQ(save.BagDataList().size(), 2u);
    EXPECT_EQ(TakeErrors(), 1u);
}

TEST_F(SavedRecords, TaskRowsReadTheirOwnCountersAndClaims) {
    SetRows<TaskVOModel>(R"([{"id": 1, "type": 1, "taskKey": "k", "value": 5, "rewardType": 2, "reward": 30},
        {"id": 2, "type": 2, "taskKey": "k", "value": 5}, {"id": 3, "taskKey": "Binding_phone", "value": 1}])");
    const auto& rows = TaskVOModel::Instance().GetList();
    // Each offset goes to the daily and the lifetime counter. Clearing the daily one leaves 1
    // against 4 + 1 = 5; the maximum of 3 then lifts the daily count to 3 and leaves the 5 alone.
    TaskCounters::SaveTaskOffset("k", 4);
    save.Daily().clear();
    TaskCounters::SaveTaskOffset("k", 1);
    TaskCounters::RecordMaxValue("k", 3);
    EXPECT_EQ(std::pair(rows[0].GetRecord(), rows[1].GetRecord()), std::pair(3, 5));
    EXPECT_TRUE(rows[1].IsFinish() && !rows[0].IsFinish());

    // Claims are filed under the task key and then the target value. Both rows share "k" and 5, so
    // the separate daily record is what keeps the second row unclaimed.
    save.Claim_dailytasks()["k"]["5"] = rows[0].GetTaskRewardData();
    EXPECT_EQ(save.GetKey("claim_dailytasks").Text(), R"({"k":{"5":{"c":2,"get":30}}})");
    EXPECT_TRUE(rows[0].IsClaim() && !rows[1].IsClaim());

    EXPECT_FALSE(rows[2].IsFinish());
    // This row is finished by the phone number in the profile, not by a counter.
    GetModel<InfoModel>()->infoData.personal.Ensure().mobile = "5550100";
    EXPECT_TRUE(rows[2].IsFinish());
    // A bound number counts whatever became of the counters.
    save.preferences->daily.reset();
    EXPECT_TRUE(rows[2].IsFinish());
    EXPECT_EQ(rows[0].GetRecord(), 0);
}

}  // namespace
