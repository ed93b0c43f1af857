// The market's counters, checkouts, shoppers and workers, in the running game.
#include "game/economy/buffs/BuffModel.h"
#include "game/world/Checkout.h"
#include "game/world/ShopPeople.h"
#include "game/world/WorkPeople.h"
#include "runtime/nav/PathFinder.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Renderers.h"
#include "support/WorldTest.h"

namespace GamePlay {
namespace {

using enum SPeopleState;

// Drops the height, so that z of the world becomes y on the plane of the navigation grid.
Vec2 Flat(Vec3 point) {
    return {point.x, point.z};
}

class MarketTest : public WorldTest {
protected:
    static PreferencesMgr& Saved() { return PreferencesMgr::Instance(); }
    static CounterEntity& FirstCounter() { return *World().counters.at(0); }
    static int TopLevel() { return LogicHelp::GetShopMaxLv(World().marketData->id); }

    // The pointers are borrowed from the world, so the list is made afresh for each check instead
    // of being kept while counters and checkouts are added.
    static std::vector<Station*> Stations() {
        std::vector<Station*> stations;
        for (const auto& counter : World().counters) stations.push_back(counter.get());
        for (const auto& checkout : World().checkouts) stations.push_back(checkout.get());
        return stations;
    }
    static int CountIn(SPeopleState state) {
        return std::ranges::count(World().shopPeoples, state, &ShopPeopleEntity::State);
    }

    // As the windows do it, without their price.
    static void HireCheckout() {
        // This is the world's own list, not a copy. The record goes in before its number is set,
        // so numbers start at 1, and before the message, whose payload is that same record.
        auto& records = World().checkoutDatas();
        records.push_back(std::make_shared<CheckOutData>());
        records.back()->id = static_cast<int>(records.size());
        Send(UICtrlMsg::UnlockCheckOut, records.back());
    }
    // Ends only because each message adds its checkout to the world before Send returns; no frame
    // passes between the hires.
    static void HireEveryCheckout() {
        while (std::ssize(World().checkouts) < World().marketModelConfig->checkoutMax) HireCheckout();
    }
    // The level is raised first, because the messages carry the market's data and are answered
    // from it. The last store is looked up only after the first two messages, so that a store
    // added by them would be the one passed on.
    static void RaiseMarketLevel() {
        ++World().marketData->lv;
        Send(UICtrlMsg::ShopLevelUp, World().marketData);
        Send(UICtrlMsg::ChangeShopTemplate, World().marketData);
        Send(UICtrlMsg::ChangeStoreTemplate, Saved().StoreList().back());
    }

    // Empties the market, and lets nobody else in until the floor is scanned again.
    static void CloseTheDoors() { World().shopPeopleSys->maxCount = -1; }
    // The doors have to close first, or newcomers would keep the market from ever being empty.
    void EmptyTheMarket() {
        CloseTheDoors();
        WaitUntil([] { return World().shopPeoples.empty(); });
    }
    // Puts shoppers straight into the world at the queue places of the first counter, from place 1
    // on, past the closed doors. The system's count is raised by hand because it would otherwise
    // disagree with the people present, which ExpectCountsAgree compares. A handle reads as empty
    // once its shopper is gone.
    static std::vector<Handle<ShopPeopleEntity>> PlaceShoppers(int count) {
        std::vector<Handle<ShopPeopleEntity>> placed;
        for (int i = 0; i < count; ++i) {
            placed.emplace_back(World().entitySys->NewPreCreateShopPeopleEntity(FirstCounter().GetQueueUpPos(i + 1)));
            ++World().shopPeopleSys->currCount;
        }
        return placed;
    }

    // Whoever has chosen a station either waits in its queue or holds one of its workers, and nobody waits in vain.
    static void ExpectCountsAgree() {
        // The state decides which of a shopper's two targets holds: the counter's id while
        // shopping, the checkout's index while paying. Whoever is on the way or leaving belongs to
        // no station and gives null, which matches none of them.
        const auto stationOf = [](const ShopPeopleEntity& shopper) -> Station* {
            const SPeopleState state = shopper.State();
            if (state == ShopQueueUp || state == Shoping) {
                return World().counterSys->GetCounterById(shopper.targetCounterId);
            }
            if (state == CheckoutQueueUp || state == Checkouting) return &*World().checkouts[shopper.targetCheckoutIdx];
            return nullptr;
        };
        for (Station* station : Stations()) {
            int shoppers = 0, busy = 0, idle = 0;
            for (const auto& shopper : World().shopPeoples) shoppers += stationOf(*shopper) == station;
            for (const auto& worker : World().workPeoples) {
                if (&worker->Workplace() == station) ++(worker->IsWorking() ? busy : idle);
            }
            // Whoever is being served is no longer in the queue, and each busy worker serves one
            // shopper: with 5 shoppers at a station and 2 busy workers, 3 must be queueing.
            ASSERT_EQ(station->queueUpCurCount, shoppers - busy) << station->go->Name();
            ASSERT_LE(station->queueUpCurCount, station->queueUpMaxCount);
            // A queue next to an idle worker would mean that somebody was not called.
            ASSERT_TRUE(station->queueUpCurCount == 0 || idle == 0) << station->go->Name();
        }
        const ShopPeopleSystem& system = *World().shopPeopleSys;
        ASSERT_EQ(system.shopingPeopleCount, CountIn(ToShop) + CountIn(ShopQueueUp) + CountIn(Shoping));
        const auto isCounted = [](const auto& shopper) {
            // Somebody who is leaving still counts for as long as the path agent is enabled, that
            // is, while still walking on the market's grid.
            return shopper->State() != ExitMarket || shopper->pathAgent->IsEnabled();
        };
        ASSERT_EQ(system.currCount, std::ranges::count_if(World().shopPeoples, isCounted));
    }

    static void ExpectEverySpotInReach() {
        const NavGrid& grid = *PathFinder::Active()->Grid();
        const Vec2 entrance = Flat(World().marketSys->GetMainPos(0));
        for (const Station* station : Stations()) {
            // A copy, so that the serving places added below do not end up in the station's own
            // queue.
            PointList spots = station->queueUpPosList;
            // Three serving places are tried at each station, whether or not that many workers
            // stand there yet.
            for (int worker = 0; worker < 3; ++worker) spots.push_back(station->GetServingPos(worker));
            for (const Vec3 spot : spots) {
                const auto way = grid.Snap(entrance, Flat(spot));
                ASSERT_TRUE(way && !grid.Search(*way).empty());
                // Finding a way is not enough, since Snap may move the goal to the nearest free
                // place. A spot inside an obstacle could be "reached" one unit away, so the goal
                // must also lie within a person's radius of the spot.
                EXPECT_LT(glm::distance(way->goal, Flat(spot)), GpDef::PeopleRadius)
                    << station->go->Name() << " at " << spot.x << ", " << spot.z;
            }
        }
    }

    // On the floor, outside every obstacle, and facing whoever serves them.
    static void ExpectShoppersToLookRight() {
        // The constant is used as the number of a layer, so it is shifted into a mask: for layer 8
        // that would be 1 << 8 = 256.
        const auto obstacles = Physics::Colliders(1 << GpDef::ObstaclesLayerMask);
        for (const auto& shopper : World().shopPeoples) {
            const Vec3 at = shopper->go->Position();
            // Asked before the street is left out, so the height holds for everybody, on the floor
            // or outside.
            ASSERT_NEAR(at.y, 0, 0.05);
            if (!shopper->pathAgent->IsEnabled()) continue;  // To the grid, the whole street is an obstacle.
            for (const BoxCollider* obstacle : obstacles) {
                const Bounds box = obstacle->WorldBounds();
                // Touching the edge of an obstacle is allowed; only a point strictly within it
                // fails.
                const bool isInside = at.x > box.min.x && at.x < box.max.x && at.z > box.min.z && at.z < box.max.z;
                ASSERT_FALSE(isInside) << obstacle->Object().Path() << " at " << at.x << ", " << at.z;
            }
            const Vec3 heading = shopper->go->Forward();
            // At a counter the shopper looks along +z, at a checkout along -x. For a heading of
            // length 1, a component above 0.5 means less than 60 degrees off that direction.
            ASSERT_TRUE(shopper->State() != Shoping || heading.z > 0.5);
            ASSERT_TRUE(shopper->State() != Checkouting || heading.x < -0.5);
        }
    }
};

TEST_F(MarketTest, EarnsWithNoInputAndPaysTheSameForEveryShopper) {
    StartWorld();
    const double coins = Saved().Coin();
    // A reference to a running count, so it can be read again later without asking. Each payment
    // shows one experience effect, which is why the message stands for payments here.
    const int& payments = Count(UICtrlMsg::ShowExpEffect);
    Run("wait 59");

    EXPECT_GT(payments, 0);
    // Holds as long as nothing changes the profit in between, and the test gives no input that
    // could: 7 payments of 3 on top of 100 coins must give exactly 121.
    EXPECT_DOUBLE_EQ(Saved().Coin(), coins + payments * LogicHelp::GetAllStoreUpsaleProfit());
    EXPECT_GT(Saved().Exp(), 0);
    EXPECT_GT(FirstCounter().data->exp, 0);
    const Json dump = Dump();
    EXPECT_GT(dump["shoppers"], 0);
    EXPECT_THAT(dump["world"]["tappable"], testing::Contains(dump["world"]["counters"][0]["path"]));
    Shot("Market_new");

    // Together with the first 59 seconds this makes about ten minutes, long enough for a small
    // drift in the counts to show.
    Run("wait 540");
    ExpectCountsAgree();
}

TEST_F(MarketTest, ATapOnACounterWithFullExperienceLevelsItAndItsNewWaiterTakesTheQueue) {
    StartWorld();
    EmptyTheMarket();
    StoreData& store = *FirstCounter().data;
    // Without full experience a tap must leave the level alone; this is the counterpart of the tap
    // further down.
    LookAndTap(*FirstCounter().go);
    EXPECT_EQ(store.lv, 1);

    FirstCounter().AddExp(store.FullExp());
    EXPECT_TRUE(FirstCounter().counterUIBehaviour->btn_upLv->IsActiveSelf());
    // The new level replaces the model. The handle names the old one, both to tap it and to see
    // afterwards that it is gone.
    const Handle<SceneObject> oldModel = FirstCounter().go;
    PlaceShoppers(4);
    EXPECT_EQ(store.GuestCount(), 3);
    LookAndTap(*oldModel);
    Run("wait 0.1");

    EXPECT_EQ(store.lv, 2);
    EXPECT_FALSE(oldModel);
    EXPECT_EQ(FirstCounter().counterUIBehaviour->txt->text, "2");
    EXPECT_FALSE(FirstCounter().counterUIBehaviour->btn_upLv->IsActiveSelf());
    const Json counter = Dump()["world"]["counters"][0];
    EXPECT_EQ(counter["workers"], 2);
    EXPECT_EQ(counter["busy"], 2);
    // Of the 4 shoppers 3 were waiting while one waiter served; with the second waiter 2 are
    // served and 2 wait, and this within 0.1 seconds of the tap.
    EXPECT_EQ(counter["queue"], 2);
}

TEST_F(MarketTest, ShoppersAreServedInOrderAlsoAcrossLevelsThatBringNoWaiter) {
    StartWorld();
    EmptyTheMarket();
    StoreData& store = *FirstCounter().data;
    store.AddLevel();
    // One more than there is room for: with a queue of 6 and 2 waiters that is 9 shoppers, and the
    // ninth finds no place.
    const auto shoppers = PlaceShoppers(FirstCounter().queueUpMaxCount + store.GetWaiterCount() + 1);
    // Each of these moves the queue's numbers up, past its front.
    for (int i = 0; i < 3; ++i) store.AddLevel();

    // The last finds the queue full, and gives up.
    WaitUntil([&] { return shoppers.back()->State() == ExitMarket; });
    // Giving up means leaving without any purchase to pay for.
    EXPECT_TRUE(shoppers.back()->checkoutCookManifest.empty());
    WaitUntil([&] {
        const auto waits = [](const auto& shopper) { return shopper && shopper->State() == ShopQueueUp; };
        // The last shopper has given up and is left out. The first one still waiting marks the
        // front of the queue; whoever was placed after that one but no longer waits has gone
        // ahead. For served, waiting, served, waiting that makes one.
        const auto last = shoppers.end() - 1, first = std::find_if(shoppers.begin(), last, waits);
        // Only those who are on their way to a waiter can be overtaken.
        const auto ahead = std::count_if(first, last, std::not_fn(waits));
        EXPECT_LE(ahead, store.GetWaiterCount());
        ExpectCountsAgree();
        // A failed check ends the wait as well. The ASSERTs in ExpectCountsAgree only leave that
        // function, so without this the loop would go on after a failure.
        return first == last || HasFailure();
    });
}

TEST_F(MarketTest, ACheckoutIsHiredThroughATapOnTheFirstAndTakesItsShare) {
    StartWorld();
    // The feature is not open yet, so this tap brings only the notice; the same tap opens the
    // window further down.
    LookAndTap(*World().checkouts[0]->go);
    Run("wait 0.3");
    EXPECT_TRUE(Shows(LogicConst::NotOpenStr));

    RaiseMarketLevel();
    OpenFeature(E_Function::CheckOut);
    Run("set coin 1e9\nwait 3");
    LookAndTap(*World().checkouts[0]->go);
    // The list counts from 0, so item 1 is the second checkout.
    Run("until open CheckOutUI\nwait 0.5\ntap CheckOutUI/list_items/1/com_buildCashier/btn_employ\nwait 0.2");
    ASSERT_EQ(World().checkouts.size(), 2u);

    // Adds a place in the first checkout's queue that no shopper stands in, so that the second is
    // the shorter one and gets the next customer. From here on the counts no longer match the
    // people, so ExpectCountsAgree cannot be used in this test.
    World().checkouts[0]->AddQueueUp();
    WaitUntil([] { return !World().workPeopleSys->GetIdleCheckoutWorkPeople(1); });
}

TEST_F(MarketTest, EveryLevelIsBoughtThroughItsShowAndLeavesEverySpotInReach) {
    StartWorld({"--gifts", "off"});  // Or a card offer follows each new store.
    OpenFeature(E_Function::ShopEntrance);
    const int& finishedShows = Count(UICtrlMsg::FinishSwitchShopProcedure);
    ExpectEverySpotInReach();

    for (int level = 2; level <= TopLevel(); ++level) {
        SCOPED_TRACE(level);
        Run("set coin 1e15\nwait 0.5");
        LookAndTap(*SceneObject::FindInScene("Btn_Build(Clone)"));
        // The entries count from 0, so level 2 is bought at entry 1.
        Run(Format("until open ManagementUI\nwait 0.5\ntap ManagementUI/list_expansion/{0}/btn_level", level - 1));
        // Shoppers who arrive now must not want the store that is bought but not yet built.
        Send(UICtrlMsg::GuestCountSupply, 10);
        Run("until open StoreUnlockUI\nwait 1\ntap StoreUnlockUI/btn_tap");
        // Level 2 is ready after the first show, level 3 after the second. Before that the counter
        // of the new level need not exist, and the checks below would come too early.
        WaitUntil([&] { return finishedShows == level - 1; });

        ASSERT_EQ(World().counters.size(), size_t(level));
        EXPECT_EQ(World().shopPeopleSys->maxCount, World().market->marketUpConfig->npcMaxCount);
        // With all checkouts hired, the spots are checked with as much standing in the way as the
        // level allows.
        HireEveryCheckout();
        Run("wait 0.2");
        ExpectEverySpotInReach();
        ExpectCountsAgree();
        Shot(Format("Market_{0}", level));
    }
}

TEST_F(MarketTest, ACounterWhoseModelStaysStillFollowsItsMarker) {
    StartWorld();
    CounterEntity& counter = FirstCounter();
    const Handle<SceneObject> model = counter.go;
    // Reads the places anew at each call: the model, its sign, the first serving place, the end of
    // the queue and the first worker have to move together.
    const auto places = [&] {
        return PointList{counter.go->Position(), counter.counterUIBehaviour->Object().Position(),
                         counter.GetServingPos(0), counter.GetQueueUpLastPos(), World().workPeoples[0]->go->Position()};
    };
    const PointList before = places();
    // Moves the marker by one unit and sends the same message that a new level would, although the
    // level has not changed. So the model must be kept and merely moved.
    World().market->com.counterPosDict[counter.counterId] += kRight;
    Send(UICtrlMsg::ChangeShopTemplate, World().marketData);

    EXPECT_EQ(counter.go, model);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT(glm::distance(places()[i], before[i] + kRight), 0.001) << i;
}

TEST_F(MarketTest, AQuickBuffEndsTheRunningJobsOfItsOwnKindOnly) {
    StartWorld();
    EmptyTheMarket();
    const auto shoppers = PlaceShoppers(2);
    WaitUntil([&] { return shoppers[0]->State() == Shoping; });
    Run("wait 0.3");
    // The buff for checkouts must not touch a shopper who is still at a counter; the one for
    // buying ends that job before Send returns, as no frame passes before the state is read.
    Send(UICtrlMsg::GetQuickBalanceBuff);
    EXPECT_EQ(shoppers[0]->State(), Shoping);
    Send(UICtrlMsg::GetQuickBuyBuff);
    EXPECT_EQ(shoppers[0]->State(), ToCheckout);

    WaitUntil([&] { return shoppers[1]->State() == Shoping; });
    // The second shopper started after the buff was given. A second later that job is still
    // running, so the buff ended only what was running when it came.
    Run("wait 1");
    EXPECT_EQ(shoppers[1]->State(), Shoping);

    // While the buff runs a checkout takes less than no time, and is still paid once.
    BuffModel::GetModel()->isQuickBalanceBuff = true;
    const int& payments = Count(UICtrlMsg::ShowExpEffect);
    WaitUntil([&] { return shoppers[0]->State() == Checkouting; });
    Run("wait 0.25");
    // Given again after the checkout may already have ended by itself, to see that the job is not
    // finished and paid a second time.
    Send(UICtrlMsg::GetQuickBalanceBuff);
    EXPECT_EQ(shoppers[0]->State(), ExitMarket);
    EXPECT_EQ(payments, 1);
}

TEST_F(MarketTest, TheGuidesShopperWaitsForItsWordAtEveryStep) {
    StartWorld({"--switch", "needGuide=on"});
    ASSERT_EQ(World().shopPeoples.size(), 1u);
    // A handle, because the shopper is destroyed at the end of the guide and the test waits for
    // exactly that.
    const Handle<ShopPeopleEntity> shopper = World().shopPeoples[0].get();
    EXPECT_EQ(shopper->State(), None);

    // Each row is the word that sends the shopper on, the answer on arrival, and the state in
    // which the shopper then waits for the next word.
    const std::tuple<UICtrlMsg, UICtrlMsg, SPeopleState> steps[] = {
        {UICtrlMsg::StartGuideGuest, UICtrlMsg::Guide_MoveToStoreFinish, ShopQueueUp},
        {UICtrlMsg::Guide_StartToBuy, UICtrlMsg::Guide_MoveToCheckoutFinish, CheckoutQueueUp},
        {UICtrlMsg::Guide_StartToBalance, UICtrlMsg::Guide_FinishBalance, ExitMarket},
    };
    for (const auto& [word, answer, waitsIn] : steps) {
        // Counting starts before the word is given, so that an answer sent at once is not missed.
        const int& answers = Count(answer);
        Send(word);
        WaitUntil([&] { return answers > 0; });
        // Two more seconds show that the answer is not repeated and that the shopper does not go
        // on unasked.
        Run("wait 2");
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(shopper->State(), waitsIn);
    }
    WaitUntil([&] { return !shopper; });
    // The guide's shopper is gone by now, so the one found here is a successor: the market has
    // gone back to letting people in.
    EXPECT_EQ(World().shopPeoples.size(), 1u);
    ExpectCountsAgree();
}

TEST_F(MarketTest, ADisposedWorldFallsSilent) {
    StartWorld();
    Send(UICtrlMsg::GuestCountSupply, 500);
    // Somebody has to be at a checkout when the world goes, so that a payment is pending that must
    // not be made any more.
    WaitUntil([] { return CountIn(Checkouting) > 0; });
    GpMgr::Instance().DisposeBefore();
    const double coins = Saved().Coin();
    Send(UICtrlMsg::GetQuickBalanceBuff);
    // Sent to a world that is gone. These guests are not lost, as the offline count below shows,
    // but nobody may walk in or pay.
    Send(UICtrlMsg::GuestCountSupply, 5);
    Run("wait 15");

    EXPECT_EQ(Saved().Coin(), coins);
    EXPECT_GT(Saved().OfflineShopPeopleCount(), 0);
    EXPECT_EQ(SceneObject::FindInScene("[GamePlay]"), nullptr);
    EXPECT_EQ(SceneObject::FindInScene("CounterUI(Clone)"), nullptr);
    // With no world left, a place is answered with the origin instead of failing.
    EXPECT_EQ(GpMgr::Instance().GetSceneObjectPos(LogicHelp::E_WorldPos::ATM), Vec3(0));
}

// PEXA_SOAK_MINUTES sets its length in game time.
TEST_F(MarketTest, InAFullMarketWithBusesNobodyIsStuckAndNoCountDrifts) {
    constexpr int kLongestStateSeconds = 180, kLongestJobSeconds = 10;
    const char* setting = std::getenv("PEXA_SOAK_MINUTES");
    // Four minutes unless the variable says otherwise: a value of 10 gives 600 seconds. Text that
    // does not start with a number makes std::stoi throw, which fails the test.
    const int seconds = 60 * (setting ? std::stoi(setting) : 4);

    StartWorld();
    while (World().marketData->lv < TopLevel()) RaiseMarketLevel();
    HireEveryCheckout();
    Run("set customerLv 110\nset speedLv 110\nwait 10");

    // The state a shopper was last seen in, and the second at which it was first noticed.
    struct Watch {
        SPeopleState state = None;
        int since = 0;
    };
    // Kept by the shopper's own id, and entries stay after the shopper has left, so the size at
    // the end is the number of shoppers seen. The workers' map uses its pointers only as keys.
    std::map<std::string, Watch> shoppers;
    std::map<const WorkPeopleEntity*, int> lastIdle;
    const int& payments = Count(UICtrlMsg::ShowExpEffect);
    size_t crowd = 0;
    for (int second = 0; second < seconds; ++second) {
        SCOPED_TRACE(Format("second {0}", second));
        if (second % 60 == 0) Send(UICtrlMsg::GuestCountSupply, 60);
        // Takes turns, as 45 is odd: second 0 gives the checkout buff, 45 the buying one, 90 the
        // checkout one again.
        if (second % 45 == 0) Send(second % 2 ? UICtrlMsg::GetQuickBuyBuff : UICtrlMsg::GetQuickBalanceBuff);
        for (const auto& counter : World().counters) {
            // Levels counters up while they are in use, as a tap would, so the queues are tried
            // under change too.
            if (counter->data->IsFullExp() && !counter->data->IsMaxLevel()) counter->data->AddLevel();
        }
        // Steps frame by frame, because between two jobs a worker may be idle for a single frame,
        // which one look per second would miss.
        for (int frame = 0; frame < 60; ++frame) {
            Game().Step();
            for (const auto& worker : World().workPeoples) {
                if (worker->State() == WPeopleState::Idle) lastIdle[worker.get()] = second;
            }
        }

        // An ASSERT inside a helper only leaves the helper; this wrapper ends the test itself at
        // the first second that fails.
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAgree());
        ASSERT_NO_FATAL_FAILURE(ExpectShoppersToLookRight());
        for (const auto& shopper : World().shopPeoples) {
            Watch& watch = shoppers[shopper->instId];
            if (watch.state != shopper->State()) watch = {shopper->State(), second};
            ASSERT_LT(second - watch.since, kLongestStateSeconds) << "in state " << static_cast<int>(watch.state);
        }
        // Allows less than 10 seconds since a worker was last idle. A job that never ends stops
        // renewing the entry and is caught here, even if the shoppers' longer limit has not passed
        // yet.
        for (const auto& [worker, idleAt] : lastIdle) ASSERT_LT(second - idleAt, kLongestJobSeconds);
        crowd = std::max(crowd, World().shopPeoples.size());
    }
    std::cout << shoppers.size() << " shoppers, at most " << crowd << " at once; " << payments << " paid\n";

    // With the doors closed, everybody gets home.
    CloseTheDoors();
    // Two minutes have to do for everybody to finish and walk home; the counts must then agree for
    // an empty market as well.
    Run("wait 120");
    EXPECT_THAT(World().shopPeoples, testing::IsEmpty());
    ExpectCountsAgree();
}

}  // namespace
}  // namespace GamePlay
