/*
 * Exercises the economy rules against small tables and saves written out in each test. SetRows or
 * LoadShippedTables supplies the rows, UseSave installs a save and returns it, and the LogicHelp
 * and MainModel functions then read and change that current save. Both tables and save are global,
 * so they have to be in place before the first call. Heard counts the messages sent to the
 * interface, which shows when a change is announced.
 */
#include "game/economy/LogicHelp.h"

#include <set>

#include "framework/core/DateTimeMgr.h"
#include "game/data/GameData.h"
#include "game/economy/main_screen/MainModel.h"

namespace Testing {
namespace {

using namespace ProjectApp;

// Dereferences the lookup at once, so the id must be among the rows the test has set.
const TalentVO& Talent(int id) {
    return *TalentVOModel::Instance().GetVO(id);
}

TEST(LogicHelp, GrantingTalents) {
    LoadShippedTables();
    // The first two talents differ only in param, the store they belong to. The save below opens
    // 201 but not 202, so the second counts as full without ever being granted.
    SetRows<TalentVOModel>(R"([{"id": 1, "type": 1, "param": 201, "maxLv": 2, "isLevel": true},
                               {"id": 2, "type": 1, "param": 202, "maxLv": 2, "isLevel": true},
                               {"id": 3, "type": 12, "maxLv": 1}])");
    auto& save = UseSave(R"({"storeList": [{"id": 201}]})");
    const Heard updates(UICtrlMsg::UpdateTalentUI);

    EXPECT_FALSE(LogicHelp::IsFullTalent(Talent(1)));
    EXPECT_TRUE(LogicHelp::IsFullTalent(Talent(2))) << "its store is not open";
    // One grant more than maxLv allows, and the level must stop at 2.
    for (int grant = 0; grant < 3; ++grant) LogicHelp::GetTalent(Talent(1));
    EXPECT_EQ(LogicHelp::GetTalentLevelByVo(Talent(1)), 2);
    EXPECT_TRUE(LogicHelp::IsFullTalent(Talent(1)));

    LogicHelp::GetTalent(Talent(3));
    EXPECT_EQ(save.PropagandaLv(), propagandaVOModel::Instance().GetCount());
    // Lowers the level by hand, so that a second grant which applied its effect again would be
    // noticed.
    save.SetPropagandaLv(1);
    LogicHelp::GetTalent(Talent(3));
    EXPECT_EQ(save.PropagandaLv(), 1) << "a talent that is owned does nothing more";
    // Talent 1 is missing from this list although it was granted: a talent with levels is tracked
    // by its level instead.
    EXPECT_EQ(save.GetTalentList(), std::vector{3});
    // Three grants of talent 1 and two of talent 3. Grants that change nothing are announced too.
    EXPECT_EQ(updates.Count(), 5);
}

// Two levels granted on charges that are both refused, in order or not, are both taken back. In a save taken in place
// of the device's (KeepTalent), the device's grants take back only what stands of them there: all, where the talents
// are as the device left them (their stamp says so, at its last change or at a grant still out); a level that the taken
// save lacks, which is kept for it; none, where the taken save has that level from elsewhere.
TEST(LogicHelp, ARefusedGrantTakesBackOnlyWhatStandsOfIt) {
    LoadShippedTables();
    SetRows<TalentVOModel>(R"([{"id": 1, "type": 2, "maxLv": 10, "isLevel": true}])");
    const auto level = [] { return LogicHelp::GetTalentLevelByVo(Talent(1)); };
    for (const bool isInOrder : {true, false}) {
        UseSave("{}");
        // A braced list is evaluated from left to right, so the first element is the grant of
        // level 1 and the second that of level 2.
        std::vector<JsonValue> grants = {LogicHelp::GetTalent(Talent(1)), LogicHelp::GetTalent(Talent(1))};
        if (!isInOrder) std::ranges::reverse(grants);
        for (const JsonValue& grant : grants) LogicHelp::TakeBackTalent(grant);
        EXPECT_EQ(level(), 0) << (isInOrder ? "in order" : "out of order");
    }

    // The device has levels 1 and 2 out.
    auto& save = UseSave("{}");
    // Each request carries what its grant returned as undo data, as a charge does that the server
    // hasn't answered yet.
    std::vector<MoneyRequest> out;
    for (const char* id : {"r1", "r2"})
        out.push_back({id, "C2S_update_credit", {}, {"talent", LogicHelp::GetTalent(Talent(1))}});
    save.preferences->moneyOut = out;
    // Going through JSON gives a snapshot of the device's save that the later UseSave calls can't
    // change.
    const Preferences device = FromJsonText<Preferences>(ToJsonText(*save.preferences));
    const struct {
        const char* name;
        int level;
        std::string stamp;
        int kept;  // The taken save's level with the device's grants kept.
        int left;  // Once both are refused.
    } cases[] = {
        {"as the device left it", 2, device.talentStamp, 2, 0},
        {"as the first grant left it", 1, out[0].undo.args["stamp"].As<std::string>(), 2, 0},
        {"a new account's", 0, "", 2, 0},
        {"bought elsewhere, higher", 4, "elsewhere", 4, 4},
        {"bought elsewhere, the first level", 1, "elsewhere", 2, 1},
    };
    // In the last case the taken save already has level 1 from elsewhere. The device's first grant
    // adds nothing to it, the second is kept and makes 2, and refusing both takes back only the
    // second, which leaves 1.
    for (const auto& taken : cases) {
        SCOPED_TRACE(taken.name);
        Preferences record;
        record.talentLevelDic.emplace()[1] = taken.level;
        record.talentStamp = taken.stamp;
        std::vector<JsonValue> grants;
        for (const MoneyRequest& request : out) {
            JsonValue grant = request.undo.args;
            // Grants are kept in the order they were made, and both the record and the grant are
            // passed in. It is this grant, not the one in the request, that is taken back later.
            LogicHelp::KeepTalent(device, record, grant);
            grants.push_back(grant);
        }
        // The record has to become the current save first, because level() and TakeBackTalent work
        // on that one.
        UseSave(ToJsonText(record));
        EXPECT_EQ(level(), taken.kept);
        for (const JsonValue& grant : grants) LogicHelp::TakeBackTalent(grant);
        EXPECT_EQ(level(), taken.left);
    }
}

TEST(LogicHelp, TheShopperRateTakesInTheTalentAndARunningPromotion) {
    SetRows<shopUpVOModel>(R"([{"id": 10102, "shopId": 101, "shopLevel": 2, "npcCreateSpeed": 4}])");
    SetRows<TalentVOModel>(R"([{"id": 1, "type": 5, "maxLv": 9, "value": [0.5], "upValue": [0.25]}])");
    // buff1 is far from buff2, so a rate worked out from the wrong column would stand out.
    SetRows<propagandaVOModel>(R"([{"id": 1, "buff1": 9, "buff2": 0.5}])");
    auto& save = UseSave(R"({"shopList": [{"id": 101, "lv": 2}], "talentLevelDic": {"1": 2}})");

    const LogCapture log;
    EXPECT_FLOAT_EQ(LogicHelp::GetNpcCountPerSecond(), 0.5f);
    // The save names no current market. Asking for the rate has already written the id of its only
    // market into it, so this check must follow that call.
    EXPECT_EQ(save.CurShopId(), 101) << "a lost market id is repaired";
    save.SetCurShopId(999);
    EXPECT_FLOAT_EQ(LogicHelp::GetNpcCountPerSecond(), 0.5f);
    EXPECT_EQ(save.CurShopId(), 101) << "so is one of a market that is not in the save";
    EXPECT_NO_THROW(LogicHelp::GetCurCheckOutList());

    // An end time 60 seconds ahead makes the promotion run. With a buff2 of 0.5 the rate grows by
    // half, from 0.5 to 0.75.
    save.SetPropagandaTime(static_cast<int>(DateTimeMgr::Instance().GetServerCurrTimestamp()) + 60);
    EXPECT_FLOAT_EQ(LogicHelp::GetNpcCountPerSecond(), 0.75f);
}

TEST(LogicHelp, TheCheckoutBadgeLooksOnlyAtTheNextCheckout) {
    LoadShippedTables();
    // Checkout 1 is open and at its top level, so only an unlock can light the badge. Checkout 2
    // costs 5 thousand, one coin more than the save holds. Checkout 3 would cost a single coin,
    // but its turn has not come.
    SetRows<CheckoutVOModel>(R"([{"id": 1, "unlock": [0, 0], "levelMax": 1}, {"id": 2, "unlock": [5, 1]},
                                 {"id": 3, "unlock": [1, 0]}])");
    auto& save = UseSave(R"({"coin": 4999, "curShopId": 101,
                             "shopList": [{"id": 101, "checkOutList": [{"id": 1, "lv": 1}]}]})");
    EXPECT_FALSE(LogicHelp::IsCheckOutRed());
    save.SetCoin(5000);
    EXPECT_TRUE(LogicHelp::IsCheckOutRed());
}

TEST(LogicHelp, FeaturesOpenAtTheFirstLevelThatListsThem) {
    SetRows<playerVOModel>(R"([{"id": 1}, {"id": 2, "function": [4, 6]}, {"id": 3, "function": [6]}])");
    auto& save = UseSave(R"({"level": 1})");
    EXPECT_FALSE(LogicHelp::IsFunctionOpen(E_Function::Talent));
    save.SetLevel(2);
    EXPECT_TRUE(LogicHelp::IsFunctionOpen(E_Function::Talent));
    EXPECT_FALSE(LogicHelp::IsFunctionOpen(E_Function::Gashapon));
    // A feature that no level lists reports 999 as its opening level.
    EXPECT_EQ(LogicHelp::GetFunctionOpenLevel(E_Function::Gashapon), 999);
}

TEST(LogicHelp, DecimalsAreCutAndRangesIncludeBothEnds) {
    // Digits are cut towards zero: 0.8499 becomes 84.99 hundredths, then 84. For -1.239 that gives
    // -1.23, where rounding down would give -1.24.
    EXPECT_EQ(LogicHelp::GetDecimalNum(0.8499, 2), 0.84f);
    EXPECT_EQ(LogicHelp::GetDecimalNum(-1.239, 2), -1.23f);

    std::set<int> drawn;
    // With three equally likely numbers, the chance that 200 draws miss one of them is negligible,
    // so the test doesn't fail at random.
    for (int draw = 0; draw < 200; ++draw) drawn.insert(LogicHelp::GetRandomByArray(Ints{3, 5}));
    EXPECT_EQ(drawn, (std::set{3, 4, 5}));
}

TEST(LogicHelp, DishesGoOnSaleByKindThenLevelThenSlot) {
    auto dishes = FromJsonText<RecordList<BagData>>(R"([{"id": 3, "lv": 2, "index": 5},
        {"id": 3, "lv": 4, "index": 9}, {"id": 5, "lv": 1, "index": 1}, {"id": 3, "lv": 4, "index": 2}])");
    // SortBagData returns a negative number when its first dish goes first. Kind 5 comes before
    // kind 3, then the higher level, then the lower slot, which gives slots 1, 2, 9, 5.
    std::ranges::sort(dishes, [](const auto& x, const auto& y) { return LogicHelp::SortBagData(*x, *y) < 0; });

    std::vector<int> slots;
    for (const auto& dish : dishes) slots.push_back(dish->index);
    EXPECT_EQ(slots, (std::vector{1, 2, 9, 5}));
}

TEST(LogicHelp, DishesAreConsumedAllOrNotAtAll) {
    auto& save = UseSave(R"({"bagDataList": [{"id": 3, "lv": 2}, {"id": 3, "lv": 1}, {"id": 3, "lv": 2}]})");
    const Heard consumed(UICtrlMsg::OnConsumeBagData);
    const LogCapture log;

    // Three dishes are wanted and only two have level 2, so neither is removed and no message is
    // sent.
    LogicHelp::ConsumeBagData(3, 2, 3);
    EXPECT_EQ(save.BagDataList().size(), 3);
    EXPECT_EQ(consumed.Count(), 0);

    LogicHelp::ConsumeBagData(3, 2, 2);
    ASSERT_EQ(save.BagDataList().size(), 1);
    EXPECT_EQ(save.BagDataList()[0]->lv, 1);
    EXPECT_EQ(consumed.Count(), 1);
}

TEST(MainModel, ATrackEndsAtItsLastBonus) {
    // Only row 1 has a coinValue, so the price track ends at level 1, while clientSpeed goes on to
    // row 2. That is why one raise completes the price track and speed level 1 is not yet the top.
    SetRows<idleVOModel>(R"([{"id": 0, "coinConsume": [1.5, 2]}, {"id": 1, "coinValue": 1, "clientSpeed": 1},
                             {"id": 2, "clientSpeed": 2}])");
    UseSave(R"({"priceLv": 0, "speedLv": 1})");
    // The second number of a cost counts steps of a thousand: 1.5 with unit 2 is 1.5 × 1000 ×
    // 1000.
    EXPECT_EQ(MainModel::GetPriceLvConsume(), 1'500'000);
    EXPECT_FALSE(MainModel::IsMaxPriceLv());
    UpgradeTrack::kPrice.Raise();
    EXPECT_TRUE(MainModel::IsMaxPriceLv());
    EXPECT_FALSE(MainModel::IsMaxSpeedLv());
}

TEST(MainModel, SlotsLieOnAGridOfFiveColumns) {
    EXPECT_EQ(MainModel::GetPosByIndex(7, {100, 100}), Vec2(292, 351));
    EXPECT_EQ(MainModel::GetRandomPos().y, 240);
}

}  // namespace
}  // namespace Testing
