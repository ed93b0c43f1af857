/*
 * Runs adverts, statistics, sharing and push requests for the game on top of the current Channel.
 * For an advert, the caller's callback is stored, the channel is told to show it, and a later
 * platform message answers the callback. A separate listener follows whether a video is loaded,
 * fed by a looping timer that runs only while one is awaited. Sign-in and advert reports arrive as
 * JSON text and go on parsed, to the dispatcher or to the server. Init attaches the listeners, and
 * StartUp creates the timer.
 */
#include "platform/ChannelMgr.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/data/StaticSettings.h"
#include "net/login/LoginModel.h"
#include "net/messages/ReportMessages.h"
#include "platform/Channel.h"
#include "runtime/base/Random.h"
#include "runtime/scene/Clock.h"

namespace ProjectApp {
namespace {

constexpr char kVideoAdFailedInfo[] = "Watching video failed, Please try again.";
constexpr char kVideoAdLoadingInfo[] = "Watch video loading, Please try again.";
constexpr float kLoopCheckVideoAdTime = 5;
constexpr float kVideoWaitTime = 5;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 24 * kSecondsPerHour;
// Counted from midnight of the day the push is scheduled, not from its first showing.
constexpr std::int64_t kRepeatingPushDays = 15;

// Needs the login answer to be in the model already; the interstitial draw and sharing rest on
// this.
const S2C_reg_login_data& LoginData() {
    return *GetModel<LoginModel>()->loginData;
}

double NowInMilliseconds() {
    // Rounded down to whole milliseconds: 12.3456 seconds become 12345.
    return std::floor(Clock::UnixSeconds() * 1000);
}

// Looks at the Video_AdId placement only, whichever placement ShowVideoAd was given.
bool IsVideoLoaded() {
    return Channel::Current().isPreLoadVideoAdSuccess(AdsConst::Video_AdId);
}

// Cleared first: the callback may ask for the next advert.
void Answer(ChannelMgr::AdCallback& pending, bool result) {
    // The first answer wins. After a reward has taken the callback with true, the close report
    // that follows finds it empty and cannot turn the result into false. Errors thrown by the
    // callback are caught, so the handler goes on to hide the wait display and refresh its state.
    CatchAndLog([&] { std::exchange(pending, nullptr)(result); });
}

// The pattern receives the app's name as its first value and the code as its second. The code is
// also appended to each link, and the two texts differ only in that link.
void ShareCode(const std::string& pattern, const std::string& code) {
    const std::string text = Format(pattern, AppProjectInfo_Frame::AppName, code);
    const ShareLinks& links = LoginData().conf.OrEmpty().share_links.OrEmpty();
    Channel::Current().share(ToJsonText(ShareContent{text + links.whatsapp + code, text + links.more + code}));
}

// Start and end are Unix times in seconds. The defaults of 0 for interval and end describe a push
// that is sent once.
void SchedulePush(const char* caller, const std::string& type, const std::string& content, const std::string& title,
                  std::int64_t start, int interval = 0, std::int64_t end = 0) {
    C2S_push push;
    // The times are 64-bit until here and the message holds int, so a value out of range is held
    // at the limit instead of wrapping round.
    push.data = {type, content, std::nullopt, SaturateCast<int>(start), SaturateCast<int>(end), interval};
    // An empty title is left unset instead of being sent as an empty text.
    if (!title.empty()) push.data.title = title;
    push.Send();
    LogUtil::LogFormat("[ChannelMgr]{0} 推送消息将于：{1} 开始推送", caller, DateTimeMgr::TimestampToString(start));
}

}  // namespace

void ChannelMgr::Init() {
    const std::pair<ChannelRawMsg, MessageListener> callbacks[] = {
        {ChannelRawMsg::OnLoginBindToken, {this, &ChannelMgr::OnLoginBindToken}},
        {ChannelRawMsg::SendAdwords, {this, &ChannelMgr::SendAdwords}},
        {ChannelRawMsg::OnInterstitialAdClose, {this, &ChannelMgr::OnInterstitialAdClose}},
        {ChannelRawMsg::OnVideoAdFaiToLoaded, {this, &ChannelMgr::OnVideoAdFaiToLoaded}},
        {ChannelRawMsg::OnVideoAdOpen, {this, &ChannelMgr::OnVideoAdOpen}},
        {ChannelRawMsg::OnVideoAdRewarded, {this, &ChannelMgr::OnVideoAdRewarded}},
        {ChannelRawMsg::OnVideoAdClosed, {this, &ChannelMgr::OnVideoAdClosed}},
        {ChannelRawMsg::OnAdEvent, {this, &ChannelMgr::OnAdEvent}},
    };
    for (const auto& [id, listener] : callbacks) Listen(ChannelDispatcher::Instance(), id, listener);
    Listen(AppMsg::UI_ShowPlatformTipsUI, {this, &ChannelMgr::OnShowPlatformTipsUI});
    // The server's answer to a push request is only logged.
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_push, [](const S2C_push& msg) {
        LogUtil::Log("[ChannelMgr]响应推送回调 msg: " + LogUtil::MaskJson(ToJsonText(msg)));
    });
}

void ChannelMgr::StartUp() {
    videoAdCheckTimer =
        TimerUtil::GlobalTimer().AddLoopTimer(kLoopCheckVideoAdTime, {this, &ChannelMgr::OnCheckVideoAd});
    // Starts switched off; RefreshVideoAdState turns it on when no video is loaded.
    videoAdCheckTimer->SetActive(false);
}

void ChannelMgr::Dispose() {
    BaseMgr::Dispose();
    StopListening();
    DisposeTimer(videoAdCheckTimer);
}

void ChannelMgr::ShowVideoAd(const std::string& videoAdId, AdCallback callback) {
    // A video that is not ready is requested for the next attempt, and the caller gets false at
    // once. Nothing is stored in that case, so no later report reaches this callback.
    if (!Channel::Current().isPreLoadVideoAdSuccess(videoAdId)) {
        PreloadVideoAd(videoAdId);
        App::ShowPlatformTipsUI(kVideoAdLoadingInfo);
        return callback(false);
    }
    // The wait display bridges the time until OnVideoAdOpen hides it. If that takes longer than
    // kVideoWaitTime, the player sees the failure text.
    App::DisplayWaitTimeUI(kVideoWaitTime, [] { App::ShowPlatformTipsUI(kVideoAdFailedInfo); });
    // Stored before the advert is shown, so that the reports about it find the callback in place.
    videoAdCallBack = std::move(callback);
    Channel::Current().showVideoAd(videoAdId, 0);
    CountForUser("video_ad_play");
}

void ChannelMgr::PreloadVideoAd(const std::string& videoAdId) {
    Channel::Current().preLoadVideoAd(videoAdId);
}

void ChannelMgr::OnVideoAdOpen() {
    App::HideWaitUI();
}

void ChannelMgr::OnVideoAdRewarded() {
    // Answered before the state is refreshed, so the caller has its reward before a new video is
    // looked for.
    Answer(videoAdCallBack, true);
    RefreshVideoAdState();
    App::HideWaitUI();
    CountForUser("video_ad_complete");
}

void ChannelMgr::OnVideoAdClosed() {
    // Gives false only when the video was closed without a reward, since OnVideoAdRewarded has
    // otherwise emptied the callback.
    Answer(videoAdCallBack, false);
    RefreshVideoAdState();
    App::HideWaitUI();
}

void ChannelMgr::OnVideoAdFaiToLoaded() {
    Answer(videoAdCallBack, false);
    App::HideWaitUI();
    App::ShowPlatformTipsUI(kVideoAdFailedInfo);
    // Tries again straight away, without waiting for the timer's next round.
    PreloadVideoAd();
}

void ChannelMgr::StartBindVideoAdState(AdCallback listener) {
    onVideoAdStateFunc = std::move(listener);
    // An advert already known to be loaded is reported at once. Otherwise the state is looked up
    // afresh, and if there is still none, the listener gets false and the polling begins.
    if (isVideoAdFinish) return onVideoAdStateFunc(true);
    RefreshVideoAdState();
}

// Ends the polling along with the listener, as nobody waits for its result any more.
void ChannelMgr::EndBindVideoAdState() {
    onVideoAdStateFunc = nullptr;
    SetCheckingVideo(false);
}

// Run after a video was used up or when a listener is bound. With no video loaded, it reports
// false, starts the timer and requests one now, so the first request need not wait 5 seconds.
void ChannelMgr::RefreshVideoAdState() {
    isVideoAdFinish = IsVideoLoaded();
    if (isVideoAdFinish) return;
    onVideoAdStateFunc(false);
    SetCheckingVideo(true);
    PreloadVideoAd();
}

// One round of the timer. If the video is missing after 5 seconds it is requested again; if it is
// there after 10, the listener gets true and the timer stops.
void ChannelMgr::OnCheckVideoAd() {
    // The flag can already be true because a refresh found the video between two rounds; no more
    // polling is needed then.
    if (isVideoAdFinish) return SetCheckingVideo(false);
    isVideoAdFinish = IsVideoLoaded();
    if (!isVideoAdFinish) return PreloadVideoAd();
    // Without a listener the timer is left on for now, and its next round stops it through the
    // flag set above.
    if (!onVideoAdStateFunc) return;
    onVideoAdStateFunc(true);
    SetCheckingVideo(false);
}

void ChannelMgr::SetCheckingVideo(bool isChecking) {
    if (videoAdCheckTimer) videoAdCheckTimer->SetActive(isChecking);
}

bool ChannelMgr::CanShowInterstitial() {
    const double idp = LoginData().basic.OrEmpty().IDP;
    // IDP is a percentage: 25 gives 0.25, so a draw of 0.1 shows the advert and one of 0.6 does
    // not.
    const float probability = static_cast<float>(idp / 100);
    // With no chance at all the answer is given before a random number is drawn.
    if (probability == 0) {
        LogUtil::LogFormat("[ChannelMgr]CanShowInterstitial 不显示插屏 IDP:{0} probability:{1}", idp, probability);
        return false;
    }
    const float draw = Random::Value();
    LogUtil::LogFormat("[ChannelMgr]CanShowInterstitial probability:{0} randomSeed:{1} 是否显示插屏{2}", probability,
                       draw, draw < probability);
    return draw < probability;
}

void ChannelMgr::ShowInterstitialAd(const std::string& adPlacement, AdCallback callback) {
    // When the draw is lost, the callback is dropped without being called. Callers must not make
    // the game's progress depend on it.
    if (!CanShowInterstitial()) return;
    interstitialAdCallBack = std::move(callback);
    Channel::Current().showInterstitialAd(adPlacement);
    CountForUser("interstitial_ad_show");
}

void ChannelMgr::OnInterstitialAdClose() {
    // Closing counts as success; there is no false answer for interstitials.
    Answer(interstitialAdCallBack, true);
}

void ChannelMgr::ShowClosePanelInterstitialAd(AdCallback callback) {
    ShowInterstitialAd(AdsConst::ClosePanel_InterstitialAdId, std::move(callback));
}

void ChannelMgr::ShowGetRewardInterstitialAd(AdCallback callback) {
    ShowInterstitialAd(AdsConst::GetReward_InterstitialAdId, std::move(callback));
}

void ChannelMgr::ShowGameEndInterstitialAd(AdCallback callback) {
    ShowInterstitialAd(AdsConst::GameOver_InterstitialAdId, std::move(callback));
}

void ChannelMgr::preClosePanelLoadInterstitialAd() {
    Channel::Current().preLoadInterstitialAd(AdsConst::ClosePanel_InterstitialAdId);
}

void ChannelMgr::preGetRewardLoadInterstitialAd() {
    Channel::Current().preLoadInterstitialAd(AdsConst::GetReward_InterstitialAdId);
}

void ChannelMgr::preGetRewardInterstitialAd() {
    // Loads the placement that ShowGameEndInterstitialAd shows, despite the method's name.
    Channel::Current().preLoadInterstitialAd(AdsConst::GameOver_InterstitialAdId);
}

bool ChannelMgr::isPreLoadIntersititialAd() {
    // Tells only about the close-panel placement, not about the other two that are preloaded
    // above.
    return Channel::Current().isPreLoadIntersititialAd(AdsConst::ClosePanel_InterstitialAdId);
}

void ChannelMgr::SendStatisticEvent(const std::string& eventKey) {
    Channel::Current().onEvent(eventKey);
}

void ChannelMgr::CountForUser(const std::string& eventKey) {
    // Keeps new users apart in the statistics: "share" is counted as "new_user_share" for them.
    SendStatisticEvent(GetModel<LoginModel>()->isNewUser ? "new_user_" + eventKey : eventKey);
}

void ChannelMgr::SendStatisticEventWithParam(const std::string& eventKey, const std::string& param) {
    Channel::Current().onEventParam(eventKey, param);
}

void ChannelMgr::SendStatisticEventWithTime(const std::string& eventKey, int time, bool isLog) {
    Channel::Current().onEventValue(eventKey, time, isLog);
}

void ChannelMgr::StartStatisticTimeEvent(const std::string& eventKey) {
    // Starting a key that is already running sets its time anew.
    timeEventStatisticDict[eventKey] = NowInMilliseconds();
}

void ChannelMgr::EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog) {
    // Takes the entry out whether or not it is reported, so one start gives at most one event, and
    // ending an unknown key does nothing.
    const auto start = timeEventStatisticDict.extract(eventKey);
    if (!start) return;
    const double elapsed = NowInMilliseconds() - start.mapped();
    // The wall clock can be set back or jump ahead, so only plausible times are sent. With a start
    // at 1000 and an end at 4500, the 3500 is sent for a maximum of 5000 and dropped for one of
    // 3000.
    if (elapsed > 0 && elapsed <= maxMillSecond)
        SendStatisticEventWithTime(eventKey, SaturateCast<int>(elapsed), isLog);
}

void ChannelMgr::DeleteStatisticTimeEvent(const std::string& eventKey) {
    timeEventStatisticDict.erase(eventKey);
}

void ChannelMgr::SendFBEvent(const std::string& key) {
    Channel::Current().onFBEvent(key);
}

void ChannelMgr::SendFBEvent(const std::string& key, double value) {
    Channel::Current().onFBEvent(key, value);
}

void ChannelMgr::SendFBEvent(const std::string& key, const std::string& value) {
    Channel::Current().onFBEvent(key, value);
}

void ChannelMgr::SendFBEvent(const std::string& key, const Parameters& parameters) {
    // The JSON text is a string, so this goes on to the overload that takes a string value.
    SendFBEvent(key, ToJsonText(parameters));
}

void ChannelMgr::SendFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson) {
    Channel::Current().onFBEvent(key, valueToSum, parametersJson);
}

void ChannelMgr::SendFBEvent(const std::string& key, double valueToSum, const Parameters& parameters) {
    SendFBEvent(key, valueToSum, ToJsonText(parameters));
}

void ChannelMgr::Share(const std::string& code, bool isWhitelist) {
    LogUtil::LogFormat("[ChannelMgr]分享 code:{0} isWhitelist:{1}", code, isWhitelist);
    ShareCode(isWhitelist ? AppCommonVOStatic::ShareContentWhiteList : AppCommonVOStatic::ShareContentBlackList, code);
    CountForUser("share");
}

void ChannelMgr::PayPalTrialShare() {
    LogUtil::LogFormat("[ChannelMgr]PayPal体验卡分享 code:{0} ", LoginData().invite_code);
    // Uses the player's own invitation code from the login data, where Share is given one. Its
    // event below goes out under the same name for new and old users.
    ShareCode(AppCommonVOStatic::ShareContentPayPalTrial, LoginData().invite_code);
    SendStatisticEvent("paypaltrial_share");
}

void ChannelMgr::SendAdwords() {
    C2S_adwords report;
    report.data.referrer = Channel::Current().getAdWords();
    // Without a referrer there is nothing to report, and the server is not contacted.
    if (report.data.referrer.empty()) return;
    report.Send();
    LogUtil::Log("[ChannelMgr]SendAdwords adwords:" + report.data.referrer);
}

void ChannelMgr::OnLoginBindToken(const Payload& json) {
    // Sent on under a different id, so this listener is not called again by its own message, and
    // later listeners get a parsed object.
    ChannelDispatcher::Instance().Dispatch(ChannelMsg::OnLoginBindToken,
                                           FromJsonText<FirebaseUserInfo>(json.Get<std::string>()));
}

void ChannelMgr::OnAdEvent(const Payload& json) {
    C2S_ad_event report;
    report.data = FromJsonText<C2S_ad_event_data>(json.Get<std::string>());
    report.Send();
    LogUtil::Log("[ChannelMgr]OnAdEvent");
}

void ChannelMgr::OnShowPlatformTipsUI(const Payload& text) {
    // A payload without text becomes an empty string.
    Channel::Current().toast(text.GetOr<std::string>(""));
}

void ChannelMgr::SendTestPush(const std::string& type, const std::string& content, const std::string& title,
                              int second) {
    SchedulePush("SendTestPush", type, content, title, DateTimeMgr::GetCurrTimestamp() + std::int64_t{second});
}

void ChannelMgr::SendOncePush(const std::string& type, const std::string& content, const std::string& title, int hour) {
    // The hour constant is 64-bit, so the product is too: 2 hours give 7200 seconds from now.
    SchedulePush("SendOncePush", type, content, title, DateTimeMgr::GetCurrTimestamp() + hour * kSecondsPerHour);
}

void ChannelMgr::SendPush(const std::string& type, const std::string& content, const std::string& title, int dayOffset,
                          int hour, int minute, int interval) {
    // The time of day counts from midnight of the current date. A dayOffset of 1 at 9:30 gives
    // midnight + 86400 + 32400 + 1800, which is 120600 seconds after it.
    const std::int64_t midnight = SaturateCast<std::int64_t>(DateTimeMgr::GetCurrDateTime().Date().UnixSeconds());
    const std::int64_t start =
        midnight + dayOffset * kSecondsPerDay + hour * kSecondsPerHour + minute * std::int64_t{60};
    SchedulePush("SendPush", type, content, title, start, interval,
                 interval > 0 ? midnight + kRepeatingPushDays * kSecondsPerDay : 0);
}

void ChannelMgr::SendClearPush(const std::optional<std::vector<std::string>>& types) {
    // No value means there is nothing to clear, while an empty list is still sent to the server.
    if (!types) return;
    C2S_clear_push clear;
    clear.data.types = *types;
    clear.Send();
    LogUtil::Log("[ChannelMgr]清除推送");
}

}  // namespace ProjectApp
