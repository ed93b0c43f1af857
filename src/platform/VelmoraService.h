// The publisher's native SDK, as far as the game uses it. A port implements this.
#pragma once

#include <string>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Json.h"

namespace ProjectApp {

// JSON_FIELDS names each member a second time, so a member added here has to be added to that list
// as well.
struct PaymentItemDetails {
    std::string itemID, displayName;
    double price = 0;
    std::string currency, formattedPrice;
    int type = 0;
    JSON_FIELDS(itemID, displayName, price, currency, formattedPrice, type)
};

// sdkOrderID, not itemID, tells two purchases of the same item apart, and it is the key that
// consumePurchase takes.
struct PurchasedItem {
    std::string itemID, sdkOrderID;
    std::int64_t purchaseTime = 0, consumeTime = 0;
    int consumeState = 0;
    JSON_FIELDS(itemID, sdkOrderID, purchaseTime, consumeTime, consumeState)
};

// Handed to startPayment only, and has no JSON_FIELDS. Its orderID is a separate field from the
// sdkOrderID of a PurchasedItem.
struct PaymentOrder {
    std::string itemID, orderID, characterName, characterID, serverName, serverID;
};

// The advert listeners may be called on any thread; every other callback comes on the main thread.
class VelmoraService : public Tracked {
public:
    using Entry = Delegate<void(const std::string& entry)>;
    using Result = Delegate<void(const JsonValue&)>;
    using Purchases = Delegate<void(const std::vector<PurchasedItem>&)>;

    // Since these may arrive on any thread, a handler must pass its work to the main thread before
    // it touches game state.
    struct VideoListener {
        Entry onRewardedVideoStarted, onRewardedVideoClicked, onRewardedVideoCompleted, onRewardedVideoClosed;
        Delegate<void(const std::string& entry, int errorCode, const std::string& msg)> onRewardedVideoPlaybackError;
    };
    // Has no error callback, unlike the video listener, so code that waits for
    // onInterstitialDismissed is not told here of an advert that failed to show.
    struct InterListener {
        Entry onInterstitialShown, onInterstitialClicked, onInterstitialDismissed;
    };

    // Set before the application starts.
    static inline Handle<VelmoraService> Current;

    virtual void init(const std::string& gameContentVersion, Result onSuccess, Result onFailure) = 0;
    virtual void login(Result onSuccess, Result onFailure) = 0;
    virtual void linkWithGameCenter(Result onSuccess, Result onFailure) = 0;
    virtual std::string currentAccessToken() = 0;
    virtual void logCustomEvent(const std::string& key, const OrderedMap<std::string, std::string>& parameters) = 0;

    // Showing a video returns nothing, so its outcome is known only through this listener, which
    // has to be set first.
    virtual void setRewardedVideoListener(VideoListener listener) = 0;
    virtual bool hasRewardedVideo(const std::string& entry) = 0;
    virtual void showRewardVideoAd(const std::string& entry) = 0;
    virtual void setInterstitialAdListener(InterListener listener) = 0;
    virtual bool hasInterstitial(const std::string& entry) = 0;
    virtual void showInterstitialAd(const std::string& entry) = 0;

    // The same order may be reported again while it is being consumed, so a listener has to
    // recognise orders it has already handled.
    virtual void setUnconsumedItemUpdatedListener(Purchases listener) = 0;
    virtual void fetchPaymentItemDetails(Delegate<void(const std::vector<PaymentItemDetails>&)> onSuccess,
                                         Result onFailure) = 0;
    // Takes no failure callback, so a caller must not wait for an answer before it goes on.
    virtual void fetchUnconsumedPurchasedItems(Purchases onSuccess) = 0;
    virtual void fetchAllPurchasedItems(Purchases onSuccess) = 0;
    // onSubmitted carries no purchase, so it is no ground for granting an item; purchases arrive
    // through the Purchases callbacks.
    virtual void startPayment(const PaymentOrder& order, Action onSubmitted, Result onFailure) = 0;
    // Returns nothing and reports nothing back. Call it only once the item's credit has gone out,
    // as a consumed order can no longer be relied on to be reported as unconsumed.
    virtual void consumePurchase(const std::string& sdkOrderID) = 0;
};

}  // namespace ProjectApp
