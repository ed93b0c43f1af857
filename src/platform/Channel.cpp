#include "platform/Channel.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/app/App.h"
#include "framework/core/app/EngineLauncher.h"
#include "framework/engine/VibrationHelper.h"
#include "framework/utils/EncryptUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "runtime/io/Network.h"
#include "runtime/io/SettingsStore.h"
#include "runtime/render/Display.h"

namespace Corvel {
namespace {

constexpr char kTestMobile[] = "15550100123";
constexpr char kTestAddress[] = "https://example.com/";
constexpr int kFirstSdkWithKeyStore = 23;

struct ChannelState {
    std::shared_ptr<BaseChannel> current;
    ChannelType type = ChannelType::LocalDebug;
};

// The installation's id when no host supplies one: the second of the first run.
std::string FirstRunId() {
    std::string id = PrefsUtil::ReadString(PrefsKeyConst::Channel_newAidTest);
    if (id.empty()) {
        id = DateTimeMgr::GetCurrTimestampInfo();
        SettingsStore::Instance().SetString(PrefsKeyConst::Channel_newAidTest, id);
    }
    return id;
}

}  // namespace

bool CheckWebAddress(const std::string& url) {
    const std::optional<Url> parsed = Url::Parse(url);
    if (parsed && (parsed->scheme == "http" || parsed->scheme == "https")) return true;
    LogUtil::LogError("[Channel]Refused an address that is not http or https: " + url);
    return false;
}

void BaseChannel::Init(SceneObject& apiGo) {
    channelDesc = "Base";
    cbApi = apiGo.AddComponent<ChannelCallBackApi>();
}

template <class T>
T BaseChannel::Ask(std::string_view operation, T fallback, const HostArgs& args) {
    const std::optional<HostValue> answer = Call(operation, args);
    if (!answer) return fallback;
    return std::holds_alternative<std::monostate>(*answer) ? T() : std::get<T>(*answer);
}

bool BaseChannel::Tell(const std::string& line, std::string_view operation, const HostArgs& args) {
    LogUtil::Log(line);
    return Call(operation, args).has_value();
}

void BaseChannel::TestSignIn(const std::string& type) {
    cbApi->onLoginBindToken(ToJsonText(FirebaseUserInfo{.isSuccess = true,
                                                        .type = type,
                                                        .id = "TestID",
                                                        .nick = "TestNick",
                                                        .sex = "2",
                                                        .mobile = kTestMobile,
                                                        .email = "test@example.com",
                                                        .firebase_token = "TestFirebase_Token"}));
}

std::string BaseChannel::Labelled(const std::string& label, const std::string& value) const {
    return label + (HasHost() ? " : " : ":") + value;
}

bool BaseChannel::HostProtectsStrings() {
    return HasHost() && sdk_int() >= kFirstSdkWithKeyStore;
}

std::string BaseChannel::lang() {
    return Ask<std::string>("lang", "en_US");
}

std::string BaseChannel::langCode() {
    if (!langCode_.empty()) return langCode_;
    const std::string whole = lang();
    return langCode_ = whole.starts_with('_') ? whole : whole.substr(0, whole.find('_'));
}

std::string BaseChannel::dev_fac() {
    return Ask<std::string>("dev_fac", "dell");
}

int BaseChannel::sdk_int() {
    return Ask<int>("sdk_int", 26);
}

std::string BaseChannel::dev_model() {
    return Ask<std::string>("dev_model", "alien");
}

std::string BaseChannel::pg() {
    return Ask<std::string>("pg", AppConst::PackageName);
}

int BaseChannel::ver_code() {
    return Ask<int>("ver_code", Test_VerCode);
}

std::string BaseChannel::ver() {
    return Ask<std::string>("ver", AppConst::PackageVersion);
}

std::string BaseChannel::os_ver() {
    return Ask<std::string>("os_ver", "");
}

std::string BaseChannel::channel() {
    return Ask<std::string>("channel", "");
}

std::string BaseChannel::imsi() {
    return Ask<std::string>("imsi", "");
}

std::string BaseChannel::aid() {
    return HasHost() ? Ask<std::string>("aid", "") : FirstRunId();
}

std::string BaseChannel::umid() {
    return HasHost() ? Ask<std::string>("umid", "") : aid();
}

std::string BaseChannel::idfa() {
    return Ask<std::string>("idfa", "");
}

bool BaseChannel::debug() {
    return Ask<bool>("debug", true);
}

std::string BaseChannel::network() {
    return Ask<std::string>("network", "wifi");
}

bool BaseChannel::isNetworkAvailable() {
    return Ask<bool>("isNetworkAvailable", true);
}

std::string BaseChannel::getCountry() {
    const auto country = Ask<std::string>("getCountry", "test");
    LogUtil::Log("[Channel]getCountry " + country);
    return country;
}

std::string BaseChannel::getFirebaseToken() {
    LogUtil::Log("[Channel]获取FirebaseToken");
    return Ask<std::string>("getFirebaseToken", "TestFirebaseToken");
}

bool BaseChannel::firebaseIsLogin() {
    LogUtil::Log("[Channel]验证是否登入firebase");
    return Ask<bool>("firebaseIsLogin", true);
}

std::string BaseChannel::getAdWords() {
    LogUtil::Log("[Channel]获取AdWords (安装来源)");
    return Ask<std::string>("getAdWords", "");
}

void BaseChannel::clearAdWords() {
    Tell("[Channel]清除AdWords (安装来源)", "clearAdWords");
}

void BaseChannel::firebaseSignOut() {
    Tell("[Channel]登出firebase", "firebaseSignOut");
}

void BaseChannel::accountKitTokenCheck(const std::string& mobile) {
    if (!Tell("[Channel]验证手机号", "accountKitTokenCheck", {mobile})) cbApi->onAccountKitMobile(kTestMobile);
}

void BaseChannel::facebookLogin() {
    if (!Tell("[Channel]登入facebook", "facebookLogin")) TestSignIn("facebook");
}

void BaseChannel::googleLogin() {
    if (!Tell("[Channel]登入google", "googleLogin")) TestSignIn("google");
}

void BaseChannel::sendUID(const std::string& uid) {
    Tell((HasHost() ? "[Channel发送UID" : "[Channel发送UID uid:") + LogUtil::Mask(uid), "sendUID", {uid});
}

void BaseChannel::directorInitSuccess() {
    Tell("[Channel]通知客户端场景已经初始化", "directorInitSuccess");
}

void BaseChannel::hideSplashPage() {
    Tell("[Channel]隐藏闪屏", "hideSplashPage");
}

void BaseChannel::feedback(const std::string& mailbox) {
    Tell("[Channel]邮箱反馈 (只传邮箱)" + LogUtil::Mask(mailbox), "feedback", {mailbox});
}

void BaseChannel::copy(const std::string& copy, const std::string& hint) {
    if (!Tell("[Channel]拷贝到剪切板 copy:" + copy + " hint：" + hint, "copy", {copy, hint})) {
        Display::Instance().SetClipboardText(copy);
    }
}

void BaseChannel::share(const std::string& jsonShareContent) {
    if (!Tell("[Channel]分享 jsonShareContent:" + jsonShareContent, "share", {jsonShareContent}))
        cbApi->shareSuccess("true");
}

void BaseChannel::toast(const std::string& s) {
    Tell("[Channel]消息框:" + s, "toast", {s});
}

void BaseChannel::openAppInGooglePlay() {
    if (!Tell("[Channel]跳转商店App界面", "openAppInGooglePlay")) Display::Instance().OpenLink(kTestAddress);
}

void BaseChannel::updateApp(const std::string& json) {
    const auto url = JsonValue::Parse(json)["url"].As<std::string>();
    if (!url.empty() && !CheckWebAddress(url)) return;
    if (!Tell("[Channel]跳转到GooglePlay更新App json:" + json, "updateApp", {json})) {
        Display::Instance().OpenLink(kTestAddress);
    }
}

void BaseChannel::openAppInGooglePlayByPg(const std::string& pg) {
    Tell("[Channel]跳转Google Play商店 pg:" + pg, "openAppInGooglePlayByPg", {pg});
}

void BaseChannel::openWebPage(const std::string& url) {
    if (CheckWebAddress(url)) Tell("[Channel]跳转网页 url:" + url, "openWebPage", {url});
}

void BaseChannel::openApp(const std::string& pg) {
    Tell("[Channel]打开应用 pg:" + pg, "openApp", {pg});
}

void BaseChannel::vibrate(std::int64_t milliseconds, int amplitude) {
    if (!Call("vibrate", {milliseconds, amplitude})) LogUtil::Log("[Channel]开启震动");
}

void BaseChannel::virateCancel() {
    if (!Call("virateCancel")) LogUtil::Log("[Channel]取消震动");
}

void BaseChannel::setAdConfig(const std::string& adsConfig) {
    if (adsConfig.empty()) return LogUtil::Log("[Channel]设置广告配置 配置为空");
    Tell("[Channel]设置广告配置 adsConfig:" + adsConfig, "setAdConfig", {adsConfig});
}

void BaseChannel::setAdLimitConfig(const std::string& adLimitJson) {
    if (adLimitJson.empty()) return LogUtil::Log("[Channel]设置广告限制配置 配置为空");
    Tell("[Channel]设置广告限制配置 adLimitJson:" + adLimitJson, "setAdLimitConfig", {adLimitJson});
}

void BaseChannel::setIntstitlAdInterval(int timeInterval) {
    Tell(Format("[Channel]设置插屏时间间隔 timeInterval:{0}", timeInterval), "setIntstitlAdInterval", {timeInterval});
}

void BaseChannel::preLoadInterstitialAd(const std::string& placementKey) {
    Tell("[Channel]缓存插屏广告 placementKey:" + placementKey, "preLoadInterstitialAd", {placementKey});
}

bool BaseChannel::isPreLoadIntersititialAd(const std::string& placementKey) {
    const bool isPreLoad = Ask<bool>("isPreLoadIntersititialAd", true, {placementKey});
    LogUtil::LogFormat("[Channel]是否缓存插屏广告完成 placementKey:{0} isPreLoad:{1}", placementKey, isPreLoad);
    return isPreLoad;
}

void BaseChannel::showInterstitialAd(const std::string& placementKey) {
    if (!Tell("[Channel]显示插屏广告 placementKey:" + placementKey, "showInterstitialAd", {placementKey})) {
        cbApi->onInterstitialAdClose(placementKey);
    }
}

void BaseChannel::preLoadVideoAd(const std::string& placementKey) {
    Tell("[Channel]缓存视频广告 placementKey:" + placementKey, "preLoadVideoAd", {placementKey});
}

bool BaseChannel::isPreLoadVideoAdSuccess(const std::string& placementKey) {
    LogUtil::Log("[Channel]视频广告是否缓存成功 placementKey:" + placementKey);
    return Ask<bool>("isPreLoadVideoAdSuccess", true, {placementKey});
}

void BaseChannel::showVideoAd(const std::string& placementKey, int /*viewId*/) {
    if (!Tell("[Channel]展示视频广告 placementKey:" + placementKey, "showVideoAd", {placementKey})) {
        cbApi->onVideoAdRewarded(placementKey);
    }
}

void BaseChannel::showBannerAdView() {
    Tell("[Channel]显示底部横幅广告", "showBannerAdView");
}

void BaseChannel::hideBannerAdView() {
    Tell("[Channel]隐藏底部横幅广告", "hideBannerAdView");
}

void BaseChannel::showCenterBannerAdView() {
    Tell("[Channel]显示中部横幅广告", "showCenterBannerAd");
}

void BaseChannel::hideCenterBannerAdView() {
    Tell("[Channel]隐藏中部横幅广告", "hideCenterBannerAd");
}

void BaseChannel::openFyber() {
    Tell("[Channel]打开Fyber积分墙", "openFyber");
}

void BaseChannel::openIronsource() {
    Tell("[Channel]打开Ironsource积分墙", "openIronsource");
}

void BaseChannel::openTayjor() {
    Tell("[Channel]打开Tayjor积分墙", "openTayjor");
}

void BaseChannel::queryPurchaseHistory() {
    Tell("[Channel]查询订阅购买历史", "queryPurchaseHistory");
}

void BaseChannel::clickInAppBuyBtn(const std::string& skuId) {
    Tell("[Channel]点击内购按钮 skuId:" + skuId, "clickInAppBtn", {skuId});
}

void BaseChannel::onEvent(const std::string& key) {
    Tell("[Channel]友盟不带参数统计 key:" + key, "onEvent", {key});
}

void BaseChannel::onEventParam(const std::string& key, const std::string& value) {
    Tell("[Channel]友盟带参数统计 key:" + key + " value:" + value, "onEventParam", {key, value});
}

void BaseChannel::onEventValue(const std::string& key, int value, bool isLog) {
    if (isLog) LogUtil::LogFormat("[Channel]友盟时长统计 key:{0} value:{1}", key, value);
    Call("onEventValue", {key, value});
}

void BaseChannel::onFBEvent(const std::string& key) {
    Tell("[Channel]FB统计 key:" + key, "onFBEvent", {key});
}

void BaseChannel::onFBEvent(const std::string& key, double value) {
    Tell(Format("[Channel]FB统计 key:{0} value:{1}", key, value), "onFBEvent", {key, value});
}

void BaseChannel::onFBEvent(const std::string& key, const std::string& value) {
    Tell(Format("[Channel]FB统计 key:{0} value:{1}", key, value), "onFBEvent", {key, value});
}

void BaseChannel::onFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson) {
    Tell(Format("[Channel]FB统计 key:{0} valueToSum:{1}parametersJson:{2}", key, valueToSum, parametersJson),
         "onFBEvent", {key, valueToSum, parametersJson});
}

void BaseChannel::onAppsFlyerEvent(const std::string& key, const std::string& value) {
    Tell("[Channel]appsFlyer 应用内事件:" + key + " " + value, "onAppsFlyerEvent", {key, value});
}

void BaseChannel::onProfileSignIn(const std::string& id) {
    Tell(Labelled("[Channel]统计玩家登录 id", id), "onProfileSignIn", {id});
}

void BaseChannel::setPlayerLevel(int level) {
    Tell(Labelled("[Channel]统计玩家等级 level", ToText(level)), "setPlayerLevel", {level});
}

void BaseChannel::startLevel(const std::string& level) {
    Tell(Labelled("[Channel]统计开始关卡 level", level), "startLevel", {level});
}

void BaseChannel::finishLevel(const std::string& level) {
    Tell(Labelled("[Channel]统计关卡通关成功 level", level), "finishLevel", {level});
}

void BaseChannel::failLevel(const std::string& level) {
    Tell(Labelled("[Channel]统计关卡通关失败 level", level), "failLevel", {level});
}

std::string BaseChannel::encryptedString(const std::string& name, const std::string& raw,
                                         const std::string& associatedData) {
    if (!HostProtectsStrings()) return Base64::Encode(AESEncryptUtil::Encrypt(raw));
    return Ask<std::string>("encryptedString", "", {name, raw, associatedData});
}

std::string BaseChannel::decryptedString(const std::string& name, const std::string& encryptedValue,
                                         const std::string& associatedData) {
    if (!HostProtectsStrings()) return AESEncryptUtil::Decrypt(Base64::Decode(encryptedValue));
    return Ask<std::string>("decryptedString", "", {name, encryptedValue, associatedData});
}

AndroidChannel::AndroidChannel() : apiPrefix(AppProjectInfo_Frame::SDKApiPrefix) {}

void AndroidChannel::Init(SceneObject& apiGo) {
    BaseChannel::Init(apiGo);
    channelDesc = "Android";
    androidObject = HostActivity::Current;
}

std::optional<HostValue> AndroidChannel::Call(std::string_view operation, const HostArgs& args) {
    if (!androidObject) return std::nullopt;
    return androidObject->Call(Format("{0}_{1}", apiPrefix, operation), args);
}

void Channel::Init(std::shared_ptr<BaseChannel> customChannel) {
    SceneObject& root = SceneObject::Create(AppObjConst::ChannelGoName);
    AppObjConst::ChannelGo = root;
    ChannelState& state = Static<ChannelState>();
    state.current = customChannel ? std::move(customChannel) : std::make_shared<AndroidChannel>();
    state.current->Init(root);

    VibrationHelper::SetMotor(
        {[](std::int64_t milliseconds, int amplitude) { Current().vibrate(milliseconds, amplitude); },
         [] { Current().virateCancel(); }});

    const bool isDebug = state.current->debug();
    state.type = isDebug ? ChannelType::LocalDebug : ChannelType::NetRelease;
    LogViewer::SetGestureCount(isDebug ? 10 : 50);
    AppInfoConst::ChannelType = state.type;
    AppConst::IsDebugVersion = isDebug;
}

void Channel::Dispose() {
    Static<ChannelState>().current.reset();
}

BaseChannel& Channel::Current() {
    if (!IsReady()) throw std::logic_error("The platform channel has not been set up");
    return *Static<ChannelState>().current;
}

bool Channel::IsReady() {
    return Static<ChannelState>().current != nullptr;
}

ChannelType Channel::CurrType() {
    return Static<ChannelState>().type;
}

}  // namespace Corvel
