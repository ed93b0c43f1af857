// The platform channel: everything the game asks of the device it runs on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/app/AppConst.h"
#include "platform/ChannelCallBackApi.h"
#include "platform/Host.h"

namespace Corvel {

// Addresses from the server or the tables are opened or fetched only if they pass this. Logs an error when not.
bool CheckWebAddress(const std::string& url);

// Each operation goes to the host when the channel has one. Without a host it logs, or answers with test data, so
// that the whole game still runs. The operations carry the host's names.
class BaseChannel {
public:
    static constexpr int Test_VerCode = 1;

    virtual ~BaseChannel() = default;
    virtual void Init(SceneObject& apiGo);

    const std::string& GetChannelDesc() const { return channelDesc; }
    ChannelCallBackApi& GetCBApi() const { return *cbApi; }

    // Device facts.
    std::string lang();
    std::string langCode();
    std::string dev_fac();
    int sdk_int();
    std::string dev_model();
    std::string pg();
    int ver_code();
    std::string ver();
    std::string os_ver();
    std::string channel();
    std::string imsi();
    std::string aid();
    std::string umid();
    std::string idfa();
    bool debug();
    std::string network();
    bool isNetworkAvailable();
    std::string getCountry();

    // The account.
    std::string getFirebaseToken();
    bool firebaseIsLogin();
    std::string getAdWords();
    void clearAdWords();
    void firebaseSignOut();
    void accountKitTokenCheck(const std::string& mobile);
    void facebookLogin();
    void googleLogin();
    void sendUID(const std::string& uid);

    // The host's own interface. Links that are not http or https are refused with an error line.
    void directorInitSuccess();
    void hideSplashPage();
    void feedback(const std::string& mailbox);
    void copy(const std::string& copy, const std::string& hint);
    void share(const std::string& jsonShareContent);
    void toast(const std::string& s);
    void openAppInGooglePlay();
    void updateApp(const std::string& json);
    void openAppInGooglePlayByPg(const std::string& pg);
    void openWebPage(const std::string& url);
    void openApp(const std::string& pg);
    void vibrate(std::int64_t milliseconds, int amplitude);
    void virateCancel();

    // Adverts and purchases.
    void setAdConfig(const std::string& adsConfig);
    void setAdLimitConfig(const std::string& adLimitJson);
    void setIntstitlAdInterval(int timeInterval);
    void preLoadInterstitialAd(const std::string& placementKey);
    bool isPreLoadIntersititialAd(const std::string& placementKey);
    void showInterstitialAd(const std::string& placementKey);
    void preLoadVideoAd(const std::string& placementKey);
    bool isPreLoadVideoAdSuccess(const std::string& placementKey);
    void showVideoAd(const std::string& placementKey, int viewId);
    void showBannerAdView();
    void hideBannerAdView();
    void showCenterBannerAdView();
    void hideCenterBannerAdView();
    void openFyber();
    void openIronsource();
    void openTayjor();
    void queryPurchaseHistory();
    void clickInAppBuyBtn(const std::string& skuId);

    // Analytics.
    void onEvent(const std::string& key);
    void onEventParam(const std::string& key, const std::string& value);
    void onEventValue(const std::string& key, int value, bool isLog);
    void onFBEvent(const std::string& key);
    void onFBEvent(const std::string& key, double value);
    void onFBEvent(const std::string& key, const std::string& value);
    void onFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson);
    void onAppsFlyerEvent(const std::string& key, const std::string& value);
    void onProfileSignIn(const std::string& id);
    void setPlayerLevel(int level);
    void startLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void failLevel(const std::string& level);

    // Protected strings. Decrypting a damaged text throws.
    std::string encryptedString(const std::string& name, const std::string& raw, const std::string& associatedData);
    std::string decryptedString(const std::string& name, const std::string& encryptedValue,
                                const std::string& associatedData);

protected:
    virtual bool HasHost() const { return false; }
    // The answer to the operation of that host name; nothing when there is no host to ask.
    virtual std::optional<HostValue> Call(std::string_view /*operation*/, const HostArgs& /*args*/ = {}) { return {}; }

    std::string channelDesc;

private:
    template <class T>
    T Ask(std::string_view operation, T fallback, const HostArgs& args = {});
    // Logs the line and calls the host. False when there is none.
    bool Tell(const std::string& line, std::string_view operation, const HostArgs& args = {});
    void TestSignIn(const std::string& type);
    std::string Labelled(const std::string& label, const std::string& value) const;
    bool HostProtectsStrings();

    Handle<ChannelCallBackApi> cbApi;
    std::string langCode_;
};

// Calls the host activity's method "<prefix>_<operation>". Construct it after the project's identity has been set.
class AndroidChannel : public BaseChannel {
public:
    AndroidChannel();
    void Init(SceneObject& apiGo) override;

protected:
    bool HasHost() const override { return static_cast<bool>(androidObject); }
    std::optional<HostValue> Call(std::string_view operation, const HostArgs& args) override;

private:
    std::string apiPrefix;
    Handle<HostActivity> androidObject;
};

class Channel {
public:
    // Null stands for a plain AndroidChannel.
    static void Init(std::shared_ptr<BaseChannel> customChannel);
    static void Dispose();

    // Throws before Init.
    static BaseChannel& Current();
    static bool IsReady();
    static ChannelType CurrType();
};

}  // namespace Corvel
