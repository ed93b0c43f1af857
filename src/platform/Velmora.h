// The game's side of the publisher's SDK: its channel, a wrapper over its calls, and the controller that starts it.
#pragma once

#include <map>
#include <set>

#include "framework/core/JsonProto.h"
#include "framework/core/modules/Module.h"
#include "platform/Channel.h"
#include "platform/VelmoraService.h"

namespace ProjectApp {

// Sends rewarded videos and the purchase button to the SDK, and everything else to the host.
class VelmoraChannel : public AndroidChannel {
public:
    static constexpr char kDescription[] = "Velmora";
    void Init(SceneObject& apiGo) override;

private:
    std::optional<HostValue> Call(std::string_view operation, const HostArgs& args) override;
};

class VelmoraSDK : public Singleton<VelmoraSDK> {
public:
    static constexpr char myGameContentVersion[] = "1.0";
    // Every advert uses these placements, whichever the game asked for.
    static constexpr char videoAdName[] = "wheel";
    static constexpr char InterstitialName[] = "wheel";

    bool isInitSucceed = false;
    std::vector<PaymentItemDetails> paymentItemDetails;
    std::map<std::string, int> playerPackages;  // What has been handed out in this run.

    // Optional hooks.
    VelmoraService::Result onInitSuccess, onInitFailure, onLoginSuccess, onLoginFailure, onLinkSuccess, onLinkFailure,
        onItemDetailsFailure;
    Delegate<void(const std::vector<PaymentItemDetails>&)> onItemDetails;
    Delegate<void(const PurchasedItem&)> onItemConsumed;
    VelmoraService::Purchases onAllPurchasedItems;

    void InitSDK();
    void SendCustomEvent(const std::string& key, const std::string& value);

    bool HasRewardedVideo();
    void ShowRewardVideoAd();
    bool HasInterstitial();
    void ShowInterstitialAd();

    void Login();
    void LinkWithGameCenter();
    std::string GetCurrentAccessToken();

    void FetchPaymentItemDetails();
    void FetchUnconsumedPurchasedItems();
    void FetchAllPurchasedItems();
    // Starts no payment: the shops' buttons are not connected to one.
    void StartPayment(const std::string& /*skuId*/) {}
    void StartPayment(const PaymentItemDetails& item);

    // A paid item is handed to the shops only when it can be granted; until then it is kept for ConsumeKeptPurchases.
    void BatchConsumePurchase(const std::vector<PurchasedItem>& items);
    void ConsumeKeptPurchases();
    // A restart empties the queue of received messages, and with it the grants that were still in it.
    void KeepUndeliveredGrants();

private:
    void EnabledSDK();
    void Init();
    void ConsumePurchase(const PurchasedItem& item);
    void GiveItem(const std::string& itemID);
    void OnInAppBugSucceed(const PurchasedItem& item);
    void OnGranted(const BaseS2CJsonProto& grant);
    void Keep(const PurchasedItem& item);
    void OnInAppBugFail(const std::string& itemID);
    VelmoraService::Purchases Consuming(std::string lineWhenNone);

    OrderedMap<std::string, PurchasedItem> keptPurchases_;  // By order.
    // The SDK consumes in the background and may report an order again meanwhile: an order is granted once a run,
    // unless its credit could not go out.
    std::set<std::string> consumedOrders_;
    // Handed to the shops and not yet consumed at the SDK: that waits until the credit has gone to the server.
    struct Grant {
        std::shared_ptr<const BaseS2CJsonProto> message;
        PurchasedItem item;
    };
    std::vector<Grant> grants_;
    Subscriber grantListener_;
};

class VelmoraSDKCtrl : public BaseCtrl, public ModuleInstance<VelmoraSDKCtrl> {
private:
    void AddListener() override;
};

}  // namespace ProjectApp
