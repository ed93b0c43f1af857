/*
 * Answers the game's SDK calls locally: start-up and login succeed at once, payments and the game
 * centre fail at once, and adverts run on the overlay, which tells the listener when they end.
 * Purchases come from AddPurchase alone and stay in one list, where consuming marks an entry
 * instead of removing it. The crash agent writes to the log.
 */
#include "desktop/StandInSdk.h"

#include <cstdlib>

#include "runtime/base/Format.h"

namespace Desktop {
namespace {

using namespace ProjectApp;

JsonValue Outcome(const std::string& message) {
    return JsonValue::From(OrderedMap<std::string, std::string>{{"msg", message}});
}

}  // namespace

void StandInSdk::AddPurchase(const std::string& itemID) {
    // The list never shrinks, so its size plus 1 gives an unused order number: order-1, then
    // order-2.
    purchases_.push_back(
        {itemID, Format("order-{0}", purchases_.size() + 1), SaturateCast<std::int64_t>(Clock::UnixSeconds())});
    // The listener gets all unconsumed items, not just the new one.
    fetchUnconsumedPurchasedItems(onUnconsumed_);
}

void StandInSdk::init(const std::string& gameContentVersion, Result onSuccess, Result) {
    onSuccess(Outcome("stand-in for content " + gameContentVersion));
}

void StandInSdk::login(Result onSuccess, Result) {
    onSuccess(Outcome("local profile"));
}

void StandInSdk::linkWithGameCenter(Result, Result onFailure) {
    onFailure(Outcome("there is no game centre here"));
}

void StandInSdk::logCustomEvent(const std::string& key, const OrderedMap<std::string, std::string>& values) {
    Log::Info(Format("[StandInSdk]Event {0} {1}", key, ToJsonText(values)));
}

void StandInSdk::showRewardVideoAd(const std::string& entry) {
    if (overlay_.Advert()) return;  // Its end answers the newest request.
    video_.onRewardedVideoStarted(entry);
    overlay_.ShowAdvert(advertSeconds_, {this, [=, this](bool wasWatched) {
                                             // Completed comes before closed; an advert that was
                                             // not watched reports only closed.
                                             if (wasWatched) video_.onRewardedVideoCompleted(entry);
                                             video_.onRewardedVideoClosed(entry);
                                         }});
}

void StandInSdk::showInterstitialAd(const std::string& entry) {
    interstitial_.onInterstitialShown(entry);
    overlay_.ShowAdvert(advertSeconds_, {this, [=, this] { interstitial_.onInterstitialDismissed(entry); }});
}

void StandInSdk::fetchPaymentItemDetails(Delegate<void(const std::vector<PaymentItemDetails>&)> onSuccess, Result) {
    onSuccess({});
}

void StandInSdk::fetchUnconsumedPurchasedItems(Purchases onSuccess) {
    // Filters a copy, so that consumed items stay available to fetchAllPurchasedItems.
    std::vector<PurchasedItem> unconsumed = purchases_;
    std::erase_if(unconsumed, [](const PurchasedItem& item) { return item.consumeState != 0; });
    onSuccess(unconsumed);
}

void StandInSdk::startPayment(const PaymentOrder&, Action, Result onFailure) {
    onFailure(Outcome("the stand-in takes no payments"));
}

void StandInSdk::consumePurchase(const std::string& sdkOrderID) {
    const auto item = std::ranges::find(purchases_, sdkOrderID, &PurchasedItem::sdkOrderID);
    // An unknown order changes nothing and reports no error.
    if (item == purchases_.end()) return;
    item->consumeState = 1;
    item->consumeTime = SaturateCast<std::int64_t>(Clock::UnixSeconds());
}

void StandInCrashAgent::Start(const std::string& appId) {
    Log::Info(Format("[CrashReport]{0} started for {1} {2}", appId, settings_.channel, settings_.version));
}

void StandInCrashAgent::EnableExceptionHandler() {
    std::set_terminate([] {
        // std::terminate can also run without an exception, for example when a joinable
        // std::thread is destroyed, so there may be none to log.
        if (std::current_exception()) Log::CurrentException();
        Log::Error("[CrashReport]The game cannot go on");
        // A terminate handler must not return.
        std::abort();
    });
}

void StandInCrashAgent::SetScene(int sceneId) {
    Log::Info(Format("[CrashReport]Scene {0}", sceneId));
}

}  // namespace Desktop
