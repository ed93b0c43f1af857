/*
 * Fills a table of named methods at construction and answers a bridge call by looking its name up
 * there. Facts return a value; actions return an empty one and use the overlay, the clipboard or a
 * browser, or do nothing. An action with a result for the game sends it through the channel's
 * callback, in some cases before the call itself has returned. The signed-in mark lives in
 * SettingsStore, not in this object.
 */
#include "desktop/StandInHost.h"

#include "framework/core/app/AppConst.h"
#include "framework/utils/EncryptUtil.h"
#include "platform/Channel.h"
#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/io/SettingsStore.h"
#include "runtime/render/Display.h"

namespace Desktop {
namespace {

using namespace Corvel;

// The key's presence marks a signed-in player; the number stored under it is not read here.
constexpr char kSignedInKey[] = "StandInHost_signedIn";

// A desktop has nothing to do for these, and the channel has already logged them.
// clang-format off
constexpr const char* kIgnored[] = {
    "clearAdWords", "sendUID", "directorInitSuccess", "hideSplashPage", "vibrate", "virateCancel",
    "setAdConfig", "setAdLimitConfig", "setIntstitlAdInterval", "preLoadInterstitialAd", "preLoadVideoAd",
    "showBannerAdView", "hideBannerAdView", "showCenterBannerAd", "hideCenterBannerAd",
    "queryPurchaseHistory", "clickInAppBtn",
    "onEvent", "onEventParam", "onEventValue", "onFBEvent", "onAppsFlyerEvent", "onProfileSignIn",
    "setPlayerLevel", "startLevel", "finishLevel", "failLevel",
};
// These lead to other apps. The player is told why nothing happens.
constexpr const char* kPhoneOnly[] = {
    "feedback", "openAppInGooglePlay", "openAppInGooglePlayByPg", "openApp", "openFyber", "openIronsource", "openTayjor",
    "accountKitTokenCheck", "showVideoAd",
};
// clang-format on

std::string TextAt(const HostArgs& args, size_t index) {
    // A missing argument reads as empty text; one that holds another type makes std::get throw.
    return index < args.size() ? std::get<std::string>(args[index]) : "";
}

void CallBack(std::string_view method, const std::string& argument) {
    Channel::Current().GetCBApi().Invoke(method, argument);
}

}  // namespace

StandInHost::StandInHost(Settings settings, HostOverlay& overlay) : settings_(std::move(settings)), overlay_(overlay) {
    // Needs the settings in place, since Add builds its keys from the prefix and the facts copy
    // the device id.
    AddFacts();
    AddActions();
}

HostValue StandInHost::Call(const std::string& method, const HostArgs& args) {
    const auto entry = methods_.find(method);
    if (entry == methods_.end()) throw std::runtime_error("The host has no method " + method);
    return entry->second(args);
}

void StandInHost::Add(const std::string& name, Method method) {
    // With the prefix abc, lang is stored as abc_lang, and Call needs that full name. A name added
    // twice keeps the later method.
    methods_[settings_.methodPrefix + "_" + name] = std::move(method);
}

void StandInHost::AddFacts() {
    using namespace std::string_literals;
    const std::pair<const char*, HostValue> facts[] = {
        {"lang", "en_US"s},
        {"dev_fac", "desktop"s},
        {"dev_model", "stand-in"s},
        {"sdk_int", 28},
        {"os_ver", "9"s},
        {"ver_code", 1},
        {"channel", "desktop"s},
        {"imsi", ""s},
        {"idfa", ""s},
        {"aid", settings_.deviceId},
        {"umid", settings_.deviceId},
        {"debug", settings_.isDebug},
        {"network", "wifi"s},
        {"isNetworkAvailable", true},  // The test server needs no internet.
        {"getCountry", "US"s},
        {"getFirebaseToken", ""s},
        {"getAdWords", ""s},
        {"isPreLoadIntersititialAd", true},
        {"isPreLoadVideoAdSuccess", false},  // Videos come from the publisher's SDK.
    };
    // The value is copied because the array is local and gone by the time of a call. These answers
    // are therefore fixed at construction, unlike the ones below, which are worked out on each
    // call.
    for (const auto& [name, value] : facts) Add(name, [value = value] { return value; });
    Add("pg", [] { return AppConst::PackageName; });
    Add("ver", [] { return AppConst::PackageVersion; });
    Add("firebaseIsLogin", [] { return SettingsStore::Instance().HasKey(kSignedInKey); });
    // The text is the second argument. Base64 comes after the encryption, so that the raw bytes
    // can travel as text; decryptedString undoes both steps in reverse order.
    Add("encryptedString",
        [](const HostArgs& args) { return Base64::Encode(AESEncryptUtil::Encrypt(TextAt(args, 1))); });
    Add("decryptedString",
        [](const HostArgs& args) { return AESEncryptUtil::Decrypt(Base64::Decode(TextAt(args, 1))); });
}

void StandInHost::AddActions() {
    // Adapts an action to the bridge: the first two arguments become texts, empty where missing,
    // and the reply is an empty value.
    const auto add = [this](const char* name, TextAction action) {
        Add(name, [action](const HostArgs& args) {
            action(TextAt(args, 0), TextAt(args, 1));
            return HostValue();
        });
    };
    for (const char* name : kIgnored) Add(name, [] { return HostValue(); });
    for (const char* name : kPhoneOnly) add(name, [this] { overlay_.ShowToast("That needs a phone."); });

    add("toast", {&overlay_, &HostOverlay::ShowToast});
    add("copy", {this, &StandInHost::Copy});
    add("openWebPage", {this, &StandInHost::OpenLink});
    add("updateApp", [this](const std::string& json) { OpenLink(JsonValue::Parse(json)["url"].As<std::string>()); });
    add("share", [this](const std::string& json) {
        Copy(JsonValue::Parse(json)["more"].As<std::string>(), "Copied. Paste it to a friend!");
        // Success is reported as soon as the text is copied; nothing waits for the player to paste
        // it.
        CallBack("shareSuccess", "true");
    });
    add("facebookLogin", [this] { SignIn("facebook"); });
    add("googleLogin", [this] { SignIn("google"); });
    add("firebaseSignOut", [] { SettingsStore::Instance().DeleteKey(kSignedInKey); });
    add("showInterstitialAd", [this](const std::string& placement) {
        // The placement is captured by value, as the advert can end after this call has returned.
        overlay_.ShowAdvert(settings_.advertSeconds, [=] { CallBack("onInterstitialAdClose", placement); });
    });
}

void StandInHost::OpenLink(const std::string& url) {
    if (url.empty() || !CheckWebAddress(url)) return;
    // Logged before the setting is tested, so a link that is not opened still leaves a trace.
    Log::Info("[StandInHost]Open link " + url);
    if (settings_.opensLinks && !Display::Instance().OpenLink(url)) Copy(url, "No browser found. The link is copied.");
}

void StandInHost::Copy(const std::string& text, const std::string& hint) {
    Display::Instance().SetClipboardText(text);
    // The copy method gets an empty hint when the game sends no second argument, and then no toast
    // appears.
    if (!hint.empty()) overlay_.ShowToast(hint);
}

void StandInHost::SignIn(const std::string& type) {
    // Stored before the callback, so firebaseIsLogin already answers true while the game handles
    // the login.
    SettingsStore::Instance().SetInt(kSignedInKey, 1);
    CallBack("onLoginBindToken", ToJsonText(FirebaseUserInfo{.isSuccess = true,
                                                             .type = type,
                                                             .id = settings_.deviceId,
                                                             .nick = "Shopkeeper",
                                                             .email = "shopkeeper@example.com"}));
}

}  // namespace Desktop
