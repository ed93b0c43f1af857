// What the platform reports back, turned into messages that arrive on the main thread in a later frame.
#pragma once

#include <string>
#include <string_view>

#include "framework/Corvel.h"
#include "framework/core/messages/BaseDispatcher.h"
#include "runtime/base/Json.h"
#include "runtime/scene/Component.h"

namespace Corvel {

enum class ChannelRawMsg : unsigned {
    BASE = 0,
    OnAccountKitMobile = 1,
    OnLoginBindToken = 2,
    ShareSuccess = 100,
    NetworkStatusChanged_True = 101,
    NetworkStatusChanged_False = 102,
    SendAdwords = 103,
    OnInterstitialAdClose = 200,
    OnVideoAdLoadStart = 201,
    OnVideoAdLoaded = 202,
    OnVideoAdFaiToLoaded = 203,
    OnVideoAdOpen = 204,
    OnVideoAdClick = 205,
    OnVideoAdRewarded = 206,
    OnVideoAdClosed = 207,
    OnAdEvent = 208,
};

// The game's own messages on the same dispatcher.
namespace ChannelMsg {
inline constexpr auto BASE = static_cast<ChannelRawMsg>(1000);
inline constexpr auto OnLoginBindToken = static_cast<ChannelRawMsg>(1001);
}  // namespace ChannelMsg

class ChannelDispatcher : public BaseMainThreadDispatcher<ChannelDispatcher, ChannelRawMsg, Payload> {};

// A sign-in result, as the host reports it.
struct FirebaseUserInfo {
    bool isSuccess = false;
    std::optional<std::string> type, id, nick, icon, sex, mobile, email, firebase_token;
    JSON_FIELDS(isSuccess, type, id, nick, icon, sex, mobile, email, firebase_token)
};

// Callable from any thread: these only log and queue.
class ChannelCallBackApi : public Component {
public:
    // Calls a method by its name, as the host does. An unknown name is logged as an error.
    void Invoke(std::string_view method, const std::string& argument);

    void onAccountKitMobile(const std::string& mobile);
    void onLoginBindToken(const std::string& info);
    void shareSuccess(const std::string& s);
    void networkStatusChanged(const std::string& param);
    void sendAdwords(const std::string& unused = {});
    void onInterstitialAdClose(const std::string& sdk);
    void onVideoAdLoadStart(const std::string& sdk);
    void onVideoAdLoaded(const std::string& sdk);
    void onVideoAdFaiToLoaded(const std::string& sdk);
    void onVideoAdOpen(const std::string& sdk);
    void onVideoAdClick(const std::string& sdk);
    void onVideoAdRewarded(const std::string& sdk);
    void onVideoAdClosed(const std::string& sdk);
    void onAdEvent(const std::string& s);
    void onFirebaseToken(const std::string& s);
    void updatePersonInfo(const std::string& s);
    void updateAppLists(const std::string& s);
    void onAndroidLifecycleListener(const std::string& /*name*/) {}

    void OnCreate() override { dispatcher_ = &ChannelDispatcher::Instance(); }

private:
    void Raise(const std::string& line, ChannelRawMsg id, Payload payload = {});

    ChannelDispatcher* dispatcher_ = nullptr;  // Found on the main thread, for the others to use.
};

}  // namespace Corvel
