// Stands in for the publisher's SDK and the crash reporter: test adverts, no payments, and reports that go to the log.
#pragma once

#include "desktop/HostOverlay.h"
#include "platform/CrashReport.h"
#include "platform/VelmoraService.h"

namespace Desktop {

class StandInSdk : public ProjectApp::VelmoraService {
public:
    StandInSdk(HostOverlay& overlay, float advertSeconds) : overlay_(overlay), advertSeconds_(advertSeconds) {}

    // Reports an item as paid for, as a store would. Nothing in the game leads here; tests do.
    void AddPurchase(const std::string& itemID);

    void init(const std::string& gameContentVersion, Result onSuccess, Result onFailure) override;
    void login(Result onSuccess, Result onFailure) override;
    void linkWithGameCenter(Result onSuccess, Result onFailure) override;
    std::string currentAccessToken() override { return {}; }
    void logCustomEvent(const std::string& key, const Runtime::OrderedMap<std::string, std::string>& values) override;

    void setRewardedVideoListener(VideoListener listener) override { video_ = std::move(listener); }
    bool hasRewardedVideo(const std::string&) override { return true; }
    void showRewardVideoAd(const std::string& entry) override;
    void setInterstitialAdListener(InterListener listener) override { interstitial_ = std::move(listener); }
    bool hasInterstitial(const std::string&) override { return true; }
    void showInterstitialAd(const std::string& entry) override;

    void setUnconsumedItemUpdatedListener(Purchases listener) override { onUnconsumed_ = std::move(listener); }
    void fetchPaymentItemDetails(Runtime::Delegate<void(const std::vector<ProjectApp::PaymentItemDetails>&)> onSuccess,
                                 Result onFailure) override;
    void fetchUnconsumedPurchasedItems(Purchases onSuccess) override;
    void fetchAllPurchasedItems(Purchases onSuccess) override { onSuccess(purchases_); }
    void startPayment(const ProjectApp::PaymentOrder& order, Runtime::Action onSubmitted, Result onFailure) override;
    void consumePurchase(const std::string& sdkOrderID) override;

private:
    HostOverlay& overlay_;
    float advertSeconds_;
    VideoListener video_;
    InterListener interstitial_;
    Purchases onUnconsumed_;
    std::vector<ProjectApp::PurchasedItem> purchases_;
};

// Errors are in the log already, so all this adds is a line about its set-up.
class StandInCrashAgent : public Corvel::CrashReportAgent {
public:
    void Configure(const Settings& settings) override { settings_ = settings; }
    void Start(const std::string& appId) override;
    void EnableExceptionHandler() override;
    void SetUserId(const std::string& user) override { settings_.user = user; }
    void SetScene(int sceneId) override;

private:
    Settings settings_;
};

}  // namespace Desktop
