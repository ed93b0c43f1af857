/*
 * Connects the game to the Velmora SDK: login, video adverts, custom events and purchases.
 * VelmoraChannel maps operation names onto VelmoraSDK, which calls the plug-in and gets its
 * answers through callbacks. A reported purchase waits in keptPurchases_ until the game has
 * started, logged in and connected. It then moves to grants_ while a locally built server message
 * carries it to the shops, and the SDK is told to consume it only once that message has been
 * heard. VelmoraSDKCtrl supplies the triggers: a scene switch for the initialisation, game start
 * and relogin for the kept purchases.
 */
#include "platform/Velmora.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "net/WSNetMgr.h"
#include "net/info/InfoModel.h"
#include "net/info/UserSessionCtrl.h"
#include "net/login/LoginModel.h"
#include "net/messages/ReportMessages.h"
#include "platform/ChannelMgr.h"
#include "runtime/scene/Clock.h"

namespace ProjectApp {
namespace {

// Requires VelmoraService::Current to be set before the first call, as the handle is dereferenced
// directly.
VelmoraService& Sdk() {
    return *VelmoraService::Current;
}

// Tenths of a microsecond since the year 1, in local time: the form that the SDK's order ids have.
std::int64_t LocalTicks() {
    constexpr std::int64_t kSecondsBefore1970 = 62'135'596'800;
    const DateTime now = DateTimeMgr::GetCurrDateTime();
    // Only the time since 1970 passes through a double; the large constant is multiplied as an
    // integer, since a double of this size moves in steps of 128. Unix second 0 at an offset of
    // 3600 gives 62,135,600,400 seconds, so 621,356,004,000,000,000.
    return (kSecondsBefore1970 + now.UtcOffsetSeconds()) * 10'000'000 +
           SaturateCast<std::int64_t>(now.UnixSeconds() * 1e7);
}

void LogResult(std::string_view line, const JsonValue& result) {
    LogUtil::LogFormat(line, LogUtil::MaskJson(result.Text()));
}

// Line and hook are captured by value, because the answer may come after the caller has returned.
// The error is masked for the log but reaches the hook whole.
VelmoraService::Result Failure(std::string line, VelmoraService::Result hook) {
    return [=](const JsonValue& error) {
        LogUtil::LogErrorFormat(line, LogUtil::MaskJson(error.Text()));
        hook(error);
    };
}

template <class Item>
std::string JsonLines(const std::vector<Item>& items) {
    std::string lines;
    for (const Item& item : items) lines += ToJsonText(item) + "\n";
    return lines;
}

VelmoraService::Entry Logging(std::string line) {
    return [=](const std::string& entry) { LogUtil::Log(line + entry); };
}

// The listeners may run on any thread, so they take the callback component with them.
VelmoraService::VideoListener MakeVideoListener(ChannelCallBackApi* api) {
    const auto forward = [=](std::string event, void (ChannelCallBackApi::*callback)(const std::string&)) {
        return VelmoraService::Entry(api, [=](const std::string& entry) {
            LogUtil::LogFormat("[VelmoraSDK VideoListener]show reward {0} {1}", event, entry);
            (api->*callback)(entry);
        });
    };
    const auto onError = [=](const std::string& entry, int errorCode, const std::string& msg) {
        LogUtil::LogFormat("[VelmoraSDK VideoListener]show reward error {0} {1} {2}", entry, errorCode, msg);
        api->onVideoAdFaiToLoaded(entry);
    };
    // The order is that of the listener's fields: start, click, complete, close, error. The reward
    // hangs on complete and not on close.
    return {forward("start", &ChannelCallBackApi::onVideoAdOpen),
            forward("click", &ChannelCallBackApi::onVideoAdClick),
            forward("complete", &ChannelCallBackApi::onVideoAdRewarded),
            forward("close", &ChannelCallBackApi::onVideoAdClosed),
            {api, onError}};
}

void OnSceneSwitch(const Payload& sceneIndex) {
    // A failed initialisation leaves isInitSucceed false, so the next switch to scene 0 tries
    // again.
    if (sceneIndex.Get<int>() == 0 && !VelmoraSDK::Instance().isInitSucceed) VelmoraSDK::Instance().InitSDK();
}

void OnUploadGiftSwithEvent() {
    const bool giftSwitch = GetModel<InfoModel>()->basic().OrEmpty().gifts_switch;
    VelmoraSDK::Instance().SendCustomEvent("gifts_switch", ToText(giftSwitch));
    // Seconds from the launch to the Game_Start message that leads here.
    const std::string duration = ToText(Clock::UnixSeconds() - AppConst::LaunchDateTime.UnixSeconds());
    VelmoraSDK::Instance().SendCustomEvent("gifts_switch_open_duration", duration);
    LogUtil::Log("[VelmoraSDKCtrl]OnUploadGiftSwithEvent: gifts_switch_open_duration " + duration);
    UserSessionCtrl::Instance().StatisticState("PayPal_turn_on", giftSwitch ? 1 : 0);
}

void OnGame_StartLater() {
    // This only warns. The kept purchases are tried all the same, and ConsumeKeptPurchases makes
    // its own tests.
    if (!VelmoraSDK::Instance().isInitSucceed) {
        LogUtil::LogWarning("[VelmoraSDKCtrl]Login Fail VelmoraSDK IsInitSucceed Is False");
    }
    VelmoraSDK::Instance().ConsumeKeptPurchases();
}

}  // namespace

void VelmoraChannel::Init(SceneObject& apiGo) {
    AndroidChannel::Init(apiGo);
    // VelmoraSDKCtrl compares this description with kDescription and listens to nothing when they
    // differ.
    channelDesc = kDescription;
    // After a restart the SDK is still running, but its listeners lead to the old callback component.
    if (VelmoraSDK::Instance().isInitSucceed) Sdk().setRewardedVideoListener(MakeVideoListener(&GetCBApi()));
    VelmoraSDK::Instance().KeepUndeliveredGrants();
}

std::optional<HostValue> VelmoraChannel::Call(std::string_view operation, const HostArgs& args) {
    VelmoraSDK& sdk = VelmoraSDK::Instance();
    // Both operations only ask whether a video is there; the preload starts no loading of its own.
    if (operation == "preLoadVideoAd" || operation == "isPreLoadVideoAdSuccess") return sdk.HasRewardedVideo();
    if (operation == "showVideoAd") {
        sdk.ShowRewardVideoAd();
    } else if (operation == "clickInAppBtn") {
        // Throws when the first argument is missing or isn't a text.
        sdk.StartPayment(std::get<std::string>(args.at(0)));
    } else {
        return AndroidChannel::Call(operation, args);
    }
    // The optional is filled, with an empty value inside: the operation was handled and has no
    // result.
    return HostValue();
}

void VelmoraSDK::InitSDK() {
    // The listeners go in before init, so that a purchase or advert event reported while the SDK
    // starts already finds them.
    EnabledSDK();
    Init();
}

void VelmoraSDK::EnabledSDK() {
    Sdk().setUnconsumedItemUpdatedListener(
        Consuming("[VelmoraSDK]监听已购回调 SetUnconsumedItemUpdatedListener: none Unconsumed Purchased Items"));
    Sdk().setRewardedVideoListener(MakeVideoListener(&Channel::Current().GetCBApi()));
    Sdk().setInterstitialAdListener({Logging("[VelmoraSDK InterListener]show Interstitial with "),
                                     Logging("[VelmoraSDK InterListener]Interstitial click "),
                                     Logging("[VelmoraSDK InterListener]Interstitial dismiss ")});
}

void VelmoraSDK::Init() {
    const auto onSuccess = [this](const JsonValue& result) {
        LogResult("[VelmoraSDK]init success: {0}", result);
        // Set before the hook runs, so that its handlers already see the SDK as initialised.
        isInitSucceed = true;
        onInitSuccess(result);
    };
    const auto onFailure = [this](const JsonValue& error) {
        isInitSucceed = false;
        onInitFailure(error);
    };
    Sdk().init(myGameContentVersion, {this, onSuccess}, Failure("[VelmoraSDK]init failed: {0}", {this, onFailure}));
}

void VelmoraSDK::SendCustomEvent(const std::string& key, const std::string& value) {
    Sdk().logCustomEvent(key, {{"value", value}});
}

bool VelmoraSDK::HasRewardedVideo() {
    const bool hasVideo = Sdk().hasRewardedVideo(videoAdName);
    LogUtil::LogFormat("[VelmoraSDK]HasRewardedVideo: call hasRewardedVideo {0}", hasVideo);
    return hasVideo;
}

void VelmoraSDK::ShowRewardVideoAd() {
    LogUtil::Log("[VelmoraSDK]ShowRewardVideoAd: call showRewardVideoAd");
    Sdk().showRewardVideoAd(videoAdName);
}

bool VelmoraSDK::HasInterstitial() {
    const bool hasInterstitial = Sdk().hasInterstitial(InterstitialName);
    LogUtil::LogFormat("[VelmoraSDK]HasInterstitial: call hasInterstitial {0}", hasInterstitial);
    return hasInterstitial;
}

void VelmoraSDK::ShowInterstitialAd() {
    LogUtil::Log("[VelmoraSDK]ShowInterstitialAd: call showInterstitialAd ");
    Sdk().showInterstitialAd(InterstitialName);
}

void VelmoraSDK::Login() {
    const auto onSuccess = [this](const JsonValue& result) {
        LogUtil::Log("[VelmoraSDK]login success: " + LogUtil::Mask(result.Text()));
        onLoginSuccess(result);
        // Of these three requests only the last can lead to a grant, through BatchConsumePurchase.
        // The first fills paymentItemDetails, and the second just informs its hook.
        FetchPaymentItemDetails();
        FetchAllPurchasedItems();
        FetchUnconsumedPurchasedItems();
    };
    Sdk().login({this, onSuccess}, Failure("[VelmoraSDK]login failed: {0}", onLoginFailure));
}

void VelmoraSDK::LinkWithGameCenter() {
    const auto onSuccess = [this](const JsonValue& result) {
        LogUtil::Log("[VelmoraSDK]linkGameCenter success: " + LogUtil::Mask(result.Text()));
        onLinkSuccess(result);
    };
    Sdk().linkWithGameCenter({this, onSuccess}, Failure("[VelmoraSDK]linkGameCenter failed: {0}", onLinkFailure));
}

std::string VelmoraSDK::GetCurrentAccessToken() {
    return Sdk().currentAccessToken();
}

void VelmoraSDK::FetchPaymentItemDetails() {
    const auto onSuccess = [this](const std::vector<PaymentItemDetails>& items) {
        LogUtil::Log("[VelmoraSDK]FetchPaymentItemDetails: fetchPaymentItemDetails success: " + JsonLines(items));
        // Stored before the hook runs, so that handlers can read the new list. A failed request
        // leaves the previous one in place.
        paymentItemDetails = items;
        onItemDetails(items);
    };
    const auto onFailure = [this](const JsonValue& error) {
        LogResult("[VelmoraSDK]FetchPaymentItemDetails: fetchPaymentItemDetails failed: {0}", error);
        onItemDetailsFailure(error);
    };
    Sdk().fetchPaymentItemDetails({this, onSuccess}, {this, onFailure});
}

void VelmoraSDK::FetchUnconsumedPurchasedItems() {
    Sdk().fetchUnconsumedPurchasedItems(
        Consuming("[VelmoraSDK]主动拉取未消耗商品 FetchUnconsumedPurchasedItems: none Unconsumed Purchased Items"));
}

void VelmoraSDK::FetchAllPurchasedItems() {
    const auto onSuccess = [this](const std::vector<PurchasedItem>& items) {
        LogUtil::Log("[VelmoraSDK]主动拉取所有已购商品 FetchAllPurchasedItems: " +
                     (items.empty() ? "none Unconsumed Purchased Items" : JsonLines(items)));
        // Handlers never get an empty list, so they can't take this hook as a sign that the
        // request has ended.
        if (!items.empty()) onAllPurchasedItems(items);
    };
    Sdk().fetchAllPurchasedItems({this, onSuccess});
}

void VelmoraSDK::StartPayment(const PaymentItemDetails& item) {
    LogUtil::Log("[VelmoraSDK]发起支付接口 StartPayment: call startPayment with " + item.itemID);
    // Needs loginData to be present, as its invite code fills two fields of the order.
    const std::string& code = GetModel<LoginModel>()->loginData->invite_code;
    const PaymentOrder order{item.itemID, ToText(LocalTicks()), code, code, "world", "1"};
    // A submitted payment grants nothing yet. The item comes later as an unconsumed purchase,
    // through the listener set in EnabledSDK or a fetch after login. Only a failure is handled
    // here.
    Sdk().startPayment(
        order,
        [=] {
            LogUtil::Log("[VelmoraSDK]StartPayment: payment have submit success " + order.itemID + " " + order.orderID);
        },
        Failure("[VelmoraSDK]StartPayment: payment failed {0}", {this, [=, this] { OnInAppBugFail(order.itemID); }}));
}

// Serves both the SDK's own reports and the fetch on request, so a purchase takes the same path
// whichever finds it first.
VelmoraService::Purchases VelmoraSDK::Consuming(std::string lineWhenNone) {
    return {this, [=, this](const std::vector<PurchasedItem>& items) {
                items.empty() ? LogUtil::Log(lineWhenNone) : BatchConsumePurchase(items);
            }};
}

void VelmoraSDK::BatchConsumePurchase(const std::vector<PurchasedItem>& items) {
    LogUtil::Log("[VelmoraSDK]BatchConsumePurchase: find uncomsuesItems");
    for (const PurchasedItem& item : items) {
        // The SDK can report an order again until it is consumed, so orders already handed over
        // are skipped. With A handed over, a report of A and B keeps only B.
        if (!consumedOrders_.contains(item.sdkOrderID)) Keep(item);
    }
    // The purchases are already kept at this point, so returning loses none of them;
    // Game_StartLater or a relogin tries again.
    if (!AppGlobal::IsLoginSucceed) {
        return LogUtil::LogError("[VelmoraSDK]BatchConsumePurchase Fail: AppGlobal.IsLoginSucceed is False");
    }
    ConsumeKeptPurchases();
}

void VelmoraSDK::ConsumeKeptPurchases() {
    if (!AppGlobal::IsGameStart || !AppGlobal::IsLoginSucceed || !WSNetMgr::Instance().isConnected) return;
    // The map is emptied before the loop, so a purchase kept during a grant lands in the fresh map
    // and doesn't disturb the one being walked.
    for (const auto& [order, item] : std::exchange(keptPurchases_, {})) ConsumePurchase(item);
}

void VelmoraSDK::Keep(const PurchasedItem& item) {
    // Keyed by the SDK's order id, so an order reported twice before it is handed over stays one
    // entry and is granted once.
    keptPurchases_[item.sdkOrderID] = item;
}

// Called when the channel starts anew. A grant still listed here was dispatched but not heard by
// OnGranted, so its purchase returns to the waiting ones, and its order no longer counts as handed
// over.
void VelmoraSDK::KeepUndeliveredGrants() {
    for (const Grant& grant : std::exchange(grants_, {})) {
        consumedOrders_.erase(grant.item.sdkOrderID);
        Keep(grant.item);
    }
}

void VelmoraSDK::ConsumePurchase(const PurchasedItem& item) {
    LogUtil::Log("[VelmoraSDK]SetUnconsumedItemUpdatedListener: will add item to player's package, sdkOrderID: " +
                 item.sdkOrderID);
    // Marked before the grant goes out, so that a repeated report in the meantime isn't kept and
    // granted a second time.
    consumedOrders_.insert(item.sdkOrderID);
    GiveItem(item.itemID);
    OnInAppBugSucceed(item);
}

// The shops have heard the grant by now, and kept its credit in the save, which asks for it until the server has
// answered, offline too; asking the SDK for the purchase again would credit it twice.
void VelmoraSDK::OnGranted(const BaseS2CJsonProto& grant) {
    // Matched by the address of the message and not by its item, so a consume message that really
    // came from the server finds no entry and is left alone.
    const auto pending = std::ranges::find(grants_, &grant, [](const Grant& each) { return each.message.get(); });
    if (pending == grants_.end()) return;
    // Moved out first, because erasing the entry destroys it while the SDK call and the hook still
    // need the purchase.
    const PurchasedItem item = std::move(pending->item);
    grants_.erase(pending);
    Sdk().consumePurchase(item.sdkOrderID);
    onItemConsumed(item);
}

void VelmoraSDK::GiveItem(const std::string& itemID) {
    ++playerPackages[itemID];
    LogUtil::Log("[VelmoraSDK]GiveItem: add item to player's package " + itemID);
}

// The shops grant an item when the server reports it consumed, so this one takes the same road.
void VelmoraSDK::OnInAppBugSucceed(const PurchasedItem& item) {
    ChannelMgr::Instance().SendStatisticEventWithParam("IAP_succeed", item.itemID);
    auto reply = std::make_shared<S2C_consume_IAP_item>();
    reply->data = S2C_consume_IAP_item_data{item.itemID, 1, 0};
    // While a grant is pending, the listener that waits for it stays as it is.
    if (grants_.empty()) {
        // Heard after the shops, and by the dispatcher of this run.
        grantListener_.StopListening();
        grantListener_.Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item,
                              [this](const S2C_consume_IAP_item& grant) { OnGranted(grant); });
    }
    // Listed before the dispatch, because OnGranted would find no entry if the message were
    // handled at once. The shared pointer also keeps the message alive, so its address can't pass
    // to another one while the grant is pending.
    grants_.push_back({reply, item});
    WSNetDispatcher::Instance().Dispatch(std::move(reply));
}

void VelmoraSDK::OnInAppBugFail(const std::string& itemID) {
    ChannelMgr::Instance().SendStatisticEventWithParam(" IAP_err", itemID);  // Known to the service with its blank.
}

void VelmoraSDKCtrl::AddListener() {
    // On another channel none of these messages may reach the SDK, whose plug-in need not be set
    // there.
    if (Channel::Current().GetChannelDesc() != VelmoraChannel::kDescription) return;
    Listen(AppMsg::Scene_Switch, OnSceneSwitch);
    Listen(CtrlMsg::Game_Start, OnUploadGiftSwithEvent);
    Listen(CtrlMsg::Game_StartLater, OnGame_StartLater);
    // Purchases held back by a lost connection get their next chance here, without waiting for
    // another game start.
    Listen(CtrlMsg::Login_ReloginSucceed, [] { VelmoraSDK::Instance().ConsumeKeptPurchases(); });
}

}  // namespace ProjectApp
