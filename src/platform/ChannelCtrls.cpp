/*
 * Acts on platform messages for the player's profile, the task counts and in-app purchases.
 * Sign-in data and a verified number are written into the InfoModel's profile, uploaded, and then
 * announced with a CtrlMsg. A purchase starts at the channel, after which a loop queries the
 * purchase history until the server answers a consume request or the loop runs out. Paid items
 * arrive in the player's basic data, and Consume asks the server for them, but only once the game
 * has started.
 */
#include "platform/ChannelCtrls.h"

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "game/data/DataRules.h"
#include "game/data/MoneyRequests.h"
#include "net/info/InfoModel.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/ReportMessages.h"
#include "platform/Channel.h"

namespace ProjectApp {
namespace {

constexpr float kQueryInterval = 2;
constexpr int kQueryMax = 5;

// Returns a reference into the shared model, so a write changes the game's own profile at once.
Personal& Profile() {
    return GetModel<InfoModel>()->infoData.personal.Ensure();
}

// Sends the whole profile, not a difference, so the fields must be set before this is called.
void UploadProfile() {
    C2S_set_personal request;
    request.SetData(Profile());
    request.Send();
}

}  // namespace

void ChannelMsg_CommonCtrl::AddListener() {
    ChannelDispatcher& channel = ChannelDispatcher::Instance();
    // Listens to the game's own message, not the raw one of the same name: the raw one carries
    // JSON text, while LoginBindToken needs the parsed FirebaseUserInfo.
    Listen(channel, ChannelMsg::OnLoginBindToken, {this, &ChannelMsg_CommonCtrl::LoginBindToken});
    Listen(channel, ChannelRawMsg::OnAccountKitMobile, {this, &ChannelMsg_CommonCtrl::BindMobile});
    Listen(channel, ChannelRawMsg::OnVideoAdRewarded, [] { TaskCounters::SaveTaskOffset("Watch_N_videos", 1); });
    Listen(channel, ChannelRawMsg::ShareSuccess, [](const Payload& isSuccess) {
        if (isSuccess.Get<bool>()) TaskCounters::SaveTaskOffset("Have_N_share", 1);
    });
}

void ChannelMsg_CommonCtrl::LoginBindToken(const Payload& userInfo) {
    const auto user = userInfo.Get<FirebaseUserInfo>();
    LogUtil::Log("登陆绑定的Token   " + LogUtil::MaskJson(ToJsonText(user)));
    // A failed sign-in leaves the profile as it was.
    if (!user.isSuccess) return;

    // The verified number, the invitation and the redemptions belong to the account, not to the sign-in.
    Personal& profile = Profile();
    // Fields missing from the sign-in become empty strings, so nothing of a former sign-in's name
    // or picture stays behind. The token remains optional and is copied as it is.
    profile.nick = user.nick.value_or("");
    profile.icon = user.icon.value_or("");
    profile.sex = user.sex.value_or("");
    profile.email = user.email.value_or("");
    profile.firebase_token = user.firebase_token;
    UploadProfile();
    Send(CtrlMsg::BindLoginTokenFinish);
}

void ChannelMsg_CommonCtrl::BindMobile(const Payload& mobile) {
    const auto number = mobile.GetOr<std::string>("");
    if (number.empty()) return;
    Profile().mobile = number;
    UploadProfile();
    Send(CtrlMsg::BindMobileFinish);
}

void InAppCtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &InAppCtrl::OnGameStartFinish});
}

void InAppCtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_info, {this, [this](const S2C_info& msg) {
                                                                 // Info that arrives before the game has started is
                                                                 // left alone; OnGameStartFinish consumes what the
                                                                 // model holds by then.
                                                                 if (msg.err.empty() && isProcessFinish)
                                                                     Consume(msg.data.OrEmpty().basic.OrEmpty());
                                                             }});
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item, {this, &InAppCtrl::ResetTween});
}

void InAppCtrl::InAppBuy(const std::string& productId) {
    Channel::Current().clickInAppBuyBtn(productId);
    // Ends the loop of an earlier purchase, so two never run side by side and the new one has its
    // full count of 5 queries at intervals of 2.
    ResetTween();
    loopTween = Tween::Repeat(
                    kQueryInterval, [] { Channel::Current().queryPurchaseHistory(); }, kQueryMax)
                    .Unscaled();
}

void InAppCtrl::ResetTween() {
    loopTween.Kill();
}

void InAppCtrl::OnGameStartFinish() {
    isProcessFinish = true;
    Consume(GetModel<InfoModel>()->basic().OrEmpty());
}

// The server hands an item out once, and the grant follows its answer; so the request is kept until that answer, and an
// item whose request is still out is not asked for again.
void InAppCtrl::Consume(const Basic& basic) {
    // Nothing is lost by leaving here: the items are looked at again with the next info message.
    if (WeakNetworkCtrl::Instance().IsOffline()) return;
    MoneyRequests& money = MoneyRequests::Instance();
    for (const IAP_Item& item : basic.IAP_items) {
        // Skips used-up items and ids without the prefix: "iap_x" with count 1 passes, "x" with
        // count 1 does not.
        if (item.count <= 0 || !item.id.starts_with("iap_")) continue;
        const auto isAskedFor = [&](const MoneyRequest& out) {
            // Type and product must both match, so an open request for one product does not hold
            // back another.
            return out.type == WSNetMsg::C2S_consume_IAP_item && out.data["productId"] == JsonValue::From(item.id);
        };
        if (money.IsOut(isAskedFor)) continue;
        C2S_consume_IAP_item request;
        request.data = {item.id, item.count};
        money.Send(request);
    }
}

}  // namespace ProjectApp
