// The game's manager over the platform channel: adverts, analytics, sharing and the platform's reports.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/messages/Subscriber.h"
#include "framework/core/timers/Timer.h"
#include "runtime/base/Json.h"
#include "runtime/base/Payload.h"

namespace ProjectApp {

namespace AdsConst {
// The default placement of ShowVideoAd and PreloadVideoAd, so callers that name no placement share
// this one.
inline constexpr char Video_AdId[] = "RewardVideo_fs_mediation";
inline constexpr char ClosePanel_InterstitialAdId[] = "Interstitial_fs_close";
inline constexpr char GetReward_InterstitialAdId[] = "Interstitial_fs_task";
inline constexpr char GameOver_InterstitialAdId[] = "gameover_fs_close";
}  // namespace AdsConst

// A field has to be named in JSON_FIELDS as well as declared, so a further text needs an entry in
// both lines.
struct ShareContent {
    std::string whatsapp, more;
    JSON_FIELDS(whatsapp, more)
};

// One shared object, reached through Instance(). Subscriber is a private base, so code outside
// can't use this object as a subscriber or touch its subscriptions.
class ChannelMgr : public BaseMgr<ChannelMgr>, private Subscriber {
public:
    // True only for a video that was watched, or an interstitial that was closed.
    using AdCallback = Delegate<void(bool)>;
    using Parameters = OrderedMap<std::string, std::string>;

    void Init() override;
    void StartUp() override;
    void Dispose() override;

    // A new request replaces one that is still waiting, which is then never answered.
    void ShowVideoAd(AdCallback callback) { ShowVideoAd(AdsConst::Video_AdId, std::move(callback)); }
    // The overload without a placement moves its callback into this one, so requests of both forms
    // take the same path.
    void ShowVideoAd(const std::string& videoAdId, AdCallback callback);
    void PreloadVideoAd(const std::string& videoAdId = AdsConst::Video_AdId);
    // EndBindVideoAdState takes no argument, so it can't end one binding out of several; the
    // listener has the single field onVideoAdStateFunc.
    void StartBindVideoAdState(AdCallback listener);
    void EndBindVideoAdState();
    void RefreshVideoAdState();

    // Draws afresh at each call. A refused interstitial never calls back.
    bool CanShowInterstitial();
    void ShowInterstitialAd(const std::string& adPlacement, AdCallback callback);
    // The callback may be left out here and in the next two, for a caller that has no use for the
    // outcome.
    void ShowClosePanelInterstitialAd(AdCallback callback = nullptr);
    void ShowGetRewardInterstitialAd(AdCallback callback = nullptr);
    void ShowGameEndInterstitialAd(AdCallback callback = nullptr);
    void preClosePanelLoadInterstitialAd();
    void preGetRewardLoadInterstitialAd();
    void preGetRewardInterstitialAd();
    bool isPreLoadIntersititialAd();

    void SendStatisticEvent(const std::string& eventKey);
    void SendStatisticEventWithParam(const std::string& eventKey, const std::string& param);
    void SendStatisticEventWithTime(const std::string& eventKey, int time, bool isLog = true);
    // Pairs with EndStatisticTimeEvent or DeleteStatisticTimeEvent by the event key, so the same
    // text has to be passed to both.
    void StartStatisticTimeEvent(const std::string& eventKey);
    // Sends the milliseconds since the start, unless they are none or more than the limit.
    void EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog = true);
    void DeleteStatisticTimeEvent(const std::string& eventKey);
    void SendFBEvent(const std::string& key);
    // A whole number converts to double and lands here; a text literal can't, and goes to the
    // std::string overload below.
    void SendFBEvent(const std::string& key, double value);
    void SendFBEvent(const std::string& key, const std::string& value);
    void SendFBEvent(const std::string& key, const Parameters& parameters);
    // Takes the parameters as ready JSON text, for callers that have no map to pass to the next
    // overload.
    void SendFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson);
    void SendFBEvent(const std::string& key, double valueToSum, const Parameters& parameters);

    void Share(const std::string& code, bool isWhitelist);
    void PayPalTrialShare();
    void SendAdwords();

    // Ask the server for push notifications.
    void SendTestPush(const std::string& type, const std::string& content, const std::string& title, int second);
    void SendOncePush(const std::string& type, const std::string& content, const std::string& title, int hour);
    void SendPush(const std::string& type, const std::string& content, const std::string& title, int dayOffset,
                  int hour, int minute, int interval);
    // std::nullopt and an empty list are different arguments, so the caller has to choose between
    // them on purpose.
    void SendClearPush(const std::optional<std::vector<std::string>>& types);

private:
    void OnLoginBindToken(const Payload& json);
    void OnAdEvent(const Payload& json);
    void OnShowPlatformTipsUI(const Payload& text);
    void OnInterstitialAdClose();
    void OnVideoAdOpen();
    void OnVideoAdRewarded();
    void OnVideoAdClosed();
    void OnVideoAdFaiToLoaded();
    void OnCheckVideoAd();

    void SetCheckingVideo(bool isChecking);
    void CountForUser(const std::string& eventKey);

    // Interstitials and videos have separate fields, so one request of each kind can wait at the
    // same time.
    AdCallback interstitialAdCallBack;
    AdCallback videoAdCallBack;
    AdCallback onVideoAdStateFunc;
    // Holds one number per event key, so a key can carry one running measurement while different
    // keys run side by side.
    std::map<std::string, double> timeEventStatisticDict;
    TimerHandle videoAdCheckTimer;
    // The reward and the close of a video arrive through separate handlers, so the outcome has to
    // be held between them.
    bool isVideoAdFinish = false;
};

}  // namespace ProjectApp
