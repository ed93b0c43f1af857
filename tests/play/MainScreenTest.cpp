/*
 * Plays the main screen in a running game by text commands such as "set", "tap" and "wait", then
 * compares what was saved, what is shown and which messages were sent. Each test of the fixture
 * starts its game through StartPlaying, and what it counts or compares afterwards belongs to that
 * game. A Heard is created before the steps it observes, since it collects the messages that come
 * after it. The last test has no fixture: it runs two game processes in turn, so that the second
 * shows what the first one saved.
 */
#include "game/data/GameData.h"
#include "game/data/StaticSettings.h"
#include "game/economy/EffectMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/main_screen/MainCtrl.h"
#include "runtime/widgets/Stage.h"
#include "support/Play.h"

namespace Testing {
namespace {

using namespace ProjectApp;

// Serves both as a place to tap and as the start of longer paths: the level text and the level-up
// button are looked up below it.
constexpr char kHead[] = "TopInfoUI/com_top/btn_head";

PreferencesMgr& Saved() {
    return PreferencesMgr::Instance();
}

class MainScreen : public GameTest {
protected:
    // Switches have to be given here, because the launch comes first and the main screen is
    // reached with them already in force.
    void StartPlaying(const Arguments& arguments = {}) {
        Launch(arguments);
        ReachMainScreen();
    }
    // Gives more than a level needs and still fits a 32-bit int, whose largest value is
    // 2147483647. The surplus is not kept: the full-bar test reads back exactly what the level
    // requires.
    void FillExperience() { Run("set exp 2000000000"); }
    std::string LevelText() { return Text(std::string(kHead) + "/text_lv"); }
};

TEST_F(MainScreen, EachUpgradeIsBoughtWithExactlyItsCostAndRefusedBelowIt) {
    StartPlaying();
    const Heard rateChanges(UICtrlMsg::GuestSpeedChange);
    // Each tap is paired with a pointer to its track, so Level and NextCost are asked anew after
    // every tap instead of being noted beforehand.
    const std::pair<const char*, const UpgradeTrack*> upgrades[] = {
        {"tap MainUI/btn_customerLvUp", &UpgradeTrack::kCustomer},
        {"tap MainUI/btn_priceLvUp", &UpgradeTrack::kPrice},
        {"tap MainUI/btn_speedLvUp", &UpgradeTrack::kSpeed}};
    for (const auto& [tap, track] : upgrades) {
        // One coin short comes first. The refusal leaves the level at 0, so the NextCost that is
        // set afterwards is still the price of the first level, and a balance of 0 proves that
        // exactly this price was taken.
        Saved().SetCoin(track->NextCost() - 1);
        Run(tap);
        EXPECT_EQ(track->Level(), 0) << tap;

        Saved().SetCoin(track->NextCost());
        Run(tap);
        EXPECT_EQ(track->Level(), 1) << tap;
        EXPECT_EQ(Saved().Coin(), 0) << tap;
    }
    EXPECT_EQ(rateChanges.Count(), 1) << "only the customer upgrade restarts the shoppers' timer";
    EXPECT_EQ(Text("MainUI/btn_speedLvUp/Text_speedLv"), "1");
    Shot("MainUI_disable");

    // The highest speed level is the id of the last row that has a speed at all; rows with a speed
    // of 0 do not count as levels that can be bought.
    const int top = idleVOModel::Instance().FindLast([](const idleVO& row) { return row.clientSpeed != 0; })->id;
    // With 1e30 coins the price cannot be what stops the purchase, so an unchanged level shows
    // that the top itself does.
    Run(Format("set speedLv {0}\nset coin 1e30\ntap MainUI/btn_speedLvUp", top));
    EXPECT_EQ(Saved().SpeedLv(), top);
    EXPECT_TRUE(Shows("MAX"));
    Shot("MainUI_enable_max");
}

TEST_F(MainScreen, UpgradesAndStoreWindowsOfferPayPalCards) {
    StartPlaying();
    const Heard offers(UICtrlMsg::GetRewardWithAdUI_Open);
    Run("set coin 1e9");
    // The count is checked before each purchase, so only the last of the upPpSecond purchases may
    // bring the offer. With a value of 3, the count must still be 0 after the first and the
    // second.
    for (int bought = 0; bought < CommonVOStatic::upPpSecond; ++bought) {
        EXPECT_EQ(offers.Count(), 0);
        Run("tap MainUI/btn_priceLvUp");
    }
    // The order of these two messages matters, because the keys cited below are compared in the
    // order in which the offers came: first that of the upgrades, then one for each closed window.
    Send(UICtrlMsg::CloseUnlockUI);
    Send(UICtrlMsg::CloseStoreLevelUpUI);

    std::vector<std::string> cited;
    for (const Payload& offer : offers.params) cited.push_back(*offer.Get<GetRewardData>().param->staticKey);
    EXPECT_THAT(cited, testing::ElementsAre("ppSection", "firstPayple", "secondlyPayple"));
    // The offer starts the count again, so the next one needs as many upgrades as the first.
    EXPECT_EQ(MainModel::GetModel()->upgradeCount, 0);
}

TEST_F(MainScreen, WithGiftsOffThereAreNoCardsFromTheFirstFrame) {
    StartPlaying({"--gifts", "off"});
    const Heard offers(UICtrlMsg::GetRewardWithAdUI_Open);
    EXPECT_FALSE(Shows("$"));
    EXPECT_FALSE(Shows("Gifts"));
    Shot("MainUI_noGifts");

    Run("tap MainUI/btn_priceLvUp");
    Send(UICtrlMsg::CloseUnlockUI);
    Send(UICtrlMsg::ClosePlayerLevelUI);
    EXPECT_EQ(offers.Count(), 0);
    // Upgrades are not even counted while gifts are off.
    EXPECT_EQ(MainModel::GetModel()->upgradeCount, 0);
}

TEST_F(MainScreen, TappingSpeedsTheGameUpUntilShortlyAfterTheLastTap) {
    StartPlaying();
    // The second tap comes 1 second after the first, and the speed is read 1.3 seconds after that.
    // It must still be raised 2.3 seconds after the first tap, which shows that the second one
    // prolonged it; 1.6 seconds after the last tap it is over.
    Run("tap 20 200\nwait 1\ntap 20 200\nwait 1.3");
    EXPECT_EQ(Clock::TimeScale(), playerVOModel::Instance().GetVO(1)->tapSpeed);
    Run("wait 0.3");
    EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_F(MainScreen, AFullBarRaisesTheLevelAndOffersItsCard) {
    StartPlaying();
    const Heard offers(UICtrlMsg::GetRewardWithAdUI_Open);
    const int need = playerVOModel::Instance().GetVO(1)->exe;
    // With one point missing, the tap on the head must not raise the level.
    Run(Format("set exp {0}\ntap {1}", need - 1, kHead));
    EXPECT_EQ(Saved().Level(), 1);
    // Integer division rounds down, so a bar that lacks one point does not read 100: with a need
    // of 20, 19 * 100 / 20 gives 95.
    EXPECT_EQ(Saved().Level_progress(), (need - 1) * 100 / need);

    FillExperience();
    EXPECT_EQ(Saved().Exp(), need);
    Shot("TopInfoUI_LevelUpEnable");
    Run(Format("tap {0}\nwait 0.6", kHead));
    EXPECT_EQ(LevelText(), "Lv.2");
    EXPECT_EQ(Saved().Level_progress(), 0);
    Shot("LevelUpPlayerUI");

    FillExperience();
    Run(Format("tap {0}", kHead));
    EXPECT_EQ(Text("LevelUpPlayerUI/text_lv"), "Level.3");
    // The offer has to wait until the level-up window is closed. The two levels gained by then
    // bring a single offer, with the value of the level reached last.
    EXPECT_EQ(offers.Count(), 0);
    Run("tap LevelUpPlayerUI/btn_tap\nuntil closed LevelUpPlayerUI");
    ASSERT_EQ(offers.Count(), 1);
    EXPECT_EQ(offers.params[0].Get<GetRewardData>().value, playerVOModel::Instance().GetVO(3)->value);
}

TEST_F(MainScreen, TheTopLevelOffersNoLevelUp) {
    StartPlaying();
    const int top = playerVOModel::Instance().GetLastVOId();
    Run(Format("set level {0}", top - 1));
    FillExperience();
    // In 32 bits, multiplying by 100 before dividing overflows from 21474837 points on, and the
    // progress would come out wrong.
    EXPECT_EQ(Saved().Level_progress(), 100) << "a large requirement must not overflow";
    EXPECT_EQ(Text(std::string(kHead) + "/btn_userLvUp/title"), "Level Up");

    // The first tap reaches the top level and the second must change nothing, although it lands on
    // the same button.
    Run(Format("tap {0}\ntap {0}", kHead));
    EXPECT_EQ(Saved().Level(), top);
    EXPECT_EQ(Text(std::string(kHead) + "/btn_userLvUp/title"), "(not shown)");
}

TEST_F(MainScreen, TheKitchenMovesCookedDishesToTheMergeArea) {
    StartPlaying();
    const foodVO& food = *foodVOModel::Instance().GetFirstVO();
    // The doubled braces are Format's way to write single ones, so only {0} is replaced, by the id
    // of the dish.
    Run(Format(R"(set cookingDataList [{{"id": {0}, "lv": 2, "index": 1}}])", food.id));
    // The controller is made after the cooking list is set, since InitCookItems starts from that
    // list, and it is held until the end of the test so that it outlives the waits.
    const auto kitchen = MakeInitialised<MainUICtrl>();
    kitchen->InitCookItems();

    // Looks shortly before and shortly after the dish is done. With a duration of 5 seconds that
    // is at 4.8 and at 5.4.
    Run(Format("wait {0}", food.makeDuration - 0.2));
    EXPECT_EQ(Saved().CookingDataList().size(), 1);
    Run("wait 0.6");
    EXPECT_THAT(Saved().CookingDataList(), testing::IsEmpty());
    ASSERT_EQ(Saved().BagDataList().size(), 1);
    EXPECT_EQ(Saved().BagDataList()[0]->index, 1);
}

TEST_F(MainScreen, EffectsAreRecycledAndLeaveANewerOneInItsHolder) {
    StartPlaying();
    EffectMgr& effects = EffectMgr::Instance();
    Container& parent = Stage::Instance().Root().AddChild(MakeWidget<Container>());
    Graph& holder = parent.AddChild(MakeWidget<Graph>());

    // Both effects start together in one holder, for 0.2 and 0.6 seconds. After 0.4 seconds the
    // first has run out, and its end must not clear the holder, which shows the second by then.
    effects.ShowUIEffectWithTime(E_EffectType::Eff_Mix, holder, 0.2f);
    SceneObject* first = holder.Object();
    effects.ShowUIEffectWithTime(E_EffectType::Eff_Mix, holder, 0.6f);
    SceneObject* second = holder.Object();
    Run("wait 0.4");
    EXPECT_NE(first, second);
    EXPECT_EQ(holder.Object(), second);

    effects.ShowUIEffectWithTime(E_EffectType::Eff_Mix, parent, {0, 0}, 0.1f);
    // Child 0 is the holder, so child 1 is what the call added for its effect. It shows the very
    // object that ran out before, which proves the reuse.
    EXPECT_EQ(parent.ChildAt(1)->As<Graph>()->Object(), first);
    int arrivals = 0;
    effects.ShowTweenEffect(E_EffectType::Eff_EXPUpTrail, parent, {0, 0}, {9, 9}, 0.2f, [&] { ++arrivals; });
    Run("wait 0.4");
    EXPECT_EQ(holder.Object(), nullptr);
    // Both effects shown in the parent took their own holders with them; only the one added by the
    // test remains.
    EXPECT_EQ(parent.ChildCount(), 1);

    // The effect goes with its window, and the next one starts afresh.
    effects.ShowTweenEffect(E_EffectType::Eff_EXPUpTrail, parent, {0, 0}, {9, 9}, 0.2f, [&] { ++arrivals; });
    // The trail is still under way here. Its callback is expected all the same, which makes the
    // second arrival, and neither the parent nor the holder is used after this.
    parent.Dispose();
    Run("wait 0.4");
    effects.ShowEffect(E_EffectType::Eff_EXPUpTrail, {0, 0, 0});
    EXPECT_EQ(arrivals, 2);
}

TEST(MainScreenRestart, UpgradesAndTheLevelAreKept) {
    {
        // The inner block ends this process before the next one starts. Its exit code must be 0,
        // or the second half would say nothing about what an orderly stop saves.
        GameProcess game;
        game.ReachMainScreen();
        game.Run(Format("tap MainUI/btn_priceLvUp\nset exp 2000000000\ntap {0}", kHead));
        ASSERT_EQ(game.Stop(), 0) << game.Complaints();
    }
    GameProcess game;
    game.Run("until started");
    EXPECT_EQ(game.Text("MainUI/btn_priceLvUp/Text_priceLv"), "1");
    EXPECT_EQ(game.Text(std::string(kHead) + "/text_lv"), "Lv.2");
}

}  // namespace
}  // namespace Testing
