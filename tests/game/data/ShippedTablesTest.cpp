// What the rows in content/tables must hold for the game to run.
#include <nlohmann/json.hpp>
#include <set>

#include "game/data/DataRules.h"
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"

using namespace ProjectApp;
using namespace Testing;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

namespace {

// Every test in this fixture starts from freshly loaded tables and fails at its end if anything
// was logged as an error, even when its own checks passed.
class ShippedTables : public testing::Test {
protected:
    void SetUp() override { LoadShippedTables(); }
    // The rules log every row or cell they miss.
    void TearDown() override { EXPECT_THAT(log.errors, IsEmpty()); }

    // As a member it exists before SetUp runs, so errors logged while the tables load count
    // against the test too.
    LogCapture log;
};

template <class Table>
const auto& Rows() {
    return Table::Instance().GetList();
}

// Ties each id to the row's index: with first = 1, the row of index 4 must have id 5. The lower
// bound on the count lets a table grow freely, and it stops an empty table from passing because
// the loop had nothing to look at.
template <class Table>
void ExpectIdsCountFrom(int first, int atLeast) {
    SCOPED_TRACE(Table::Instance().VOName());
    EXPECT_GE(Table::Instance().GetCount(), atLeast);
    for (const auto& row : Rows<Table>()) EXPECT_EQ(row.id, first + row.index);
}

// The parser skips a misspelt column and lets a repeated id hide a row.
template <class Table>
void ExpectNothingSkipped() {
    const Table& table = Table::Instance();
    SCOPED_TRACE(table.VOName());
    // The dictionary has one entry for each id, so two rows that share an id leave it smaller than
    // the list.
    EXPECT_EQ(table.GetIdDict().size(), table.GetList().size());
    // A blank row turned into JSON names the columns its type knows. The raw shipped rows are then
    // compared with it, since a parsed row would no longer show a column that was skipped.
    const JsonValue columns = JsonValue::From(table.MakeVO());
    const JsonValue rows = ShippedRows(table.VOName());
    for (const Json& row : rows.Tree()) {
        for (const auto& cell : row.items()) EXPECT_TRUE(columns.Tree().contains(cell.key())) << cell.key();
    }
}

// Costs are stored as number and unit pairs, which can't be compared directly, so the checks below
// go through one double.
double Coins(const LargeNumber& pair) {
    return DataRules::GetDoubleNumByUnitArray2(pair);
}

TEST_F(ShippedTables, EveryRowAndColumnIsRead) {
    // Pins the number of registered tables, so that a table dropped from the list can't escape the
    // checks unnoticed. Adding a table means raising this number.
    EXPECT_EQ(AllTables().size(), 37u);
// The macro pastes the table's name into its model's type, so an entry named idle becomes
// ExpectNothingSkipped<idleVOModel>(). Whatever else an entry carries is ignored.
#define CHECK_TABLE(table, ...) ExpectNothingSkipped<table##VOModel>();
    GAME_TABLES(CHECK_TABLE)
}

TEST_F(ShippedTables, TablesOfLevelsHaveNoGaps) {
    // This table starts at level 0 and the others at 1. The upgrade test below relies on it,
    // because it uses a level as a position in the list.
    ExpectIdsCountFrom<idleVOModel>(0, 200);
    ExpectIdsCountFrom<playerVOModel>(1, 50);
    ExpectIdsCountFrom<CheckoutVOModel>(1, 4);
    ExpectIdsCountFrom<CheckInVOModel>(1, 30);
    ExpectIdsCountFrom<GPCardVOModel>(1, 2);
    ExpectIdsCountFrom<newStoreDevelopVOModel>(1, 2);
    ExpectIdsCountFrom<storeDevelopVOModel>(1, 2);
    ExpectIdsCountFrom<superVOModel>(1, 1);
    ExpectIdsCountFrom<propagandaVOModel>(1, 1);
    ExpectIdsCountFrom<consumeVOModel>(1, 1);
    ExpectIdsCountFrom<jackpotVOModel>(1, 1);
    ExpectIdsCountFrom<rewardsMaxVOModel>(1, 1);
}

TEST_F(ShippedTables, EveryUpgradeHasACostAndRaisesItsBonus) {
    // Each pair holds member pointers, a bonus column and the column with its cost, so one body
    // checks all three tracks. The three pairs must have the same type for the list to compile.
    for (const auto& [bonus, cost] :
         {std::pair{&idleVO::coinValue, &idleVO::coinConsume}, std::pair{&idleVO::clientTime, &idleVO::clientConsume},
          std::pair{&idleVO::clientSpeed, &idleVO::speedConsume}}) {
        const auto& rows = Rows<idleVOModel>();
        // A track ends at the last row with a bonus other than 0. Rows after it may leave the
        // bonus at 0, as they belong to longer tracks.
        const idleVO* top = idleVOModel::Instance().FindLast([bonus](const idleVO& row) { return row.*bonus != 0; });
        ASSERT_TRUE(top);
        // The first cost may not exceed the coins in a default Preferences, so that a new player
        // can pay for the first step of each track.
        EXPECT_LE(Coins(rows.front().*cost), Preferences().coin);
        for (const idleVO& row : rows) EXPECT_GT(Coins(row.*cost), 0) << row.id;
        // Compares each level with the one before, up to the track's own end: with top->id = 3
        // that is 1 with 0, 2 with 1 and 3 with 2. Equal bonuses fail as well.
        for (int level = 1; level <= top->id; ++level) EXPECT_GT(rows[level].*bonus, rows[level - 1].*bonus) << level;
    }
}

TEST_F(ShippedTables, PlayerLevelsOpenEveryFeatureAndTheMarketByLevelFive) {
    std::map<E_Function, int> openedAt;
    for (const playerVO& row : Rows<playerVOModel>()) {
        EXPECT_GE(row.exe, 1) << row.id;
        EXPECT_GT(row.tapSpeed, 1) << row.id;
        // emplace leaves an existing entry alone, so a feature listed at levels 2 and 3 stays
        // recorded at 2.
        for (const E_Function feature : row.function) openedAt.emplace(feature, row.id);
    }
    // Walks the enum by number, so each value from 0 up to UnlockCook needs a level that opens it.
    // A new feature placed before UnlockCook is covered without a change here.
    for (int feature = 0; feature <= int(E_Function::UnlockCook); ++feature) {
        EXPECT_TRUE(openedAt.contains(E_Function(feature))) << feature;
    }
    EXPECT_LE(openedAt.at(E_Function::ShopEntrance), 5);
}

TEST_F(ShippedTables, EachMarketLevelOpensAStoreAndHasModelsForAllItsStores) {
    ShopData market{.id = CommonVOStatic::defaultShopId};
    ASSERT_EQ(DataRules::GetShopMaxLv(market.id), 8);
    Ints owned;
    // One ShopData is raised level by level, and its lookups must lead to the rows of the level it
    // has just reached.
    for (; market.lv <= 8; ++market.lv) {
        SCOPED_TRACE(market.lv);
        const shopUpVO* level = shopUpVOModel::Instance().GetVO(market.GetShopLvId());
        const MarketModelVO* models = market.GetModelVo();
        // Both pointers are dereferenced below, so a missing row has to end the test here.
        ASSERT_TRUE(level && models);
        EXPECT_EQ(std::pair(level->shopId, level->shopLevel), std::pair(market.id, market.lv));
        EXPECT_GT(level->npcMaxCount, 0);
        EXPECT_GT(level->npcCreateSpeed, 0);
        EXPECT_TRUE(models->checkoutMax >= 1 && models->checkoutMax <= CheckoutVOModel::Instance().GetCount());
        // A level must open a store that no earlier level opened. The order in which they open is
        // kept, because the last check compares it with the market's own list.
        EXPECT_THAT(owned, Not(Contains(level->unlock)));
        owned.push_back(level->unlock);

        Ints modelled;
        for (const std::string& counter : models->counters) {
            // stoi stops at the underscore, so "201_3" gives store 201, and the text after the
            // underscore gives row 3. Without an underscore, find returns npos, adding 1 wraps to
            // 0, and the whole name is read as the row.
            modelled.push_back(std::stoi(counter));
            EXPECT_TRUE(CounterPeopleVOModel::Instance().HasId(std::stoi(counter.substr(counter.find('_') + 1))));
        }
        // A superset is enough: the model may already have counters for stores that open at later
        // levels, but none may be missing for a store that is open.
        EXPECT_THAT(modelled, testing::IsSupersetOf(owned));
    }
    EXPECT_EQ(owned.front(), 201);
    EXPECT_EQ(owned.front(), storeVOModel::Instance().GetFirstVOId());
    // Vectors compare in order, so storeId must list the stores in the order in which the levels
    // unlock them.
    EXPECT_EQ(owned, shopVOModel::Instance().Require(market.id)->storeId);
}

TEST_F(ShippedTables, EveryStoreWorksAtEveryLevel) {
    std::set<int> types;
    for (const storeVO& row : Rows<storeVOModel>()) {
        SCOPED_TRACE(row.id);
        // A counter's model is found by the start of its name, so one id must never begin another.
        EXPECT_EQ(std::to_string(row.id).size(), 3u);
        // insert reports false for a value already in the set, so two stores may not share a type.
        EXPECT_TRUE(types.insert(row.type).second);
        ASSERT_THAT(row.unlocks, Not(IsEmpty()));
        // Compares addresses, not contents: the dish must lead back to this very row. A dish
        // listed by two stores therefore fails for at least one of them.
        for (const int dish : row.unlocks) EXPECT_EQ(DataRules::GetStoreVoByCookId(dish), &row);
        EXPECT_GT(DataRules::GetDishPrice(row.unlocks.front(), 0, row.id), 0);

        const auto store = std::make_shared<StoreData>();
        store->id = row.id;
        EXPECT_GT(store->GetLevelUpWaiterCost(), 0);
        // The bound is inclusive, so the last level in the development table is tested as well.
        for (; store->lv <= newStoreDevelopVOModel::Instance().GetLastVOId(); ++store->lv) {
            EXPECT_GT(store->ProductPrice(), 0);
            EXPECT_GT(store->FullExp(), 0);
            // The waiter count itself is used as the row's id, and that row must offer at least as
            // many places as there are waiters.
            const CounterPeopleVO* places = CounterPeopleVOModel::Instance().Require(store->GetWaiterCount());
            EXPECT_TRUE(places && places->peopleCount >= store->GetWaiterCount());
        }
        for (const int kind : newStoreVOModel::Instance().Require(row.id)->unlock) {
            const customerVO* customer = customerVOModel::Instance().Require(kind);
            EXPECT_TRUE(customer && customer->generate > 0 && customer->moveSpeed > 0 && !customer->number.empty());
        }
    }
    // The loop above passes a store that lists no customers, as it then has nothing to check.
    // Store 201 is the first that the market opens, so it must bring some.
    EXPECT_THAT(newStoreVOModel::Instance().Require(201)->unlock, Not(IsEmpty()));
}

TEST_F(ShippedTables, EveryCheckoutCanBeOpenedAndRaisedToItsTop) {
    for (const CheckoutVO& row : Rows<CheckoutVOModel>()) {
        CheckOutData checkout;
        checkout.id = row.id;
        EXPECT_GT(row.levelMax, 0);
        EXPECT_LT(checkout.GetUnlockCost(), DataRules::kUnaffordable);
        // Each level below the top must have a cost. The loop leaves the checkout at its top
        // level, and the speed check that follows uses it in that state.
        for (; !checkout.IsMaxLv(); ++checkout.lv) EXPECT_GT(checkout.GetLevelUpCost(), 0);
        for (const customerVO& customer : Rows<customerVOModel>()) {
            EXPECT_GT(checkout.GetRecieveSpeed(false), customer.customerTime);
        }
    }
}

TEST_F(ShippedTables, TalentsCoverEveryTypeAndGiveNothingUntilBought) {
    // No talent is granted here, so each ratio must be 0. The lookups matter as well, because a
    // row they miss is logged and fails the test in TearDown.
    for (int type = int(E_TalentType::ATM_Profit); type <= int(E_TalentType::AutoCombine); ++type) {
        EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType(type)), 0) << type;
    }
    for (const storeVO& store : Rows<storeVOModel>()) {
        for (const int line : {0, 1, 2}) EXPECT_EQ(DataRules::GetTalentRatio(E_TalentType::Manager, store.id, line), 0);
    }
    for (const TalentVO& talent : Rows<TalentVOModel>()) {
        // The flag and the limit must agree in both directions: maxLv 1 goes with isLevel false,
        // and any other limit with true.
        EXPECT_EQ(talent.isLevel, talent.maxLv != 1) << talent.id;
        // The level limit doubles as an id in the consume table, so a new limit needs a row there.
        EXPECT_TRUE(consumeVOModel::Instance().HasId(talent.maxLv)) << talent.id;
        if (!talent.isGashapon) continue;
        // Only the last pool has to hold all gashapon talents, and earlier pools may hold fewer.
        // The loop below checks the other direction, that every id in a pool is a talent.
        EXPECT_THAT(jackpotVOModel::Instance().GetLastVO()->jackpot, Contains(talent.id));
    }
    for (const jackpotVO& pool : Rows<jackpotVOModel>()) {
        for (const int id : pool.jackpot) EXPECT_TRUE(TalentVOModel::Instance().HasId(id)) << id;
    }
}

// A built-in default has no cell to cite to the server.
TEST_F(ShippedTables, EverySettingHasARow) {
// #name turns the setting's identifier into the key to look for, so a renamed setting fails until
// its row is renamed too.
#define EXPECT_COMMON(Type, name, ...) EXPECT_TRUE(CommonVOModel::Instance().HasStaticKey(#name));
#define EXPECT_APP_COMMON(Type, name, ...) EXPECT_TRUE(AppCommonVOModel::Instance().HasStaticKey(#name));
    COMMON_SETTINGS(EXPECT_COMMON)
    APP_COMMON_SETTINGS(EXPECT_APP_COMMON)
}

// With the guide switched off, an unfinished step would keep offline earnings away for ever.
TEST_F(ShippedTables, NoSequentialGuideStepIsWaiting) {
    EXPECT_FALSE(GuidanceVOModel::Instance().FindFirst(
        [](const GuidanceVO& row) { return row.guideType == 0 && row.guideIndex > 0; }));
}

TEST_F(ShippedTables, EachKindOfCardCanBeEarnedWithoutInviting) {
    std::set<ActivityCardType> reachable;
    for (const ActivityCardVO& card : Rows<ActivityCardVOModel>()) {
        EXPECT_LE(card.MissionIDArray.size(), 4u);
        // A mission that can't be found counts as one that needs friends, so a wrong id can't make
        // a card look reachable.
        const auto needsFriends = [](int id) {
            const auto* mission = ActivityCardMissionVOModel::Instance().Require(id);
            return !mission || mission->MissionType == ActivityMissionType::InviteFriends;
        };
        if (std::ranges::count_if(card.MissionIDArray, needsFriends) == 0) reachable.insert(card.CardType);
    }
    EXPECT_EQ(reachable.size(), 2u);

    const InviteVO& firstRung = Rows<InviteVOModel>().at(0);
    EXPECT_EQ(firstRung.InviteNum, 1);
    EXPECT_LE(firstRung.PayPalCardPrice, CommonVOStatic::InputInviteCodePayPalCardReward.at(1));
}

TEST_F(ShippedTables, TaskStepsChainUpwards) {
    for (const TaskVO& step : Rows<TaskVOModel>()) {
        // A joinId of 0 marks the last step of a chain.
        if (step.joinId == 0) continue;
        const TaskVO* next = TaskVOModel::Instance().Require(step.joinId);
        // The index must rise with each link, which also means that following joinId can't run in
        // a circle.
        EXPECT_TRUE(next && next->index > step.index && next->type == step.type && next->taskKey == step.taskKey &&
                    next->value > step.value)
            << step.id;
    }
}

TEST_F(ShippedTables, CheckInPaysWhatTheActivitiesListPromises) {
    int diamonds = 0;
    for (const CheckInVO& day : Rows<CheckInVOModel>()) diamonds += day.reward;
    // The total is fixed, not the single days: if one day pays 100 more, the others must pay 100
    // less between them.
    EXPECT_EQ(diamonds, 18000);
}

}  // namespace
