/*
 * Exercises the message dispatchers by registering listeners that write to a trace, sending
 * messages and comparing the whole trace. An ordinary send delivers before it returns, in three
 * tiers: priority listeners, then plain ones, then those that hear one message only. The
 * main-thread dispatcher queues instead and delivers when it is updated, which RunFrames does once
 * a frame. Removal goes by equality, so the tests that remove a listener keep a named one or bind
 * an object and a method.
 */
#include <thread>

#include "framework/core/Trace.h"
#include "framework/core/messages/BaseGenericDispatcher.h"
#include "framework/core/messages/PreferencesDispatcher.h"
#include "framework/core/messages/Subscriber.h"

namespace Corvel {
namespace {

using namespace Testing;

constexpr CtrlMsg kId = CtrlMsg::Game_Start;

struct Ear : Tracked {
    void Hear() { Trace("ear"); }
    void HearSale(int count, const std::string& dish) { Trace(std::to_string(count) + dish); }
};

TEST(Dispatcher, DeliversTierByTierAndDropsOnceListeners) {
    auto& dispatcher = CtrlDispatcher::Instance();
    // Registered first on purpose: the tier decides the order, not the time of registration, so
    // "once" still comes last in the first send and is gone in the second.
    dispatcher.AddOnceListener(kId, Tracing("once"));
    dispatcher.AddListener(kId, [](const Payload& param) { Trace(param.Get<std::string>()); });
    dispatcher.AddPriorityListener(kId, Tracing("priority"));

    Send(kId, "first");
    Send(kId, "second");
    EXPECT_EQ(TakeTrace(), "priority first once priority second");
}

TEST(Dispatcher, RemovesOneEqualListenerAtATime) {
    auto& dispatcher = CtrlDispatcher::Instance();
    Ear ear, other;
    dispatcher.AddListener(kId, {&ear, &Ear::Hear});
    dispatcher.AddListener(kId, {&ear, &Ear::Hear});

    // Neither removal may match. The first names the same method on another object, the second
    // looks in the priority tier while both entries are in the plain one.
    dispatcher.RemoveListener(kId, {&other, &Ear::Hear});
    dispatcher.RemovePriorityListener(kId, {&ear, &Ear::Hear});
    Send(kId);
    EXPECT_EQ(TakeTrace(), "ear ear");

    dispatcher.RemoveListener(kId, {&ear, &Ear::Hear});
    Send(kId);
    EXPECT_EQ(TakeTrace(), "ear");
}

TEST(Dispatcher, ChangesDuringDeliveryReachOnlyLaterTiers) {
    auto& dispatcher = CtrlDispatcher::Instance();
    const MessageListener removed = Tracing("removed");
    dispatcher.AddListener(kId, [&] {
        // The plain tier is delivered from the list as it stood when the tier began, so "removed"
        // is still called and "added" is not. The once tier has not begun yet and picks up its new
        // listener. In the second send this lambda adds a second "added", which again has to wait,
        // so the trace holds just one.
        dispatcher.RemoveListener(kId, removed);
        dispatcher.AddListener(kId, Tracing("added"));
        dispatcher.AddOnceListener(kId, Tracing("once"));
    });
    dispatcher.AddListener(kId, removed);

    Send(kId);
    EXPECT_EQ(TakeTrace(), "removed once");
    Send(kId);
    EXPECT_EQ(TakeTrace(), "added once");
}

TEST(Dispatcher, SurvivesBeingClearedByItsOwnListener) {
    auto& dispatcher = CtrlDispatcher::Instance();
    // The clear takes away the entry whose callback is running as well as the tier still to come,
    // so delivery may not lean on the stored lists after a callback returns.
    dispatcher.AddPriorityListener(kId, [&] { dispatcher.Clear(); });
    dispatcher.AddListener(kId, Tracing("cleared"));
    Send(kId);
    EXPECT_EQ(TakeTrace(), "");
}

TEST(Dispatcher, ALoneListenerThrowsToTheCallerButOneOfSeveralIsLogged) {
    LogCapture log;
    auto& dispatcher = CtrlDispatcher::Instance();
    dispatcher.AddListener(kId, &Fail);
    dispatcher.AddOnceListener(kId, Tracing("once"));
    // Being alone is judged within a tier: the once listener does not count. The exception ends
    // the send before the once tier, so "once" stays registered and is heard in the next send.
    EXPECT_THROW(Send(kId), std::runtime_error);

    dispatcher.AddListener(kId, Tracing("second"));
    Send(kId);
    EXPECT_EQ(TakeTrace(), "second once");
    // One error for two failures: the exception that reached the caller was not logged as well.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(MainThreadDispatcher, QueuesFromAnyThreadAndDrainsInOrder) {
    auto& dispatcher = MainThreadDispatcher::Instance();
    // Nobody listens yet, so this message is dropped when it is dispatched. Had it been queued,
    // the listener added next would have traced "unheard".
    dispatcher.Dispatch(MainThreadMsg::App_Focus_True, "unheard");
    dispatcher.AddListener(MainThreadMsg::App_Focus_True, [&](const Payload& param) {
        Trace(param.Get<std::string>());
        // Dispatching from inside a drain adds to the same queue, and the message is still
        // delivered in that frame, behind "b". It is sent twice, for "a" and for "b", but the once
        // listener hears the first alone.
        dispatcher.Dispatch(MainThreadMsg::App_Pause_False);
    });
    dispatcher.AddOnceListener(MainThreadMsg::App_Pause_False, Tracing("once"));

    std::thread([&] {
        for (const char* text : {"a", "b"}) dispatcher.Dispatch(MainThreadMsg::App_Focus_True, text);
    }).join();
    // The thread has been joined, so both messages are in the queue; an empty trace shows that no
    // listener ran on the dispatching thread.
    EXPECT_EQ(TakeTrace(), "");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a b once");
}

TEST(MainThreadDispatcher, AThrowingListenerLeavesTheRestOfTheQueueForTheNextDrain) {
    auto& dispatcher = MainThreadDispatcher::Instance();
    const MessageListener removed = Tracing("removed");
    dispatcher.AddListener(MainThreadMsg::App_Focus_True, &Fail);
    dispatcher.AddListener(MainThreadMsg::App_Pause_False, Tracing("pause"));
    dispatcher.AddPriorityListener(MainThreadMsg::App_Pause_False, removed);
    dispatcher.Dispatch(MainThreadMsg::App_Focus_True);
    dispatcher.Dispatch(MainThreadMsg::App_Pause_False);
    // The message is already queued at this point. Listeners are looked up when it is drained, so
    // "removed" does not hear it.
    dispatcher.RemovePriorityListener(MainThreadMsg::App_Pause_False, removed);

    // Update is called directly so that the exception reaches the test. The message that failed
    // has left the queue by then: the second Update does not throw and goes straight to the pause
    // message.
    EXPECT_THROW(dispatcher.Update(), std::runtime_error);
    EXPECT_EQ(TakeTrace(), "");
    dispatcher.Update();
    EXPECT_EQ(TakeTrace(), "pause");
}

TEST(DispatcherMgr, EmptiesEveryDispatcherButThoseOfSaveKeys) {
    CtrlDispatcher::Instance().AddListener(kId, Tracing("ctrl"));
    MainThreadDispatcher::Instance().AddListener(MainThreadMsg::App_Focus_True, Tracing("queued"));
    CollectionDispatcher::Instance().AddListener("storeList", Tracing("save"));
    // Leaves a message in the queue, so that Dispose is tested with a delivery still pending.
    Send(MainThreadMsg::App_Focus_True);

    DispatcherMgr::Instance().Dispose();
    Send(kId);
    CollectionDispatcher::Instance().Dispatch("storeList");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "save");
}

TEST(PreferencesDispatcher, ANestedChangeLeavesTheOuterValuesAlone) {
    auto& dispatcher = PreferencesDispatcher<int>::Instance();
    const auto trace = [](const ChangeValue<int>& change) {
        Trace(std::to_string(change.oldValue) + ">" + std::to_string(change.newValue));
    };
    // The nested Raise runs before the outer change has reached its second listener. If both
    // shared one ChangeValue, the trace would read "1>2 1>2" instead of "1>2 90>110".
    dispatcher.AddListener("exp", [&] { dispatcher.Raise("level", 1, 2); });
    dispatcher.AddListener("exp", trace);
    dispatcher.AddListener("level", trace);

    dispatcher.Raise("exp", 90, 110);
    EXPECT_EQ(TakeTrace(), "1>2 90>110");
}

TEST(Subscriber, DetachesFromEveryDispatcherAndTierEvenOneThatHasGone) {
    {
        Subscriber subscriber;
        // The subscriber has to remember the tier along with the listener, as a removal from
        // another tier finds nothing.
        subscriber.Listen(kId, Tracing("ctrl"), Tier::Priority);
        subscriber.Listen(PreferencesDispatcher<int>::Instance(), "level", Tracing("level"));
        subscriber.Listen(MainThreadMsg::App_Focus_True, Tracing("focus"));
        // The dispatcher goes while the subscriber still holds an entry for it. The end of the
        // scope must pass over that entry and still detach the other two.
        MainThreadDispatcher::Instance().Object().Destroy();
        RunFrames();
        Send(kId);
    }
    Send(kId);
    PreferencesDispatcher<int>::Instance().Raise("level", 1, 2);
    EXPECT_EQ(TakeTrace(), "ctrl");
}

struct SaleDispatcher : BaseGenericDispatcher<SaleDispatcher> {};

TEST(GenericDispatcher, PassesTypedArgumentsAndRefusesWrongOnes) {
    auto& dispatcher = SaleDispatcher::Instance();
    Ear ear;
    dispatcher.AddListener<int, std::string>(7, {&ear, &Ear::HearSale});
    dispatcher.AddListener<>(8, {&ear, &Ear::Hear});

    dispatcher.Dispatch(7, 3, std::string("pies"));
    dispatcher.Dispatch(8);
    // Number 7 was registered for an int and a string, so a lone double is refused with an
    // exception and not converted. After the removal below, a dispatch to 7 finds no listener and
    // does nothing.
    EXPECT_THROW(dispatcher.Dispatch(7, 3.5), PayloadError);
    dispatcher.RemoveListener<int, std::string>(7, {&ear, &Ear::HearSale});
    dispatcher.Dispatch(7, 4, std::string("pies"));
    EXPECT_EQ(TakeTrace(), "3pies ear");
}

struct Bidder : Tracked {
    explicit Bidder(std::string name) : name(std::move(name)) {}
    void Bid(int round) { Trace(name + std::to_string(round)); }
    void BidOnce(int round) {
        Bid(round);
        // Removes the entry being called. In round 1 "b" still gets its turn after "a", and in
        // round 2 only "b" is left.
        SaleDispatcher::Instance().RemoveListener<int>(7, {this, &Bidder::BidOnce});
    }
    std::string name;
};

TEST(GenericDispatcher, RemovesOneEqualListenerAndDeliversToThoseWhoWereThere) {
    auto& dispatcher = SaleDispatcher::Instance();
    Bidder early("a"), late("b");
    dispatcher.AddListener<int>(7, {&early, &Bidder::BidOnce});
    dispatcher.AddListener<int>(7, {&late, &Bidder::Bid});
    dispatcher.AddListener<int>(7, {&late, &Bidder::Bid});
    // Two equal entries exist and one removal takes one of them, so "b" bids once a round.
    dispatcher.RemoveListener<int>(7, {&late, &Bidder::Bid});
    dispatcher.RemoveListener<float>(7, {&early, &Bidder::BidOnce});  // Another kind of listener: not this one.

    dispatcher.Dispatch(7, 1);
    dispatcher.Dispatch(7, 2);
    EXPECT_EQ(TakeTrace(), "a1 b1 b2");
}

}  // namespace
}  // namespace Corvel
