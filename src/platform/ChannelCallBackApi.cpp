/*
 * Receives the host's callbacks by method name and passes them on as log lines and queued
 * messages. Invoke finds the member whose name matches, the member prepares its log line and
 * payload, and Raise writes the one and dispatches the other under a ChannelRawMsg id. ChannelMgr
 * and the controllers listen for those ids, so no game state is changed here. OnCreate must have
 * run before a message is raised, because it sets the dispatcher that Raise uses.
 */
#include "platform/ChannelCallBackApi.h"

#include <algorithm>

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"

namespace Corvel {
namespace {

// Accepts "true" and "false" in any letter case with white space around them, so " True\n" gives
// true. Other text, such as "1" or an empty string, gives nothing, and the callers then raise no
// message.
std::optional<bool> ParseBool(std::string text) {
    // For blank text the search finds nothing and the whole string is erased. The next search then
    // returns npos, and npos + 1 wraps to 0, which is a valid position in an empty string.
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    // Taking the character as unsigned matters: tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "false") return text == "true";
    LogUtil::LogError("[Channel]A callback carries neither true nor false");
    return std::nullopt;
}

}  // namespace

void ChannelCallBackApi::Invoke(std::string_view method, const std::string& argument) {
    using Method = void (ChannelCallBackApi::*)(const std::string&);
// Builds the key and the member pointer from one word, so the two cannot drift apart. A new
// callback must be added to this table, or the host's call to it ends in the error line below.
#define CALLBACK(name) \
    { #name, &ChannelCallBackApi::name }
    // clang-format off
    static constexpr std::pair<std::string_view, Method> kMethods[] = {
        CALLBACK(onAccountKitMobile), CALLBACK(onLoginBindToken), CALLBACK(shareSuccess),
        CALLBACK(networkStatusChanged), CALLBACK(sendAdwords), CALLBACK(onInterstitialAdClose),
        CALLBACK(onVideoAdLoadStart), CALLBACK(onVideoAdLoaded), CALLBACK(onVideoAdFaiToLoaded),
        CALLBACK(onVideoAdOpen), CALLBACK(onVideoAdClick), CALLBACK(onVideoAdRewarded), CALLBACK(onVideoAdClosed),
        CALLBACK(onAdEvent), CALLBACK(onFirebaseToken), CALLBACK(updatePersonInfo), CALLBACK(updateAppLists),
        CALLBACK(onAndroidLifecycleListener),
    };
    // clang-format on
#undef CALLBACK
    for (const auto& [name, function] : kMethods) {
        if (name == method) return (this->*function)(argument);
    }
    LogUtil::LogErrorFormat("[Channel]There is no callback {0}", method);
}

void ChannelCallBackApi::Raise(const std::string& line, ChannelRawMsg id, Payload payload) {
    LogUtil::Log(line);
    dispatcher_->Dispatch(id, std::move(payload));
}

void ChannelCallBackApi::onAccountKitMobile(const std::string& mobile) {
    // Only the log line is masked; the listener gets the full number.
    Raise("[Channel]响应验证手机号 mobile:" + LogUtil::Mask(mobile), ChannelRawMsg::OnAccountKitMobile, mobile);
}

void ChannelCallBackApi::onLoginBindToken(const std::string& info) {
    // The payload is still JSON text. ChannelMgr parses it and sends the result on under
    // ChannelMsg::OnLoginBindToken.
    Raise("[Channel]响应登入后绑定Token info:" + LogUtil::MaskJson(info), ChannelRawMsg::OnLoginBindToken, info);
}

void ChannelCallBackApi::shareSuccess(const std::string& s) {
    // A failed share is raised too, with false as its payload, so listeners must look at the
    // value.
    if (const std::optional<bool> isSuccess = ParseBool(s)) {
        Raise(Format("[Channel]响应是否分享成功 isSuccess:{0}", *isSuccess), ChannelRawMsg::ShareSuccess, *isSuccess);
    }
}

void ChannelCallBackApi::networkStatusChanged(const std::string& param) {
    if (const std::optional<bool> isUp = ParseBool(param)) {
        // The host's text picks the message id, while the payload holds what NetConst answers at
        // this moment.
        Raise(Format("[Channel]响应网络连接状态变化:{0}", *isUp ? "已连接" : "已断开"),
              *isUp ? ChannelRawMsg::NetworkStatusChanged_True : ChannelRawMsg::NetworkStatusChanged_False,
              NetConst::IsNetAvailable());
    }
}

void ChannelCallBackApi::sendAdwords(const std::string&) {
    // The message carries no data; ChannelMgr::SendAdwords fetches the text from the channel
    // itself.
    Raise("[Channel]响应发送Adwords", ChannelRawMsg::SendAdwords);
}

void ChannelCallBackApi::onInterstitialAdClose(const std::string& sdk) {
    Raise("[Channel]响应插屏广告结束得到奖励 sdk:" + sdk, ChannelRawMsg::OnInterstitialAdClose, sdk);
}

void ChannelCallBackApi::onVideoAdLoadStart(const std::string& sdk) {
    Raise("[Channel]响应视频广告开始加载 sdk:" + sdk, ChannelRawMsg::OnVideoAdLoadStart, sdk);
}

void ChannelCallBackApi::onVideoAdLoaded(const std::string& sdk) {
    Raise("[Channel]响应视频广告加载成功 sdk:" + sdk, ChannelRawMsg::OnVideoAdLoaded, sdk);
}

void ChannelCallBackApi::onVideoAdFaiToLoaded(const std::string& sdk) {
    Raise("[Channel]响应视频广告加载失败 sdk:" + sdk, ChannelRawMsg::OnVideoAdFaiToLoaded, sdk);
}

void ChannelCallBackApi::onVideoAdOpen(const std::string& sdk) {
    Raise("[Channel]响应开始播放视频广告 sdk:" + sdk, ChannelRawMsg::OnVideoAdOpen, sdk);
}

void ChannelCallBackApi::onVideoAdClick(const std::string& sdk) {
    Raise("[Channel]响应点击了视频广告 sdk:" + sdk, ChannelRawMsg::OnVideoAdClick, sdk);
}

void ChannelCallBackApi::onVideoAdRewarded(const std::string& sdk) {
    Raise("[Channel]响应视频广告看完得到奖励 sdk:" + sdk, ChannelRawMsg::OnVideoAdRewarded, sdk);
}

void ChannelCallBackApi::onVideoAdClosed(const std::string& sdk) {
    Raise("[Channel]响应视频广告关闭 sdk:" + sdk, ChannelRawMsg::OnVideoAdClosed, sdk);
}

void ChannelCallBackApi::onAdEvent(const std::string& s) {
    Raise("[Channel]响应广告统计事件 s:" + s, ChannelRawMsg::OnAdEvent, s);
}

void ChannelCallBackApi::onFirebaseToken(const std::string& s) {
    // Logged only: no message is raised for this or for the two callbacks after it.
    LogUtil::Log("[Channel]响应FirebaseToken s:" + LogUtil::Mask(s));
}

void ChannelCallBackApi::updatePersonInfo(const std::string& s) {
    LogUtil::Log("[Channel]响应更新用户信息 s:" + LogUtil::MaskJson(s));
}

void ChannelCallBackApi::updateAppLists(const std::string& s) {
    LogUtil::Log("[Channel]响应更新应用列表 s:" + s);
}

}  // namespace Corvel
